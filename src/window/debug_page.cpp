/*
 * Builds every control of the serial debugging assistant's page as a child of fraDebug, naming
 * each with setObjectName so lookups by name find it. It also fills a DebugPage with pointers to
 * them. Each area has a builder that creates its frame and a borderless strip whose grid sizes
 * controls to their text; the positions of frames and strips are left to the layout code.
 * build_debug_page runs the builders in a fixed order, adds the help button to the existing
 * picSpreadWindow, then raises that window and the splitter bar above everything else.
 */
#include "window/debug_page.h"
#include "platform/design_controls.h"
#include "window/port_combo_box.h"
#include "window/port_state_icon.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

// The frames and strips are placed by size_debug_controls; inside a strip the controls stand
// in a grid of rows, each as wide as its text needs.

namespace {

// The captions are UTF-8 literals, so they are decoded as UTF-8 rather than Latin-1.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Creates a control owned by parent and gives it its object name. Only a null caption skips the
// Caption property; an empty but non-null caption is still written.
template <class Control>
Control *make(QWidget *parent, const QString &name, const QString &caption = QString())
{
    auto *control = new Control(parent);
    control->setObjectName(name);
    if (!caption.isNull())
        write_control_property(control, QStringLiteral("Caption"), caption);
    return control;
}

template <class Control>
Control *make(QWidget *parent, const char *name, const char *caption = nullptr)
{
    // Names are ASCII and go through Latin-1. A null caption pointer becomes a null QString, so no
    // Caption is written.
    return make<Control>(parent, QString::fromLatin1(name), caption ? text(caption) : QString());
}

// A strip: a container without border whose controls stand in a grid.
QGridLayout *strip(QWidget *parent, const char *name, QWidget *&out)
{
    // The strip goes out through out, so the caller's DebugPage field is set as it is built.
    out = make<QWidget>(parent, name);
    auto *grid = new QGridLayout(out);
    // Zero margins put the strip's controls right at its edges.
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);
    return grid;
}

QLineEdit *period_box(QWidget *parent, const char *name)
{
    auto *box = make<QLineEdit>(parent, name);
    // Both cycle periods start at 1000 ms.
    box->setText(QStringLiteral("1000"));
    // Wide enough for six digits plus a margin, which covers the largest period of 65535.
    box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 10);
    return box;
}

// Without a selection: the settings choose one at start-up.
QComboBox *list(QWidget *parent, const char *name, const QStringList &entries)
{
    auto *box = make<QComboBox>(parent, name);
    box->addItems(entries);
    // addItems selects the first entry of an empty box, and -1 undoes that.
    box->setCurrentIndex(-1);
    return box;
}

void build_receive_area(QWidget *page, DebugPage &p)
{
    p.frmReceive = make<QGroupBox>(page, "frmReceive", "接收区/键盘发送区");
    p.texReceive = make<QPlainTextEdit>(p.frmReceive, "texReceive");
    p.texReceive->setReadOnly(true);
    // A receive area is never undone: an undo history would keep every pass and every cut
    // for the whole session.
    p.texReceive->setUndoRedoEnabled(false);
    // A stream without blanks or line breaks is one long word; wrapping at word boundaries
    // would look for its end again for every line at every pass, which stalls the window.
    // Wrapping at the box's edge costs the same for every stream.
    p.texReceive->setWordWrapMode(QTextOption::WrapAnywhere);
    // An always-present scroll bar keeps the wrap width from changing when the text first outgrows
    // the box.
    p.texReceive->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QGridLayout *grid = strip(p.frmReceive, "picReceive", p.picReceive);
    // Index 1 is the hex button. It is made first and placed in row 0, above the text button.
    p.optReceiveHex[1] = make<QRadioButton>(p.picReceive, "optReceiveHex_1", "十六进制显示");
    p.optReceiveHex[0] = make<QRadioButton>(p.picReceive, "optReceiveHex_0", "字符格式显示");
    p.comDebugClear_0 = make<QPushButton>(p.picReceive, "comDebugClear_0", "清接收区");
    p.che_disable_Debug_SFR_232 = make<QCheckBox>(p.picReceive, "che_disable_Debug_SFR_232",
                                                  "停止 Debug_SFR, Debug_xdata 回发信号");
    // Hex display and the stopped return signals are the start-up states. The two radio buttons
    // share picReceive as their parent, so Qt makes them exclusive.
    p.optReceiveHex[1]->setChecked(true);
    p.che_disable_Debug_SFR_232->setChecked(true);
    grid->addWidget(p.optReceiveHex[1], 0, 0);
    grid->addWidget(p.comDebugClear_0, 0, 1, Qt::AlignLeft);
    grid->addWidget(p.optReceiveHex[0], 1, 0);
    // The checkbox spans three columns, so its long caption does not widen column 0.
    grid->addWidget(p.che_disable_Debug_SFR_232, 2, 0, 1, 3);
    // Column 2 takes the spare width, which keeps the controls at the left.
    grid->setColumnStretch(2, 1);
}

void build_splitter(QWidget *page, DebugPage &p)
{
    p.ImgSplitter = make<QLabel>(page, "ImgSplitter");
    // The grip shows a horizontal-resize cursor to mark it as draggable.
    p.ImgSplitter->setCursor(Qt::SizeHorCursor);
    p.picSplitter = make<QFrame>(page, "picSplitter");
    p.picSplitter->setAutoFillBackground(true);
    QPalette shadow = p.picSplitter->palette();
    // The bar is filled with the palette's dark colour so it stands out while dragged.
    shadow.setColor(QPalette::Window, shadow.color(QPalette::Dark));
    p.picSplitter->setPalette(shadow);
    // The bar stays hidden until a drag shows it.
    p.picSplitter->hide();
}

void build_stored_strings(QWidget *page, DebugPage &p)
{
    p.Frame24 = make<QGroupBox>(page, "Frame24", "多字串发送区");
    p.Picture6 = make<QWidget>(p.Frame24, "Picture6");
    p.Label18 = make<QLabel>(p.Picture6, "Label18", "发送");
    p.Label13 = make<QLabel>(p.Picture6, "Label13", "字符串");
    p.Label10 = make<QLabel>(p.Picture6, "Label10", "HEX");
    // These labels are in no layout, so adjustSize gives each the size of its text.
    for (QLabel *label : {p.Label18, p.Label13, p.Label10})
        label->adjustSize();
    p.Frame19 = make<QFrame>(p.Frame24, "Frame19");
    p.Frame19->setFrameShape(QFrame::StyledPanel);
    // One button, text box and hex checkbox per stored string. They go straight into Frame19 with
    // no layout, because the layout code places each row.
    for (int i = 0; i < 25; ++i) {
        const QString index = QString::number(i);
        // Buttons show 1 to 25 while their names use 0 to 24, so comSpreadSendCom_0 shows "1".
        p.comSpreadSendCom[size_t(i)] = make<QPushButton>(
            p.Frame19, QStringLiteral("comSpreadSendCom_") + index, QString::number(i + 1));
        p.texSpreadSend[size_t(i)] =
            make<QLineEdit>(p.Frame19, QStringLiteral("texSpreadSend_") + index);
        p.cheSpreadHex[size_t(i)] =
            make<QCheckBox>(p.Frame19, QStringLiteral("cheSpreadHex_") + index);
    }
    QGridLayout *grid = strip(p.Frame24, "Picture8", p.Picture8);
    p.comSpreadAutoSend = make<QPushButton>(p.Picture8, "comSpreadAutoSend", "自动循环发送");
    p.texSpreadSendCycle = period_box(p.Picture8, "texSpreadSendCycle");
    // The button spans the four columns of the row below, so its caption sets no column width.
    grid->addWidget(p.comSpreadAutoSend, 0, 0, 1, 4, Qt::AlignLeft);
    grid->addWidget(make<QLabel>(p.Picture8, "Label22", "间隔"), 1, 0);
    grid->addWidget(p.texSpreadSendCycle, 1, 1);
    grid->addWidget(make<QLabel>(p.Picture8, "Label23", "mS"), 1, 2);
    grid->setColumnStretch(3, 1);
}

void build_single_string(QWidget *page, DebugPage &p)
{
    p.frmSend = make<QGroupBox>(page, "frmSend", "单字串发送区:");
    p.texSend = make<QPlainTextEdit>(p.frmSend, "texSend");
    QGridLayout *grid = strip(p.frmSend, "picSend", p.picSend);
    p.optHexSend[1] = make<QRadioButton>(p.picSend, "optHexSend_1", "十六进制发送");
    p.optHexSend[0] = make<QRadioButton>(p.picSend, "optHexSend_0", "字符格式发送");
    // Hex sending is the start-up choice; the two buttons share picSend, so they are exclusive.
    p.optHexSend[1]->setChecked(true);
    p.comClearSend = make<QPushButton>(p.picSend, "comClearSend", "清发送区");
    p.comDebugSend = make<QPushButton>(p.picSend, "comDebugSend", "发送字符/数据");
    p.comAutoSend = make<QPushButton>(p.picSend, "comAutoSend", "自动发送");
    p.texSendCycle = period_box(p.picSend, "texSendCycle");
    grid->addWidget(p.optHexSend[1], 0, 0);
    grid->addWidget(p.comClearSend, 0, 1, 1, 2);
    grid->addWidget(p.comDebugSend, 0, 3, 1, 2);
    grid->addWidget(p.optHexSend[0], 1, 0);
    grid->addWidget(make<QLabel>(p.picSend, "Label19", "自动发送周期"), 1, 1);
    grid->addWidget(p.texSendCycle, 1, 2);
    grid->addWidget(make<QLabel>(p.picSend, "Label21", "毫秒"), 1, 3);
    // The auto-send button ends row 1, after the period and its unit.
    grid->addWidget(p.comAutoSend, 1, 4);
    grid->setColumnStretch(5, 1);
}

void build_open_close(QWidget *page, DebugPage &p)
{
    p.frmOpenCloseCOM = make<QGroupBox>(page, "frmOpenCloseCOM", "打开/关闭串口");
    QGridLayout *grid = strip(p.frmOpenCloseCOM, "picOpenCloseCOM", p.picOpenCloseCOM);
    p.che_AutoOpenPort = make<QCheckBox>(p.picOpenCloseCOM, "che_AutoOpenPort", "下载后打开串口");
    p.comOpenCOM_0 = make<QPushButton>(p.picOpenCloseCOM, "comOpenCOM_0", "打开串口");
    // A fixed 14 by 14 size keeps the grid cell from following the icon's image.
    p.imgOpen_0 = make<PortStateIcon>(p.picOpenCloseCOM, "imgOpen_0");
    p.imgOpen_0->setFixedSize(14, 14);
    p.labReceiveCount = make<QLabel>(p.picOpenCloseCOM, "labReceiveCount", "接收计数:0");
    p.labSendCount = make<QLabel>(p.picOpenCloseCOM, "labSendCount", "发送计数:0");
    p.comClearCount = make<QPushButton>(p.picOpenCloseCOM, "comClearCount", "清空计数");
    // Room for counts of ten digits, so a growing count is never cut.
    const int count_width =
        p.labReceiveCount->fontMetrics().horizontalAdvance(text("接收计数:0000000000"));
    p.labReceiveCount->setMinimumWidth(count_width);
    p.labSendCount->setMinimumWidth(count_width);
    grid->addWidget(p.che_AutoOpenPort, 0, 0);
    grid->addWidget(p.comOpenCOM_0, 0, 1);
    grid->addWidget(p.imgOpen_0, 0, 2);
    grid->addWidget(p.labReceiveCount, 1, 0);
    grid->addWidget(p.labSendCount, 1, 1, 1, 2);
    grid->addWidget(p.comClearCount, 1, 3);
    grid->setColumnStretch(4, 1);
}

void build_port_settings(QWidget *page, DebugPage &p)
{
    p.frmCOM_Setings = make<QFrame>(page, "frmCOM_Setings");
    QGridLayout *grid = strip(p.frmCOM_Setings, "Picture10", p.Picture10);
    p.com_Debug_COM = make<PortComboBox>(p.Picture10, "com_Debug_COM");
    // Wide enough for a device path such as /dev/ttyUSB00, plus room for the drop-down arrow.
    p.com_Debug_COM->setMinimumWidth(
        p.com_Debug_COM->fontMetrics().horizontalAdvance(QStringLiteral("/dev/ttyUSB00")) + 30);
    // The lists start without a selection; the saved settings pick one.
    p.com_Debug_Baud = list(p.Picture10, "com_Debug_Baud",
                            {"256000", "128000", "115200", "57600", "38400", "28800", "19200",
                             "14400", "12800", "11520", "9600", "4800", "2400", "1200", "600"});
    p.com_Debug_ParityCheck = list(p.Picture10, "com_Debug_ParityCheck", {"Even", "Odd", "None"});
    p.com_Debug_DataBits = list(p.Picture10, "com_Debug_DataBits", {"8", "7", "6", "5", "4"});
    p.com_Debug_StopBits = list(p.Picture10, "com_Debug_StopBits", {"1", "2"});
    // One row per port setting. It gives the label's name and caption, its list, and the grid cell
    // where the label goes.
    const struct {
        const char *label_name;
        const char *caption;
        QComboBox *box;
        int row, column;
    } cells[] = {
        {"labDebugCOM", "COM", p.com_Debug_COM, 0, 0},
        {"labDebugBaud", "波特率", p.com_Debug_Baud, 0, 2},
        {"labDebugParity", "校验位", p.com_Debug_ParityCheck, 1, 0},
        {"labDebugDataBits", "数据位", p.com_Debug_DataBits, 1, 2},
        {"labDebugStopBits", "停止位", p.com_Debug_StopBits, 1, 4},
    };
    for (const auto &cell : cells) {
        // Each label stands left of its list, which takes the next column. Row 1 fills columns 0
        // to 5.
        grid->addWidget(make<QLabel>(p.Picture10, cell.label_name, cell.caption), cell.row,
                        cell.column);
        grid->addWidget(cell.box, cell.row, cell.column + 1);
    }
    // Column 6 takes the spare width, keeping the settings at the left.
    grid->setColumnStretch(6, 1);
}

} // namespace

DebugPage build_debug_page(QWidget *fraDebug)
{
    // Value-initialised, so each pointer starts null until its builder sets it.
    DebugPage p{};
    p.fraDebug = fraDebug;
    // Later-created siblings stack above earlier ones, so the builders' order decides which areas
    // overlap which.
    build_receive_area(fraDebug, p);
    build_splitter(fraDebug, p);
    build_stored_strings(fraDebug, p);
    build_single_string(fraDebug, p);
    build_open_close(fraDebug, p);
    build_port_settings(fraDebug, p);
    // picSpreadWindow was built into fraDebug before this page, and is found by name.
    p.picSpreadWindow = fraDebug->findChild<QWidget *>(QStringLiteral("picSpreadWindow"));
    p.comDebugHelp_0 = add_control<QPushButton>(p.picSpreadWindow, "comDebugHelp_0",
                                                {1400, 15, 1100, 300}, text("使用说明"));
    // Raised above the areas just created, since it was built before them.
    p.picSpreadWindow->raise();
    // The bar is raised last, so while dragged it covers every other child, picSpreadWindow
    // included.
    p.picSplitter->raise();
    return p;
}
