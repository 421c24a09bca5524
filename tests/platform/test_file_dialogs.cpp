/*
 * Checks that name_filters turns a bar-separated string of alternating descriptions and
 * semicolon-separated patterns into one Qt name-filter entry per pair. In each entry every pattern
 * appears in its own spelling and then in the other cases. Each data row becomes one run of
 * name_filters_list_both_cases through QFETCH.
 */
#include "platform/file_dialogs.h"

#include <QtTest>

class TestFileDialogs : public QObject {
    Q_OBJECT
private slots:
    void name_filters_list_both_cases_data();
    void name_filters_list_both_cases();
};

void TestFileDialogs::name_filters_list_both_cases_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");

    // A pattern of *.* becomes plain *, and its entry gets no case copies.
    QTest::newRow("program files")
            << "(*.hex, *.bin)|*.hex;*.bin|(*.bin)|*.bin|All Files (*.*)|*.*"
            << QStringList{"(*.hex, *.bin) (*.hex *.HEX *.bin *.BIN)", "(*.bin) (*.bin *.BIN)",
                           "All Files (*.*) (*)"};
    // The blank after *.QVX in the description is dropped, and an upper-case pattern comes before
    // its lower-case copy.
    QTest::newRow("project files, upper case, blank in the description")
            << "*.QVX |*.QVX|All Files (*.*)|*.*"
            << QStringList{"*.QVX (*.QVX *.qvx)", "All Files (*.*) (*)"};
    QTest::newRow("mixed case pattern keeps its own spelling too")
            << "Rom|*.Rom" << QStringList{"Rom (*.Rom *.rom *.ROM)"};
    QTest::newRow("description without patterns is dropped")
            << "(*.bin)|*.bin|Dangling" << QStringList{"(*.bin) (*.bin *.BIN)"};
    QTest::newRow("empty") << "" << QStringList{};
}

void TestFileDialogs::name_filters_list_both_cases()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(name_filters(filter), expected);
}

QTEST_GUILESS_MAIN(TestFileDialogs)
#include "test_file_dialogs.moc"
