#include "buffers/hex_dump.h"
#include "platform/twips.h"
#include "support/shown_window.h"
#include "support/window_driver.h"
#include "window/serial_numbers_area.h"

#include <QScrollBar>
#include <QtTest>

namespace {

const QString question = QStringLiteral("Update the buffer? / 修改缓冲区内容吗?");
const QString top = QStringLiteral("\r\n\r\n");

struct ViewWindow : ShownWindow {
    qint64 now = 0; // the consent's clock, in ms

    ViewWindow() { hex_views().clock = [this] { return now; }; }

    HexViews &hex_views() { return window.serial_numbers().hex_views; }
    file_buffer &AP_file() { return window.files().buffers.AP_file; }
    HexViewBox *view(const char *name = "txtBuffer2")
    {
        return qobject_cast<HexViewBox *>(window.controls().control(name));
    }
    QScrollBar *bar(int index = 0)
    {
        return qobject_cast<QScrollBar *>(window.controls().control("vscFile", index));
    }
    // Loads a file of `size` bytes, each the low byte of its address, at address 0.
    QByteArray load_ramp(int size)
    {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i)
            bytes[i] = char(i);
        services.dialogs.answers << write("prog.bin", bytes);
        click("comLoadFile");
        return AP_file().buffer;
    }
    // Clicks into the view on the character at position of its text (CR LF counting two).
    void click_at(int position)
    {
        HexViewBox *box = view();
        box->select(position, 0);
        const QPoint at = box->cursorRect().center() + QPoint(1, 0);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
    }
    // The first row drawn.
    QString first_row() { return view()->text().mid(top.size(), 10); }
};

} // namespace

class TestHexViewWindow : public QObject {
    Q_OBJECT
private slots:
    void a_loaded_file_shows_and_scrolls();
    void an_edit_changes_one_byte_after_the_confirmation();
    void the_confirmation_ends_20_seconds_after_the_last_edit();
    void no_edit_without_a_file_or_outside_the_bytes();
    void an_edit_in_the_data_view_changes_the_data_buffer();
    void an_empty_range_has_nothing_to_scroll();
    void the_rows_follow_the_box_at_every_size();
};

void TestHexViewWindow::a_loaded_file_shows_and_scrolls()
{
    ViewWindow w;
    QVERIFY(w.show());
    QVERIFY(choose_model(w.window, "QVX32K845JT"));
    w.load_ramp(0x400);
    QCOMPARE(w.bar()->maximum(), 60); // (3FF - 0) \ 16 - 3
    QCOMPARE(control_text(w.window, "txt_length"), QStringLiteral("400"));
    QVERIFY(w.view()->text().startsWith(
        top + " 000000   00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F \r\n 000010   10 "));
    QCOMPARE(w.view()->text().count(QStringLiteral("\r\n")), 2 + 19); // the rows that fit
    QVERIFY(w.view()->hasFocus());

    QTest::keyClick(w.view(), Qt::Key_PageDown);
    QCOMPARE(w.bar()->value(), 16);
    QCOMPARE(w.first_row(), QStringLiteral(" 000100   "));
    QTest::keyClick(w.view(), Qt::Key_PageDown);
    QTest::keyClick(w.view(), Qt::Key_PageDown);
    QCOMPARE(w.bar()->value(), 48);
    QTest::keyClick(w.view(), Qt::Key_PageDown); // 64 is beyond 60: refused, nothing moves
    QCOMPARE(w.bar()->value(), 48);
    QCOMPARE(w.first_row(), QStringLiteral(" 000300   "));

    // Up scrolls one row only from the empty lines at the top; the caret stays put.
    w.view()->select(20, 0);
    QTest::keyClick(w.view(), Qt::Key_Up);
    QCOMPARE(w.bar()->value(), 48);
    w.view()->select(1, 0);
    QTest::keyClick(w.view(), Qt::Key_Up);
    QCOMPARE(w.bar()->value(), 47);
    QCOMPARE(w.first_row(), QStringLiteral(" 0002F0   "));
    // Down from the end of the text.
    w.view()->select(w.view()->text().size() - 2, 0);
    QTest::keyClick(w.view(), Qt::Key_Down);
    QCOMPARE(w.bar()->value(), 48);
    QTest::keyClick(w.view(), Qt::Key_PageUp);
    QCOMPARE(w.bar()->value(), 32);

    // With serial numbers off, the view keeps no selection when it gets the focus.
    w.view()->select(20, 5);
    w.view()->clearFocus();
    w.view()->setFocus();
    QCOMPARE(w.view()->sel_start(), 20);
    QCOMPARE(w.view()->sel_length(), 0);
}

// Click on a byte, type a digit, answer Yes: exactly that byte changes, and the caret goes on
// to the next digit, across the row end too.
void TestHexViewWindow::an_edit_changes_one_byte_after_the_confirmation()
{
    ViewWindow w;
    QVERIFY(w.show());
    QVERIFY(choose_model(w.window, "QVX32K845JT"));
    QByteArray expected = w.load_ramp(0x400);
    const int row1 = top.size() + 60; // the line of row 10

    w.click_at(row1 + 3); // in the address column: the first digit of byte 10 is selected
    QCOMPARE(w.view()->sel_start(), row1 + 10);
    QCOMPARE(w.view()->sel_length(), 1);
    w.view()->select(row1 + 11, 1); // the second digit of byte 10 (shows 10)
    QTest::keyClick(w.view(), '5');
    QCOMPARE(w.services.prompter.texts(), QStringList(question));
    QCOMPARE(w.services.prompter.shown.first().buttons, PromptButtons::YesNo);
    expected[0x10] = '\x15';
    QCOMPARE(w.AP_file().buffer, expected);
    QCOMPARE(w.view()->text().mid(row1 + 10, 2), QStringLiteral("15"));
    QCOMPARE(w.view()->sel_start(), row1 + 13); // the first digit of byte 11
    QCOMPARE(w.view()->sel_length(), 1);

    // Lower case is stored and shown in capitals; the consent holds: no second question.
    QTest::keyClick(w.view(), 'b');
    expected[0x11] = '\xB1';
    QCOMPARE(w.AP_file().buffer, expected);
    QCOMPARE(w.view()->text().mid(row1 + 13, 2), QStringLiteral("B1"));
    QCOMPARE(w.services.prompter.shown.size(), 1);

    // The last byte of a row: the caret goes on to the next row's first byte.
    w.view()->select(row1 + 56, 1);
    QTest::keyClick(w.view(), 'c');
    expected[0x1F] = '\x1C';
    QCOMPARE(w.AP_file().buffer, expected);
    QCOMPARE(w.view()->sel_start(), row1 + 60 + 10);
    // A key that is not a hex digit changes nothing.
    QTest::keyClick(w.view(), 'g');
    QCOMPARE(w.AP_file().buffer, expected);
    // The next drawing shows what the buffer holds.
    w.hex_views().vscFile_Change(0);
    QCOMPARE(w.view()->text().mid(row1 + 10, 2), QStringLiteral("15"));
    QCOMPARE(w.AP_file().check_sum, 0x1FE00); // an edit changes no checksum
}

void TestHexViewWindow::the_confirmation_ends_20_seconds_after_the_last_edit()
{
    ViewWindow w;
    QVERIFY(w.show());
    QVERIFY(choose_model(w.window, "QVX32K845JT"));
    QByteArray expected = w.load_ramp(0x400);
    const int byte0 = top.size() + 10;

    w.view()->select(byte0, 1);
    QTest::keyClick(w.view(), '7'); // asked, Yes
    expected[0] = '\x70';
    w.now += 19999;
    QTest::keyClick(w.view(), '7'); // the second digit, still confirmed
    expected[0] = '\x77';
    QCOMPARE(w.AP_file().buffer, expected);
    QCOMPARE(w.services.prompter.shown.size(), 1);

    w.now += 20000; // 20 seconds after the last edit
    w.services.prompter.scripted << PromptAnswer::No;
    QTest::keyClick(w.view(), '9');
    QCOMPARE(w.services.prompter.texts(), QStringList({question, question}));
    QCOMPARE(w.AP_file().buffer, expected);
    QCOMPARE(w.view()->text().mid(byte0 + 3, 2), QStringLiteral("01"));
    QVERIFY(!w.hex_views().buffer_edit_OK);
    // The next hex key asks again.
    QTest::keyClick(w.view(), '9');
    QCOMPARE(w.services.prompter.shown.size(), 3);
    expected[1] = '\x91';
    QCOMPARE(w.AP_file().buffer, expected);
}

void TestHexViewWindow::no_edit_without_a_file_or_outside_the_bytes()
{
    ViewWindow w;
    QVERIFY(w.show());
    const int row0 = top.size();
    w.view()->select(row0 + 10, 1);
    QTest::keyClick(w.view(), '5');
    QCOMPARE(w.services.prompter.texts(),
             QStringList({question, QStringLiteral("    Please open file./请打开文件。    ")}));
    QVERIFY(!w.hex_views().buffer_edit_OK);
    QCOMPARE(w.AP_file().buffer.count('\0'), w.AP_file().buffer.size());

    // With a file and the consent: a digit of the address column, selected by Shift and an
    // arrow, never changes a byte.
    QVERIFY(choose_model(w.window, "QVX32K845JT"));
    const QByteArray loaded = w.load_ramp(0x400);
    const QString text = w.view()->text();
    w.view()->select(row0 + 60 + 5, 0);
    QTest::keyClick(w.view(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(w.view()->sel_length(), 1);
    QTest::keyClick(w.view(), '7');
    QVERIFY(w.hex_views().buffer_edit_OK);
    QCOMPARE(w.AP_file().buffer, loaded);
    QCOMPARE(w.view()->text(), text);
}

void TestHexViewWindow::an_edit_in_the_data_view_changes_the_data_buffer()
{
    ViewWindow w;
    QVERIFY(w.show());
    QVERIFY(choose_model(w.window, "QVX32K845JT"));
    const QByteArray program = w.load_ramp(0x400);
    file_buffer &data = w.window.files().buffers.data_file;
    data.buffer[0x21] = '\x5A';
    data.buffer_start = data.file_start = 0;
    data.buffer_end = data.file_end = 0x7F;
    w.hex_views().set_buffer_scroll(data, w.window.serial_numbers().serial_numbers.data_auto_increase);
    QCOMPARE(control_text(w.window, "txt_length"), QStringLiteral("80"));
    HexViewBox *view = w.view("tetDataFlash2");
    const int byte21 = top.size() + 120 + 10 + 3;
    QCOMPARE(view->text().mid(byte21, 2), QStringLiteral("5A"));

    view->select(byte21, 1);
    w.hex_views().edit_buffer_key(QLatin1Char('e'), data.name);
    QCOMPARE(int(quint8(data.buffer.at(0x21))), 0xEA);
    QCOMPARE(w.AP_file().buffer, program);
}

// A load that put nothing into an emptied buffer leaves its range empty: nothing to scroll,
// no rows to show.
void TestHexViewWindow::an_empty_range_has_nothing_to_scroll()
{
    ViewWindow w;
    QVERIFY(w.show());
    file_buffer &file = w.AP_file();
    file.buffer_start = file.file_start = 0x10FFFF;
    file.buffer_end = file.file_end = 0;
    w.hex_views().set_buffer_scroll(file, w.window.serial_numbers().serial_numbers.AP_auto_increase);
    QCOMPARE(w.bar()->minimum(), 0);
    QCOMPARE(w.bar()->maximum(), 0);
    QCOMPARE(w.view()->text(), top);
    QCOMPARE(control_text(w.window, "txt_length"), QStringLiteral("1"));
    // A range shorter than four rows: every position shows the range's first row.
    file.buffer_start = file.file_start = 0x105;
    file.buffer_end = file.file_end = 0x120;
    w.hex_views().set_buffer_scroll(file, w.window.serial_numbers().serial_numbers.AP_auto_increase);
    QCOMPARE(w.bar()->maximum(), 0);
    QCOMPARE(w.first_row(), QStringLiteral(" 000100   "));
}

// However the window's size changes, the view holds at once as many rows as its box, from
// the same first row; the caret, the focus and the download's progress stay as they were.
void TestHexViewWindow::the_rows_follow_the_box_at_every_size()
{
    ViewWindow w;
    QVERIFY(w.show());
    QVERIFY(choose_model(w.window, "QVX32K845JT"));
    w.load_ramp(0x2000);
    QTest::keyClick(w.view(), Qt::Key_PageDown);
    QCOMPARE(w.first_row(), QStringLiteral(" 000100   "));
    const auto rows = [&w] { return int(w.view()->text().count(QStringLiteral("\r\n"))) - 2; };
    QCOMPARE(rows(), 19);
    const int caret = top.size() + 13; // the first digit of byte 101
    w.view()->select(caret, 1);
    QWidget *pane = w.window.controls().control("textMsg");
    pane->setFocus();
    w.window.controls().set("labKbyte", -1, "Caption", QStringLiteral("8.500K"));

    for (const QSize &size : {QSize(1400, 1100), w.window.minimumSize(), QSize(1100, 800)}) {
        w.window.resize(size);
        const QByteArray at = QByteArray::number(size.width()) + " x "
                + QByteArray::number(size.height());
        QVERIFY2(rows() == hex_view_rows(px_to_twips(w.view()->height())), at);
        QVERIFY2(w.first_row() == QStringLiteral(" 000100   "), at);
        QVERIFY2(w.view()->sel_start() == caret && w.view()->sel_length() == 1, at);
        QVERIFY2(pane->hasFocus(), at);
        QCOMPARE(w.window.controls().get("labKbyte", -1, "Caption").toString(),
                 QStringLiteral("8.500K"));
    }
    w.window.resize(1400, 1100);
    QVERIFY(rows() > 50);
}

QTEST_MAIN(TestHexViewWindow)
#include "test_hex_view_window.moc"
