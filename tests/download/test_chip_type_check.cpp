/*
 * Tabulates check_MCU_type's verdict across revision letters. Each row selects a model of one
 * family, then fills the chip status with a letter, optionally the model the handshake found, and
 * a split ID. On a match nothing is shown and the loaded file stays. On a mismatch the test
 * expects three beeps, one pane line, a single OK prompt and the file marked as not loaded.
 */
#include "support/connection_fixture.h"

#include <QtTest>

class TestChipTypeCheck : public QObject {
    Q_OBJECT
private slots:
    void compares_by_revision_letter_data();
    void compares_by_revision_letter();
};

// The rows show a different rule per letter. A compares page sizes, and B compares model names (an
// HT selection accepts the Q9 form). C and D compare the ID code; E compares only the alternate
// code. F needs the series row and a large model, and G needs a family-6 selection. H and an empty
// letter compare nothing.
void TestChipTypeCheck::compares_by_revision_letter_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("chip_model"); // model_name the handshake found, "" for none
    QTest::addColumn<QString>("chip_ID");    // ID_hi followed by ID_lo
    QTest::addColumn<bool>("matches");

    QTest::newRow("A: family 0, 128-byte pages")
            << 0 << "QVX32K83JT" << "A" << "" << "" << true;
    QTest::newRow("A: the chip's own model has 512-byte pages")
            << 0 << "QVX32K83JT" << "A" << "QVX32K83JT+" << "F108" << false;
    QTest::newRow("B: found as Q9, HT selected")
            << 1 << "QVX32WN845HT" << "B" << "QVX32WN845Q9" << "56" << true;
    QTest::newRow("B: no model name, family 1") << 1 << "QVX32WN83HT" << "B" << "" << "" << true;
    QTest::newRow("B: another model of the family")
            << 1 << "QVX32WN83HT" << "B" << "QVX32WN81HT" << "54" << false;
    QTest::newRow("B: no model name, family 2")
            << 2 << "QVX32K83JT+" << "B" << "" << "" << false;
    QTest::newRow("C: the selected code") << 2 << "QVX32K83JT+" << "C" << "" << "F108" << true;
    QTest::newRow("C: another code") << 2 << "QVX32K83JT+" << "C" << "" << "F104" << false;
    QTest::newRow("D: the selected code") << 3 << "QVX49K1789" << "D" << "" << "F204" << true;
    QTest::newRow("D: a family-3 code with a family-2 model")
            << 2 << "QVX32K83JT+" << "D" << "" << "F108" << false;
    QTest::newRow("E: the alternate code") << 4 << "QVX49K8171" << "E" << "" << "F304" << true;
    QTest::newRow("E: the main code does not count")
            << 4 << "QVX49K8171" << "E" << "" << "E004" << false;
    // A chip that gave no identification is no model, also not one without an alternate code.
    QTest::newRow("E: no identification, the series row has no alternate code")
            << 4 << "49K/WN81xx Series" << "E" << "" << "" << false;
    QTest::newRow("F: a large model with the series row")
            << 4 << "49K/WN81xx Series" << "F" << "QVX49K8145HT" << "E070" << true;
    QTest::newRow("F: a smaller model of the series page")
            << 4 << "49K/WN81xx Series" << "F" << "QVX49K8147" << "E00A" << false;
    QTest::newRow("F: a single model selected instead of the series row")
            << 4 << "QVX49K8145" << "F" << "QVX49K8145" << "E010" << false;
    QTest::newRow("F: no model name") << 4 << "49K/WN81xx Series" << "F" << "" << "" << false;
    QTest::newRow("G: the selected code") << 6 << "QVX46G745" << "G" << "" << "F404" << true;
    QTest::newRow("G: family 4 selected") << 4 << "QVX49K8171" << "G" << "" << "F304" << false;
    QTest::newRow("H: nothing compared") << 2 << "QVX32K83JT+" << "H" << "" << "" << true;
    QTest::newRow("no letter: nothing compared") << 6 << "QVX46G745" << "" << "" << "" << true;
}

void TestChipTypeCheck::compares_by_revision_letter()
{
    QFETCH(int, family);
    QFETCH(QString, selected);
    QFETCH(QString, letter);
    QFETCH(QString, chip_model);
    QFETCH(QString, chip_ID);
    QFETCH(bool, matches);

    ConnectionFixture f(family, selected);
    f.chip_status.revision = letter;
    f.chip_status.model_name = chip_model;
    // The code is split after two characters: "F108" gives ID_hi "F1" and ID_lo "08", while "56"
    // gives ID_hi "56" and an empty ID_lo.
    f.chip_status.ID_hi = chip_ID.left(2);
    f.chip_status.ID_lo = chip_ID.mid(2);
    // The handshake looks the chip's own model up, which sets the catalogue's page size.
    if (!chip_model.isEmpty())
        QVERIFY(!f.catalogue.get_MCU_info_by_name(chip_model, f.chip_status.MCU).isEmpty());

    QCOMPARE(f.type_check.check_MCU_type(), matches);
    if (matches) {
        QCOMPARE(f.beeper.count, 0);
        QVERIFY(f.pane.content.isEmpty());
        QVERIFY(f.prompter.shown.isEmpty());
        QVERIFY(f.buffers.file_loaded);
        return;
    }
    QCOMPARE(f.beeper.count, 3);
    QCOMPARE(f.pane.lines(), QStringList{QStringLiteral("MCU Type is wrong. / MCU 型号错, 请重选")});
    QVERIFY(!f.buffers.file_loaded); // the model and the file have to be chosen again
    QCOMPARE(f.prompter.shown.size(), 1);
    QCOMPARE(f.prompter.shown[0].text,
             QStringLiteral("MCU Type is wrong, please select another MCU and open the file "
                            "again.\r\n         Chinese:MCU 型号错。请重选 MCU、重新打开文件。"));
    // The prompt offers only an OK button.
    QCOMPARE(f.prompter.shown[0].buttons, PromptButtons::Ok);
}

QTEST_GUILESS_MAIN(TestChipTypeCheck)
#include "test_chip_type_check.moc"
