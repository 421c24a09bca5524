/*
 * Computes the geometry of the debugging page from the measured control sizes, the page size W by
 * H, and the width the stored-string area should take. Bands of fixed height are stacked up from
 * the bottom of the page. The space above them is split at splitter_left into the receive area on
 * the left and the stored strings on the right. The helpers turn a splitter drag into a new
 * Frame24_Width and bound the page's least size.
 */
#include "window/debug_page_layout.h"
#include "platform/vb_number.h"

#include <algorithm>

namespace {

constexpr double grip_least_left = 50;
constexpr double least_Frame24_Width = 100;
constexpr double start_least_Frame24_Width = 300;
constexpr double content_left = 70;     // texReceive and texSend in their frames
constexpr double content_room = 100;    // their width is the frame's less this
constexpr double inner_left = 30;       // the strips of the stored-string area
constexpr double edge_room = 10;        // the stored-string area ends this far inside the page
constexpr double strip_right_room = 30; // wide pages right-align the strips this far inside
constexpr double narrow_strip_left = 10;
constexpr double send_gap = 100;    // between the single-string area and the open/close area
constexpr double receive_gap = 120; // between the receive area and the single-string area

} // namespace

double splitter_left(const DebugPageSizes &s, double W, double Frame24_Width)
{
    // Example: W 1000 and Frame24_Width 300 give 700. A Frame24_min_width of 200 with a grip 8
    // wide caps it at 1000 - 8 - 10 - 200 = 782, so 700 stays.
    double left = std::max(W - Frame24_Width, grip_least_left);
    // A minimum of 0 or below skips the cap.
    if (s.Frame24_min_width > 0)
        left = std::min(left, W - s.ImgSplitter_Width - edge_room - s.Frame24_min_width);
    // The receive area's minimum is applied last, so on a narrow page the stored strings lose room
    // first.
    return std::max(left, s.receive_min_width);
}

int start_Frame24_Width(double stored, double W)
{
    // Example: a stored 250 on W 800 gives 300. On W 350, the limit of W - 100 gives 250.
    double width = std::max(stored, start_least_Frame24_Width);
    if (W - 100 < width)
        width = W - 100;
    return int(round_half_even(width));
}

double splitter_bar_left(double x, double W)
{
    // Left of 20 is held at 20. Past W - 50 the bar jumps to W - 20, so W 1000 with x 960 gives
    // 980.
    if (x < 20)
        return 20;
    if (x > W - 50)
        return W - 20;
    return x;
}

int Frame24_Width_after_drag(double bar_left, double W)
{
    // Example: W 1000 with the bar at 650.5 leaves 349.5, which rounds to 350 (its even
    // neighbour). Anything under 100 becomes 100.
    return int(std::max<qint64>(round_half_even(W - bar_left), qint64(least_Frame24_Width)));
}

double debug_page_min_width(const DebugPageSizes &s)
{
    // The page must fit either the port-settings strip with 40 to spare, or the receive area,
    // grip, edge and stored strings side by side, whichever is wider.
    return std::max(s.Picture10_Width + 40,
                    s.receive_min_width + s.ImgSplitter_Width + edge_room + s.Frame24_min_width);
}

double debug_page_min_height(const DebugPageSizes &s)
{
    // The bands' heights, the two fixed gaps and the receive area's least height, stacked.
    return s.picSpreadWindow_Height + s.frmCOM_Setings_Height + s.frmOpenCloseCOM_Height
        + s.frmSend_Height + send_gap + receive_gap + s.receive_area_min_height;
}

DebugPageLayout debug_page_layout(const DebugPageSizes &s, double W, double H, double Frame24_Width)
{
    DebugPageLayout l{};
    const double S = splitter_left(s, W, Frame24_Width);
    l.ImgSplitter_left = S;

    // The bands, from the bottom up; the strips are placed across them at the end.
    l.picSpreadWindow = {0, H - s.picSpreadWindow_Height, s.Picture10_Width,
                         s.picSpreadWindow_Height};
    l.frmCOM_Setings = {0, l.picSpreadWindow.top - s.frmCOM_Setings_Height, W,
                        s.frmCOM_Setings_Height};
    l.frmOpenCloseCOM = {0, l.frmCOM_Setings.top - s.frmOpenCloseCOM_Height, W,
                         s.frmOpenCloseCOM_Height};
    // send_gap leaves room between the single-string band and the open/close band.
    l.frmSend = {0, l.frmOpenCloseCOM.top - s.frmSend_Height - send_gap, W, s.frmSend_Height};

    // The receive area.
    l.frmReceive = {0, 0, S, l.frmSend.top - receive_gap};
    // When the page is wider than the settings strip, the strips are right-aligned
    // strip_right_room inside the page; otherwise they start at narrow_strip_left.
    const double strips_left =
        W > s.Picture10_Width ? W - s.Picture10_Width - strip_right_room : narrow_strip_left;
    l.picReceive = {W > s.Picture10_Width ? content_left : narrow_strip_left,
                    l.frmReceive.height - s.picReceive_Height - 100,
                    l.frmReceive.width - content_room, s.picReceive_Height};
    l.texReceive = {content_left, s.frame_title_height, l.frmReceive.width - content_room,
                    l.picReceive.top - s.frame_title_height};

    // The grip and the stored strings.
    l.ImgSplitter = {S, 0, s.ImgSplitter_Width, l.frmReceive.height};
    // The width is held at 0 or above when the grip sits near the right edge.
    l.Frame24 = {S + s.ImgSplitter_Width, 0, std::max(0.0, W - S - s.ImgSplitter_Width - edge_room),
                 l.frmReceive.height};
    const double inner_width = l.Frame24.width - 2 * inner_left;
    l.Picture6 = {inner_left, s.frame_title_height, inner_width, s.Picture6_Height};
    l.Picture8 = {inner_left, l.Frame24.height - s.Picture8_Height - 30, inner_width,
                  s.Picture8_Height};
    const double rows_top = l.Picture6.top + l.Picture6.height;
    l.Frame19 = {inner_left, rows_top, inner_width, l.Picture8.top - 30 - rows_top};
    // The hex checkboxes are aligned at inner_left inside Frame19's right edge, and the text boxes
    // fill the room between button and checkbox.
    const double check_left = l.Frame19.width - s.cheSpreadHex_Width - inner_left;
    for (int i = 0; i < spread_row_count; ++i) {
        const double top = s.spread_row_top + i * s.spread_row_pitch;
        SpreadRowPlaces &row = l.rows[size_t(i)];
        row.comSpreadSendCom = {0, top, s.comSpreadSendCom_Width, s.spread_row_height};
        row.texSpreadSend = {s.comSpreadSendCom_Width, top, check_left - s.comSpreadSendCom_Width,
                             s.spread_row_height};
        row.cheSpreadHex = {check_left, top, s.cheSpreadHex_Width, s.spread_row_height};
        // A row that does not fit wholly inside Frame19 is marked to be hidden.
        row.shown = top + s.spread_row_height <= l.Frame19.height;
    }
    l.Label18_left = 20;
    l.Label10_left = check_left;
    // Puts the heading 300 left of the strip's middle.
    l.Label13_left = l.Picture6.width / 2 - 300;

    // The single-string area and the strips across the bands.
    l.picSend = {strips_left, l.frmSend.height - s.picSend_Height - 60, s.Picture10_Width,
                 s.picSend_Height};
    l.texSend = {content_left, s.frame_title_height, l.frmSend.width - content_room,
                 l.picSend.top - s.frame_title_height};
    l.picOpenCloseCOM = {strips_left, s.frame_title_height, s.Picture10_Width,
                         s.picOpenCloseCOM_Height};
    l.Picture10 = {strips_left, (s.frmCOM_Setings_Height - s.Picture10_Height) / 2,
                   s.Picture10_Width, s.Picture10_Height};
    // Only the strip's left edge changes; its height and place at the bottom were set with the
    // bands.
    l.picSpreadWindow.left = strips_left;
    return l;
}
