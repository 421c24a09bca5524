/*
 * Checks layout_check on a fixture window holding one widget per case: clipped text, covered
 * widgets, widgets outside their parent, elided or scrolled tabs, and near misses that must give
 * no finding. initTestCase applies the tool font, builds and shows the fixture and runs the
 * checker once. each_case compares, per widget path, the kinds of findings in order, and
 * nothing_else_is_reported fails on any finding for a path missing from the case table. Sizes come
 * from size hints and font metrics, so the cases hold under whatever font the tool applies.
 */
#include "platform/tool_font.h"
#include "support/layout_check.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

// The layout checker on a fixture window: one widget per rule that must be reported, and the
// cases that look alike but must not be.

namespace {

QString utf8(const char *text)
{
    return QString::fromUtf8(text);
}

// The parent owns the new child, so the fixture needs no deletes.
template <class Widget>
Widget *add(QWidget *parent, const char *name, int x, int y)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->move(x, y);
    return widget;
}

// Sized at its hint, the wanted amount narrower or wider.
template <class Widget>
Widget *at_hint(Widget *widget, int width_change = 0)
{
    // Adding only to the width keeps the hinted height, so only the width can clip the text.
    widget->resize(widget->sizeHint() + QSize(width_change, 0));
    return widget;
}

// A label or button with its text, sized at its hint and then the wanted amount narrower.
template <class Widget>
Widget *add_text(QWidget *parent, const char *name, int x, int y, const QString &text,
                 int width_change = 0)
{
    auto *widget = add<Widget>(parent, name, x, y);
    widget->setText(text);
    return at_hint(widget, width_change);
}

QLabel *add_label(QWidget *parent, const char *name, int x, int y, const QString &text)
{
    return add_text<QLabel>(parent, name, x, y, text);
}

QTabBar *add_tab_bar(QWidget *parent, const char *name, int x, int y, int width)
{
    // setExpanding(false) keeps each tab at its own width, so a bar narrower than its tabs must
    // elide or scroll them; the height comes from the hint, the width from the caller.
    auto *bar = add<QTabBar>(parent, name, x, y);
    bar->addTab(utf8("自动增量"));
    bar->addTab(QStringLiteral("Serial numbers"));
    bar->addTab(QStringLiteral("Options"));
    bar->setExpanding(false);
    bar->resize(width, bar->sizeHint().height());
    return bar;
}

void build_fixture(QWidget &window)
{
    // A 12-pixel font fixes the metrics from which the hints and heights below are derived.
    QFont font = window.font();
    font.setPixelSize(12);
    window.setFont(font);
    window.resize(900, 700);

    // Column 1: labels.
    add_label(&window, "label_cut", 10, 10, QStringLiteral("Max Baud:"))->resize(40, 20);
    QLabel *lower = add_label(&window, "label_a_pixel_lower", 10, 40, QStringLiteral("Max Baud:"));
    // One pixel below the line height must pass, while half the line height for label_too_low must
    // be reported.
    lower->resize(lower->width(), lower->fontMetrics().height() - 1);
    QLabel *short_label = add_label(&window, "label_too_low", 10, 70, QStringLiteral("Max Baud:"));
    short_label->resize(short_label->width(), short_label->fontMetrics().height() / 2);
    const QString long_text = QStringLiteral("Lower Max Baud if the download fails");
    QLabel *wrapped = add_label(&window, "wrapped_fits", 10, 100, long_text);
    wrapped->setWordWrap(true);
    // heightForWidth gives the wrapped height at 90 pixels; wrapped_cut takes 12 pixels off it,
    // one line at this font, so its last line is cut.
    wrapped->resize(90, wrapped->heightForWidth(90));
    QLabel *wrapped_cut = add_label(&window, "wrapped_cut", 10, 170, long_text);
    wrapped_cut->setWordWrap(true);
    wrapped_cut->resize(90, wrapped_cut->heightForWidth(90) - 12);
    const QString rich = utf8("<b>粗体</b> rich text");
    add_label(&window, "rich_fits", 10, 230, rich);
    add_label(&window, "rich_cut", 10, 260, rich)->resize(60, 20);
    QLabel *picture = add<QLabel>(&window, "picture", 10, 290);
    QPixmap pixmap(40, 40);
    pixmap.fill(Qt::red);
    picture->setPixmap(pixmap);
    // A 40 by 40 pixmap in a 10 by 10 label: pictures must not be reported as cut.
    picture->resize(10, 10);
    QLabel *hidden = add_label(&window, "hidden_cut", 10, 340, long_text);
    hidden->resize(20, 20);
    // A hidden widget gives no finding, however small it is.
    hidden->hide();

    // Column 2: buttons, boxes, line edits.
    add_text<QCheckBox>(&window, "check_fits", 200, 10, utf8("复位关看门狗"));
    add_text<QCheckBox>(&window, "check_cut", 200, 40, utf8("复位关看门狗"), -5);
    add_text<QRadioButton>(&window, "radio_cut", 200, 70, QStringLiteral("12T/single speed"), -5);
    add_text<QPushButton>(&window, "button_cut", 200, 100, long_text, -20);
    auto *button_narrow = add<QPushButton>(&window, "button_below_minimum_width", 200, 140);
    button_narrow->setText(QStringLiteral("OK"));
    // 40 pixels for "OK" is narrower than the hint, yet the table expects no finding here.
    button_narrow->resize(40, button_narrow->sizeHint().height());
    auto *box_cut = add<QGroupBox>(&window, "box_cut", 200, 180);
    box_cut->setTitle(utf8("等于0,0才可下载,快速启动"));
    box_cut->resize(90, 40);
    auto *combo_fits = add<QComboBox>(&window, "combo_fits", 200, 230);
    combo_fits->addItem(QStringLiteral("/dev/ttyUSB0"));
    at_hint(combo_fits);
    auto *combo_cut = add<QComboBox>(&window, "combo_cut", 200, 260);
    combo_cut->addItem(QStringLiteral("/dev/ttyUSB0"));
    combo_cut->resize(66, combo_cut->sizeHint().height());
    auto *checksum = add<QLineEdit>(&window, "checksum_tail", 200, 290);
    checksum->setReadOnly(true);
    checksum->resize(44, checksum->sizeHint().height());
    // setText leaves the cursor at the end, so the start of the text scrolls out of the narrow
    // read-only edit; path_from_start puts the cursor back at 0 and must pass.
    checksum->setText(QStringLiteral("074CF75H"));
    auto *path = add<QLineEdit>(&window, "path_from_start", 200, 320);
    path->setReadOnly(true);
    path->resize(80, path->sizeHint().height());
    path->setText(QStringLiteral("/home/user/projects/firmware/build/main.ihx"));
    path->setCursorPosition(0);

    // Column 3: tab bars, covering, outside.
    QTabBar *elided = add_tab_bar(&window, "tabs_elided", 400, 10, 170);
    // Three eliding tabs without scroll buttons give three "cut off" findings; the scrolled bar
    // gives two "tab outside bar".
    elided->setElideMode(Qt::ElideRight);
    elided->setUsesScrollButtons(false);
    add_tab_bar(&window, "tabs_scrolled", 400, 40, 150)->setUsesScrollButtons(true);

    add_label(&window, "label_under_box", 400, 80, QStringLiteral("COM:"));
    auto *port = add<QLineEdit>(&window, "port_over_label", 400, 80);
    port->resize(60, 20);
    // Moved to overlap the label's right end by 4 pixels; created later, the edit lies on top, so
    // only the label is reported.
    port->move(window.findChild<QLabel *>(QStringLiteral("label_under_box"))->geometry().right() - 4, 80);

    auto *holder = add<QWidget>(&window, "holder", 400, 110);
    holder->resize(120, 24);
    add_label(holder, "label_under_uncle", 0, 0, QStringLiteral("Baud rate"));
    // A later sibling of holder that fills its background covers the label inside holder, so
    // covering is found across parents.
    auto *uncle = add<QWidget>(&window, "filled_over_holder", 430, 110);
    uncle->setAutoFillBackground(true);
    uncle->resize(60, 24);

    add_label(&window, "label_under_empty", 400, 140, QStringLiteral("Files"));
    // An empty widget without auto-fill paints nothing, so lying over a label does not count.
    add<QWidget>(&window, "empty_over_label", 400, 140)->resize(60, 24);

    auto *box_covered = add<QGroupBox>(&window, "box_title_covered", 400, 170);
    box_covered->setTitle(QStringLiteral("Step 3"));
    box_covered->resize(160, 60);
    // Placed at the top of the group box, the edit lies over its title.
    add<QLineEdit>(box_covered, "edit_over_title", 4, 0)->resize(100, 20);

    auto *small = add<QWidget>(&window, "small_parent", 400, 240);
    small->resize(100, 30);
    // At x 60 and 80 wide the button ends at 140, past the 100-pixel parent.
    auto *sticking_out = add<QPushButton>(small, "button_outside", 60, 0);
    sticking_out->setText(QStringLiteral("Go"));
    sticking_out->resize(80, 30);

    auto *list = add<QListWidget>(&window, "list_with_long_items", 400, 290);
    // Item text wider than the list is left to scroll, so it gives no finding.
    list->addItem(long_text);
    list->resize(60, 60);
}

// What the checker must say about each case: the kinds of its findings, in order.
struct Case {
    // Object names from below the window joined by '/', such as holder/label_under_uncle, compared
    // with LayoutFinding::path.
    const char *path;
    // Kind names in the order the checker reports them; empty means the widget must give no
    // finding.
    QStringList kinds;
};

const QList<Case> &cases()
{
    // Built once on first call and shared by each_case_data and nothing_else_is_reported.
    static const QList<Case> all = {
        {"label_cut", {"cut off"}},
        {"label_a_pixel_lower", {}},
        {"label_too_low", {"cut off"}},
        {"wrapped_fits", {}},
        {"wrapped_cut", {"cut off"}},
        {"rich_fits", {}},
        {"rich_cut", {"cut off"}},
        {"picture", {}},
        {"hidden_cut", {}},
        {"check_fits", {}},
        {"check_cut", {"cut off"}},
        {"radio_cut", {"cut off"}},
        {"button_cut", {"cut off"}},
        {"button_below_minimum_width", {}},
        {"box_cut", {"cut off"}},
        {"combo_fits", {}},
        {"combo_cut", {"cut off"}},
        {"checksum_tail", {"start scrolled out"}},
        {"path_from_start", {}},
        {"tabs_elided", {"cut off", "cut off", "cut off"}},
        {"tabs_scrolled", {"tab outside bar", "tab outside bar"}},
        {"label_under_box", {"covered"}},
        {"port_over_label", {}},
        {"holder/label_under_uncle", {"covered"}},
        {"filled_over_holder", {}},
        {"label_under_empty", {}},
        {"empty_over_label", {}},
        {"box_title_covered", {"covered"}},
        {"small_parent/button_outside", {"outside"}},
        {"list_with_long_items", {}},
    };
    return all;
}

} // namespace

// The fixture and its findings live across all slots: initTestCase fills them once and the other
// slots only read them.
class TestLayoutChecker : public QObject {
    Q_OBJECT
    QWidget window;
    QList<LayoutFinding> findings;

    // All findings for a path as text, for use as a failure message.
    QStringList lines_for(const QString &path) const
    {
        QStringList lines;
        for (const LayoutFinding &finding : findings)
            if (finding.path == path)
                lines << finding.toString();
        return lines;
    }

private slots:
    void initTestCase();
    void each_case_data();
    void each_case();
    void nothing_else_is_reported();
};

void TestLayoutChecker::initTestCase()
{
    // The tool font must apply before the fixture is built, since its sizes come from hints under
    // that font.
    QVERIFY(apply_tool_font(*qApp));
    build_fixture(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The checker runs once on the shown window, and its findings serve every row.
    findings = layout_check(&window);
}

void TestLayoutChecker::each_case_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("kinds");
    for (const Case &c : cases())
        QTest::newRow(c.path) << QString::fromLatin1(c.path) << c.kinds;
}

void TestLayoutChecker::each_case()
{
    QFETCH(QString, path);
    QFETCH(QStringList, kinds);
    QStringList found;
    for (const LayoutFinding &finding : findings)
        if (finding.path == path)
            found << kind_name(finding.kind);
    // Comparing lists checks count and order of the findings, not only their presence.
    QVERIFY2(found == kinds, qPrintable(lines_for(path).join(u'\n')));
}

void TestLayoutChecker::nothing_else_is_reported()
{
    QStringList known;
    for (const Case &c : cases())
        known << QString::fromLatin1(c.path);
    QStringList others;
    for (const LayoutFinding &finding : findings)
        if (!known.contains(finding.path))
            others << finding.toString();
    // A finding for any path outside the case table fails here with its full text.
    QVERIFY2(others.isEmpty(), qPrintable(others.join(u'\n')));
}

QTEST_MAIN(TestLayoutChecker)
#include "test_layout_checker.moc"
