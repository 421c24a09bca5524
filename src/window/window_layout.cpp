#include "window/window_layout.h"
#include "platform/twips_geometry.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

using Rect = TwipsRect MainLayout::*;

// Each widget and its rectangle; the data-file twins share those of the program buffer.
const struct {
    const char *name;
    Rect rect;
} placements[] = {
    {"Frame1", &MainLayout::Frame1},
    {"Frame5", &MainLayout::Frame5},
    {"Frame3", &MainLayout::Frame3},
    {"Frame2", &MainLayout::Frame2},
    {"Frame6", &MainLayout::Frame6},
    {"textMsg", &MainLayout::textMsg},
    {"labWrite_OK_Count", &MainLayout::labWrite_OK_Count},
    {"txtWrite_OK_Count", &MainLayout::txtWrite_OK_Count},
    {"comClear_OK_Count", &MainLayout::comClear_OK_Count},
    {"LabUpdataVersion", &MainLayout::LabUpdataVersion},
    {"Frame7", &MainLayout::Frame7},
    {"frmDataFlash", &MainLayout::Frame7},
    {"fra_Batch_quantity", &MainLayout::Frame7},
    {"txtBuffer", &MainLayout::txtBuffer},
    {"txtBuffer2", &MainLayout::txtBuffer},
    {"txtDataFlash1", &MainLayout::txtBuffer},
    {"tetDataFlash2", &MainLayout::txtBuffer},
    {"txtBufferAddress_0", &MainLayout::txtBufferAddress_0},
    {"txtBufferAddress_2", &MainLayout::txtBufferAddress_0},
    {"txtBufferAddress_1", &MainLayout::txtBufferAddress_1},
    {"txtBufferAddress_3", &MainLayout::txtBufferAddress_1},
    {"vscFile_0", &MainLayout::vscFile},
    {"vscFile_1", &MainLayout::vscFile},
    {"fraDebug", &MainLayout::fraDebug},
    {"Picture1", &MainLayout::Picture1},
    {"Frame12", &MainLayout::lower_page},
    {"Frame8", &MainLayout::lower_page},
    {"Frame18", &MainLayout::lower_page},
    {"Frame4", &MainLayout::lower_page},
    {"fraAuto_Increase", &MainLayout::lower_page},
    {"Frame11", &MainLayout::lower_page},
    {"Frame9", &MainLayout::lower_page},
    {"fraAboutHardWare", &MainLayout::lower_page},
    {"Frame10", &MainLayout::lower_page},
};

// The bands of the left column that the shrunk window's upper strip lies over. The counter
// row's box and button are hidden by the shrink itself.
const char *const left_column_names[] = {"Frame1", "Frame5", "Frame3", "Frame2",
                                         "Frame6", "labWrite_OK_Count", "LabUpdataVersion"};

// Room left between a step frame's contents and its right edge.
constexpr double frame_margin = 120;
// The left column holds the option panel's rows of the Step-4 frame: the widest of them, the
// P1.0/P1.1 row of family 2, needs this much in the tool's font (the layout test checks every
// family), more than the design's 5595.
constexpr double option_rows_width = 5775;
// The message pane shows at least this many lines.
constexpr int least_message_lines = 3;
// The design width of the strips: their pages' contents are placed for it.
constexpr double strip_design_width = 5910;

QWidget *named(QWidget *window, const char *name)
{
    auto *widget = window->findChild<QWidget *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("the window has no control %s", name);
    return widget;
}

double twips(int px)
{
    return px_to_twips(px);
}

void place_if_sized(QWidget *widget, const TwipsRect &rect)
{
    if (rect.width >= 0 && rect.height >= 0)
        place(widget, rect);
}

} // namespace

int title_width(const QGroupBox *box)
{
    struct Access : QGroupBox {
        using QGroupBox::initStyleOption;
    };
    QStyleOptionGroupBox option;
    (box->*(&Access::initStyleOption))(&option);
    if (option.text.isEmpty())
        return 0;
    const QRect title =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    return title.right() + 1 + title.left();
}

WindowLayout::WindowLayout(QWidget *window)
    : window_(window),
      TabStrip2_(static_cast<QTabBar *>(named(window, "TabStrip2"))),
      TabStrip1_(static_cast<QTabBar *>(named(window, "TabStrip1"))),
      Picture1_(named(window, "Picture1")),
      textMsg_(static_cast<QPlainTextEdit *>(named(window, "textMsg")))
{
    for (const char *name : left_column_names)
        left_column_ << named(window, name);
}

void WindowLayout::measure()
{
    LayoutSizes &s = sizes_;
    s.Frame1_Width = std::max(s.Frame1_Width, option_rows_width);
    for (QWidget *band : left_column_.mid(0, 5)) {
        s.Frame1_Width =
            std::max(s.Frame1_Width, twips(title_width(static_cast<QGroupBox *>(band))));
        // The option panel in Frame2 fits itself into the frame's width.
        if (band->objectName() != QLatin1String("Frame2"))
            s.Frame1_Width = std::max(
                s.Frame1_Width, twips(band->childrenRect().right() + 1) + frame_margin);
    }
    s.Frame1_Height = twips(named(window_, "Frame1")->height());
    s.Frame5_Height = twips(named(window_, "Frame5")->height());
    s.Frame3_Height = twips(named(window_, "Frame3")->height());
    s.textMsg_Top = twips(textMsg_->y());
    const int line = textMsg_->fontMetrics().lineSpacing();
    const auto margin = static_cast<int>(std::ceil(textMsg_->document()->documentMargin()));
    s.textMsg_min_height =
        twips(least_message_lines * line + 2 * (margin + textMsg_->frameWidth()));
    const auto size_of = [this](const char *name) { return named(window_, name)->size(); };
    s.labWrite_OK_Count_Width = twips(size_of("labWrite_OK_Count").width());
    s.labWrite_OK_Count_Height = twips(size_of("labWrite_OK_Count").height());
    s.txtWrite_OK_Count_Width = twips(size_of("txtWrite_OK_Count").width());
    s.txtWrite_OK_Count_Height = twips(size_of("txtWrite_OK_Count").height());
    s.comClear_OK_Count_Width = twips(size_of("comClear_OK_Count").width());
    s.comClear_OK_Count_Height = twips(size_of("comClear_OK_Count").height());
    s.LabUpdataVersion_Width = twips(size_of("LabUpdataVersion").width());
    s.LabUpdataVersion_Height = twips(size_of("LabUpdataVersion").height());
    s.TabStrip2_tabs_height = twips(TabStrip2_->sizeHint().height());
    s.TabStrip1_tabs_height = twips(TabStrip1_->sizeHint().height());
    // The project page's contents follow its size, down to what they need.
    const QSize project_page = named(window_, "fra_Batch_quantity")->minimumSizeHint();
    s.upper_page_min_height = std::max(s.upper_page_min_height, twips(project_page.height()));
    s.upper_strip_min_width = std::max(strip_design_width, twips(TabStrip2_->sizeHint().width()));
    s.lower_strip_min_width = std::max(strip_design_width, twips(TabStrip1_->sizeHint().width()));
    measured_ = true;
}

LayoutInput WindowLayout::input_for(QSize client, bool window_shrunk, UpperPage page)
{
    return {twips(client.width()) + main_window_frame.width,
            twips(client.height()) + main_window_frame.height, window_shrunk, page};
}

QSize WindowLayout::client_size(const TwipsSize &outer)
{
    const auto px = [](double value) {
        return static_cast<int>(std::ceil(value / twips_per_pixel));
    };
    return {px(outer.width - main_window_frame.width), px(outer.height - main_window_frame.height)};
}

void WindowLayout::apply(const MainLayout &layout)
{
    for (const auto &placement : placements)
        place_if_sized(named(window_, placement.name), layout.*placement.rect);
    // A strip is its row of tabs; its pages lie below it.
    const TwipsRect &upper = layout.TabStrip2;
    place_if_sized(TabStrip2_, {upper.left, upper.top, upper.width, sizes_.TabStrip2_tabs_height});
    const TwipsRect &lower = layout.TabStrip1;
    place_if_sized(TabStrip1_, {lower.left, lower.top, lower.width, sizes_.TabStrip1_tabs_height});
    place_Frame16();

    for (QWidget *band : left_column_)
        band->setVisible(!layout.left_column_covered);
    TabStrip1_->setVisible(!layout.lower_strip_covered);
    Picture1_->setVisible(!layout.lower_strip_covered);
}

void WindowLayout::place_Frame16()
{
    QWidget *row = named(window_, "Frame16");
    row->setGeometry(0, row->y(), named(window_, "Frame12")->width(), row->height());
}
