/*
 * Computes the main window's arrangement in twips from the measured sizes and the window's size,
 * mode and upper page. The four step frames stack down the left column from a fixed top. The
 * counter row and the message frame hang from the bottom edge, and the lower strip sits a fixed
 * distance above it. Then the upper strip and its pages are placed, and the lower strip takes the
 * upper strip's left and width. minimum_window_size adds up the same gaps to get the least size.
 */
#include "window/main_layout.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double column_left = 180;
constexpr double column_top = 120;
constexpr double band_gap = 100;   // between the step frames, one below the other
constexpr double strip_gap = 115;  // between the left column and the strips
constexpr double strip_top = 100;
constexpr double page_inset = 50;  // an upper page inside its strip, on either side
constexpr double right_margin = 200;
constexpr double lower_strip_bottom = 600; // H less the lower strip's bottom edge
constexpr double counter_row_bottom = 800; // H less the counter row's top
constexpr double message_area_bottom = 630; // beside the version notice's height

double right(const TwipsRect &r)
{
    return r.left + r.width;
}

double bottom(const TwipsRect &r)
{
    return r.top + r.height;
}

double lower_strip_height(const LayoutSizes &s)
{
    // The tabs, a 30 gap, the page and 100 below it; with tabs 300 and a page 2000 high this gives
    // 2430.
    return s.TabStrip1_tabs_height + 30 + s.lower_page_height + 100;
}

// The upper strip, its pages and what the file-buffer page holds.
void layout_buffer_tabs(const LayoutSizes &s, const LayoutInput &in, MainLayout &l)
{
    TwipsRect &strip = l.TabStrip2;
    strip.top = strip_top;
    if (in.window_shrunk) {
        strip.height = in.H - 650;
        strip.left = 0;
        strip.width = in.W - 120;
    } else {
        // This reads TabStrip1.top, so main_layout must set the lower strip's top before calling.
        strip.height = l.TabStrip1.top - 200;
        strip.left = column_left + s.Frame1_Width + strip_gap;
        strip.width = in.W - s.Frame1_Width - right_margin;
    }
    // Windows up to this width keep the narrower strip, which passes the right edge.
    if (s.Frame1_Width + 2000 < in.W) {
        if (in.window_shrunk)
            strip.left = 0;
        else
            strip.width = in.W - strip.left - right_margin;
    }

    // layout_Frame7_panels
    l.Frame7 = {strip.left + page_inset, strip.top + s.TabStrip2_tabs_height,
                strip.width - 2 * page_inset, strip.height - s.TabStrip2_tabs_height - 50};
    // These rectangles are relative to Frame7; the buffer text leaves 130 on the right and 300
    // below.
    l.txtBuffer = {80, 200, l.Frame7.width - 130, l.Frame7.height - 300};
    l.txtBufferAddress_0 = {l.txtBuffer.left + 100, 220, s.txtBufferAddress_0_Width,
                            s.txtBufferAddress_0_Height};
    // The headings start 750 right of the address column. Their width is the smaller of the space
    // left before Frame7's right edge less 100 and the measured maximum.
    const double headings_left = l.txtBufferAddress_0.left + 750;
    l.txtBufferAddress_1 = {headings_left, 220,
                            std::min(l.Frame7.width - headings_left - 100,
                                     s.txtBufferAddress_1_max_Width),
                            s.txtBufferAddress_1_Height};
    // The scroll bar stands 330 in from Frame7's right edge, just below the buffer text's top.
    l.vscFile = {l.Frame7.width - 330, l.txtBuffer.top + 10, s.vscFile_Width,
                 l.Frame7.height - 350};
}

// The assistant page stretches the upper strip down over the lower strip, in either mode.
void layout_assistant_page(const LayoutSizes &s, const LayoutInput &in, MainLayout &l)
{
    // This matches the shrunk strip's height, so the page fills the same height in either mode.
    const double strip_height = in.H - 650;
    // The strip is stretched only while the assistant page is chosen, but fraDebug is always
    // computed, from Frame7's left, top and width.
    if (in.upper_page == UpperPage::assistant)
        l.TabStrip2.height = strip_height;
    l.fraDebug = {l.Frame7.left, l.Frame7.top, l.Frame7.width,
                  strip_height - s.TabStrip2_tabs_height - 20};
    const double width = s.picSpreadWindow_Width;
    // The box sits 30 from fraDebug's right edge, or at 10 when the page is not wider than it. For
    // example, a width of 6000 and a box of 5640 give 330.
    const double left = l.fraDebug.width > width ? l.fraDebug.width - width - 30 : 10;
    l.picSpreadWindow = {left, l.fraDebug.height - s.picSpreadWindow_Height, width,
                         s.picSpreadWindow_Height};
}

} // namespace

MainLayout main_layout(const LayoutSizes &s, const LayoutInput &in)
{
    MainLayout l;
    const double W = s.Frame1_Width;
    l.Frame1 = {column_left, column_top, W, s.Frame1_Height};
    l.Frame5 = {column_left, bottom(l.Frame1) + band_gap, W, s.Frame5_Height};
    l.Frame3 = {column_left, bottom(l.Frame5) + band_gap, W, s.Frame3_Height};
    l.Frame2 = {column_left, bottom(l.Frame3) + band_gap, W, s.Frame2_Height};

    // The counter row's top is 800 above the window's bottom edge, whatever the column holds.
    const double row_top = in.H - counter_row_bottom;
    l.labWrite_OK_Count = {120, row_top, s.labWrite_OK_Count_Width, s.labWrite_OK_Count_Height};
    // The box starts after the label's width (not its right edge), as designed.
    l.txtWrite_OK_Count = {s.labWrite_OK_Count_Width + 80, row_top - 30,
                           s.txtWrite_OK_Count_Width, s.txtWrite_OK_Count_Height};
    l.comClear_OK_Count = {right(l.txtWrite_OK_Count) + 20, row_top - 30,
                           s.comClear_OK_Count_Width, s.comClear_OK_Count_Height};
    l.LabUpdataVersion = {right(l.comClear_OK_Count) + 100, row_top, s.LabUpdataVersion_Width,
                          s.LabUpdataVersion_Height};

    const double message_top = bottom(l.Frame2) + band_gap;
    // The message frame takes whatever height is left between the fourth step frame and the
    // version notice, less 630.
    const double message_height =
        in.H - message_top - s.LabUpdataVersion_Height - message_area_bottom;
    l.Frame6 = {column_left, message_top, W, message_height};
    l.textMsg = {120, s.textMsg_Top, W - 240, message_height - s.textMsg_Top - 120};

    const double lower_height = lower_strip_height(s);
    // Left and width stay 0 until they are copied from the upper strip below.
    l.TabStrip1 = {0, in.H - lower_height - lower_strip_bottom, 0, lower_height};
    layout_buffer_tabs(s, in, l);
    layout_assistant_page(s, in, l);
    l.TabStrip1.left = l.TabStrip2.left;
    l.TabStrip1.width = l.TabStrip2.width;
    l.Picture1 = {l.TabStrip1.left + 25, l.TabStrip1.top + s.TabStrip1_tabs_height,
                  l.TabStrip1.width - 50, lower_height - s.TabStrip1_tabs_height - 30};
    l.lower_page = {65, 30, l.Picture1.width - 130, l.Picture1.height - 100};

    // In the shrunk mode the upper strip covers the left column; the lower strip is covered there
    // too, and by the assistant page.
    l.left_column_covered = in.window_shrunk;
    l.lower_strip_covered = in.window_shrunk || in.upper_page == UpperPage::assistant;
    return l;
}

TwipsSize minimum_window_size(const LayoutSizes &s, bool window_shrunk)
{
    const double upper_strip_height = s.TabStrip2_tabs_height + 50 + s.upper_page_min_height;
    // The upper strip is never narrower than the assistant's bottom box plus 40 and the page's
    // insets on both sides.
    const double upper_width =
        std::max(s.upper_strip_min_width, s.picSpreadWindow_Width + 40 + 2 * page_inset);
    if (window_shrunk)
        return {upper_width + 120, upper_strip_height + 650};

    const double strip_width = std::max(upper_width, s.lower_strip_min_width);
    const double width = column_left + s.Frame1_Width + strip_gap + strip_width + right_margin;
    const double column_height = column_top + s.Frame1_Height + s.Frame5_Height +
                                 s.Frame3_Height + s.Frame2_Height + 4 * band_gap +
                                 s.textMsg_Top + s.textMsg_min_height + 120 +
                                 s.LabUpdataVersion_Height + message_area_bottom;
    const double strips_height = strip_top + upper_strip_height + 200 + lower_strip_height(s) +
                                 lower_strip_bottom;
    // The window must fit both the left column and the two stacked strips, so it takes the taller
    // of the two.
    return {width, std::max(column_height, strips_height)};
}

double shrink_delta(const LayoutSizes &sizes)
{
    // The step-frame column's width plus 300, rounded to whole twips; 4000.4 gives 4300.
    return std::round(sizes.Frame1_Width + 300);
}
