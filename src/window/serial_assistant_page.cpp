/*
 * Measures the debug page's texts, lays the page out from those sizes and the splitter, and runs
 * the splitter's drag. measure fills sizes_; most of its fields are only raised, so the values
 * they already hold stay as floors. size_debug_controls hands sizes_, the page's size in twips and
 * Frame24_Width to debug_page_layout, then places each widget at the rectangle it returns. On a
 * press the drag shows picSplitter as a bar, each move shifts the bar and saves the new
 * Frame24_Width, and the release lays the page out again.
 */
#include "platform/settings_store.h"
#include "platform/twips_geometry.h"
#include "platform/vb_number.h"
#include "window/serial_assistant.h"
#include "window/window_layout.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Frame24_Width is stored under this key in this section of the settings store.
const QString section = QStringLiteral("Settings");
const QString Frame24_Width_key = QStringLiteral("Frame24_Width");

// Pixels to twips, the unit DebugPageSizes and the layout work in.
double twips(int px)
{
    return px_to_twips(px);
}

void place_sized(QWidget *widget, const TwipsRect &rect)
{
    // A rectangle with a negative width or height is skipped, so the widget keeps its last
    // geometry.
    if (rect.width >= 0 && rect.height >= 0)
        place(widget, rect);
}

// What a button's text needs, without the style's least button width.
int button_text_width(const QPushButton *button)
{
    return button->fontMetrics().horizontalAdvance(button->text()) + 16;
}

// The room a box shows lines in: lines of the box's font and its frame.
int lines_height(const QPlainTextEdit *box, int lines)
{
    // With a line spacing of 16 px and a 1 px frame, two lines need 2 * 16 + 2 + 8 = 42 px.
    return lines * box->fontMetrics().lineSpacing() + 2 * box->frameWidth() + 8;
}

} // namespace

void SerialAssistant::measure()
{
    DebugPageSizes &s = sizes_;
    // Polishing applies the style first, so the size hints and font metrics read below are the
    // styled ones.
    for (QWidget *w : p_.fraDebug->findChildren<QWidget *>())
        w->ensurePolished();
    s.frame_title_height =
        std::max(s.frame_title_height, twips(p_.frmReceive->contentsMargins().top()) + 30);
    const auto hint = [](const QWidget *w) { return w->sizeHint(); };
    s.Picture10_Width =
        std::max({s.Picture10_Width, twips(hint(p_.Picture10).width()),
                  twips(hint(p_.picSend).width()), twips(hint(p_.picOpenCloseCOM).width()),
                  twips(p_.picSpreadWindow->childrenRect().right() + 5)});
    // These four heights take the hint as it is, even where it is below a value held before.
    s.Picture10_Height = twips(hint(p_.Picture10).height());
    s.picSend_Height = twips(hint(p_.picSend).height());
    s.picOpenCloseCOM_Height = twips(hint(p_.picOpenCloseCOM).height());
    s.picReceive_Height = twips(hint(p_.picReceive).height());
    s.Picture6_Height = std::max(s.Picture6_Height, twips(p_.Label18->height()));
    s.Picture8_Height = std::max(s.Picture8_Height, twips(hint(p_.Picture8).height()));
    s.frmCOM_Setings_Height = std::max(s.frmCOM_Setings_Height, s.Picture10_Height + 90);
    s.frmOpenCloseCOM_Height =
        std::max(s.frmOpenCloseCOM_Height, s.frame_title_height + s.picOpenCloseCOM_Height + 90);
    s.frmSend_Height =
        std::max(s.frmSend_Height,
                 s.frame_title_height + twips(lines_height(p_.texSend, 2)) + s.picSend_Height + 90);
    // The last stored-string row stands for all of them: its button's text sets the button column,
    // and the taller of its button and text box sets the row height.
    const QPushButton *row_button = p_.comSpreadSendCom.back();
    s.comSpreadSendCom_Width =
        std::max(s.comSpreadSendCom_Width, twips(button_text_width(row_button)));
    s.cheSpreadHex_Width =
        std::max(s.cheSpreadHex_Width, twips(hint(p_.cheSpreadHex.front()).width()));
    s.spread_row_height = std::max({s.spread_row_height, twips(hint(row_button).height()),
                                    twips(hint(p_.texSpreadSend.front()).height())});
    // Rows are packed with no gap between them.
    s.spread_row_pitch = s.spread_row_height;

    // The least widths and height at which every text of the two upper areas is whole.
    s.receive_min_width =
        twips(std::max(title_width(p_.frmReceive), hint(p_.picReceive).width())) + 130;
    // A stored string's box is never narrower than four zeros in its font.
    const double text_least =
        twips(p_.texSpreadSend.front()->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    // The widest of Frame24's title, Picture8, one row (button, four-digit box, check box and 30)
    // and the three headings side by side, plus 70.
    s.Frame24_min_width =
        std::max({twips(title_width(p_.Frame24)), twips(hint(p_.Picture8).width()),
                  s.comSpreadSendCom_Width + text_least + s.cheSpreadHex_Width + 30,
                  twips(p_.Label18->width() + p_.Label13->width() + p_.Label10->width() + 20)})
        + 70;
    const double receive_least =
        s.frame_title_height + twips(lines_height(p_.texReceive, 3)) + s.picReceive_Height + 100;
    const double strings_least = s.frame_title_height + s.Picture6_Height + s.spread_row_top
        + s.spread_row_height + 60 + s.Picture8_Height + 30;
    // The upper area must fit the receive box with three lines and its strip, and the strings'
    // frame with its headings and one row, whichever is taller.
    s.receive_area_min_height = std::max(receive_least, strings_least) + 15;
}

void SerialAssistant::load_Frame24_Width()
{
    // A missing key reads as "2000", the field's starting value.
    const double stored =
        val(settings_.GetSetting(section, Frame24_Width_key, QStringLiteral("2000")));
    Frame24_Width = start_Frame24_Width(stored, twips(p_.fraDebug->width()));
}

void SerialAssistant::size_debug_controls()
{
    const double W = twips(p_.fraDebug->width());
    const double H = twips(p_.fraDebug->height());
    // sizes_ must already be filled by measure.
    const DebugPageLayout l = debug_page_layout(sizes_, W, H, Frame24_Width);
    // The rectangles are references into l, which outlives the loop.
    const struct {
        QWidget *widget;
        const TwipsRect &rect;
    } places[] = {
        {p_.ImgSplitter, l.ImgSplitter},
        {p_.frmReceive, l.frmReceive},
        {p_.texReceive, l.texReceive},
        {p_.picReceive, l.picReceive},
        {p_.Frame24, l.Frame24},
        {p_.Picture6, l.Picture6},
        {p_.Frame19, l.Frame19},
        {p_.Picture8, l.Picture8},
        {p_.frmSend, l.frmSend},
        {p_.texSend, l.texSend},
        {p_.picSend, l.picSend},
        {p_.frmOpenCloseCOM, l.frmOpenCloseCOM},
        {p_.picOpenCloseCOM, l.picOpenCloseCOM},
        {p_.frmCOM_Setings, l.frmCOM_Setings},
        {p_.Picture10, l.Picture10},
        {p_.picSpreadWindow, l.picSpreadWindow},
    };
    for (const auto &place : places)
        place_sized(place.widget, place.rect);
    // A row the layout marks as not shown has all three of its controls hidden, though they are
    // still placed.
    for (int i = 0; i < spread_row_count; ++i) {
        const SpreadRowPlaces &row = l.rows[size_t(i)];
        const auto at = size_t(i);
        place_sized(p_.comSpreadSendCom[at], row.comSpreadSendCom);
        place_sized(p_.texSpreadSend[at], row.texSpreadSend);
        place_sized(p_.cheSpreadHex[at], row.cheSpreadHex);
        for (QWidget *w : {static_cast<QWidget *>(p_.comSpreadSendCom[at]),
                           static_cast<QWidget *>(p_.texSpreadSend[at]),
                           static_cast<QWidget *>(p_.cheSpreadHex[at])})
            w->setVisible(row.shown);
    }
    p_.Label18->move(twips_to_px(l.Label18_left), 0);
    // Label13 starts at least 6 px past Label18's right edge, so the two headings never overlap.
    p_.Label13->move(std::max(p_.Label18->geometry().right() + 6, twips_to_px(l.Label13_left)), 0);
    // Over the check boxes, and inside the strip where the heading is the wider.
    p_.Label10->move(
        std::min(twips_to_px(l.Label10_left), p_.Picture6->width() - p_.Label10->width()), 0);
    // Showing and raising the page on each layout keeps it above its siblings.
    p_.fraDebug->show();
    p_.fraDebug->raise();
}

void SerialAssistant::ImgSplitter_MouseDown()
{
    const QRect grip = p_.ImgSplitter->geometry();
    // The bar starts at the grip's x, 40 twips below its top, 60 twips wide and 90 twips shorter
    // than the grip, never with a negative height.
    p_.picSplitter->setGeometry(grip.x(), grip.y() + twips_to_px(40), twips_to_px(60),
                                std::max(0, grip.height() - twips_to_px(90)));
    p_.picSplitter->raise();
    p_.picSplitter->show();
    // Moves and the release are ignored unless a press started the drag.
    splitter_drag = true;
}

void SerialAssistant::ImgSplitter_MouseMove(int x)
{
    if (!splitter_drag)
        return;
    const double W = twips(p_.fraDebug->width());
    // x is relative to the grip, so the grip's own x is added to get the page position before
    // splitter_bar_left bounds it by W.
    const double bar_left = splitter_bar_left(twips(p_.ImgSplitter->x() + x), W);
    p_.picSplitter->move(twips_to_px(bar_left), p_.picSplitter->y());
    Frame24_Width = Frame24_Width_after_drag(bar_left, W);
    // The width is saved on every move, not only on the release.
    settings_.SaveSetting(section, Frame24_Width_key, QString::number(Frame24_Width));
}

void SerialAssistant::ImgSplitter_MouseUp()
{
    if (!splitter_drag)
        return;
    // Only the bar moves during the drag; the page is laid out once, at the release.
    size_debug_controls();
    p_.picSplitter->hide();
    splitter_drag = false;
}
