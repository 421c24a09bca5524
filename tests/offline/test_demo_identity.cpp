/*
 * Checks two parts of the device identification with table-driven rows. The first part looks up a
 * reported model code, giving a model name, and matches the code against the selected model's ID.
 * The second part decodes a B5 answer frame into a model code and an option byte, or refuses it.
 */
#include "offline/demo_identity.h"
#include "offline/demo_model_codes.h"
#include "support/bytes_of_hex.h"

#include <QtTest>

class TestDemoIdentity : public QObject {
    Q_OBJECT
private slots:
    void model_check_data();
    void model_check();
    void B5_answer_data();
    void B5_answer();
};

void TestDemoIdentity::model_check_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("selected_ID");
    QTest::addColumn<QString>("model_name");
    QTest::addColumn<bool>("matches");

    // The same code can pass or fail depending on the selected ID: 4001 matches F001 but not F002,
    // and 0516 matches F110 but not F108.
    QTest::newRow("4001 with F001") << "4001" << "F001" << "QVX32K84JK" << true;
    QTest::newRow("4001 with F002: MCU Type is wrong") << "4001" << "F002" << "QVX32K84JK"
                                                       << false;
    QTest::newRow("0001 with F001") << "0001" << "F001" << "QVX32WN84JK" << true;
    QTest::newRow("0006 with F110") << "0006" << "F110" << "QVX32WN845JT+" << true;
    QTest::newRow("4004: series F1, size 04") << "4004" << "F104" << "QVX32K81JT+" << true;
    QTest::newRow("0058 with F108") << "0058" << "F108" << "QVX32K/WN83JT+" << true;
    QTest::newRow("0516 with F110") << "0516" << "F110" << "QVX32K/WN845JT+" << true;
    QTest::newRow("0516 with F108") << "0516" << "F108" << "QVX32K/WN845JT+" << false;
    // A code missing from the table gives an empty model name and never matches, whatever ID is
    // selected, even an empty one.
    QTest::newRow("unknown code") << "4007" << "F001" << "" << false;
    QTest::newRow("unknown code, a model without identification") << "1234" << "" << ""
                                                                   << false;
    // Lookup is by exact text, so the lower-case 051a is not found.
    QTest::newRow("codes are upper-case texts") << "051a" << "F110" << "" << false;
}

void TestDemoIdentity::model_check()
{
    QFETCH(QString, code);
    QFETCH(QString, selected_ID);
    QFETCH(QString, model_name);
    QFETCH(bool, matches);
    QCOMPARE(DEMO_model_code(code).model_name, model_name);
    QCOMPARE(demo_model_matches(code, selected_ID), matches);
}

void TestDemoIdentity::B5_answer_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("model_code");
    QTest::addColumn<int>("option_byte");

    // In accepted frames the length in bytes 2–3 equals the frame size, and bytes 6–7 become the
    // four-digit code: 40 01 gives "4001", and 00 51 gives "0051" with its leading zeros. Byte 8
    // is the option byte.
    QTest::newRow("12 bytes") << bytes_of_hex("5A A5 00 0C B5 01 40 01 E3 03 2C 16") << true << "4001"
                              << 0xE3;
    QTest::newRow("leading zeros, longer answer")
            << bytes_of_hex("5A A5 00 0D B5 01 05 16 0A 77 02 06 16") << true << "0516" << 0x0A;
    // Bytes beyond the declared length are ignored, so the trailing 5A A5 does not stop this
    // 12-byte frame from decoding.
    QTest::newRow("bytes after the frame are not its own")
            << bytes_of_hex("5A A5 00 0C B5 01 00 51 7F 02 7E 16 5A A5") << true << "0051" << 0x7F;
    // An 11-byte frame has no room for an option byte before its sum, so it is refused even though
    // its declared length matches.
    QTest::newRow("11 bytes: byte 8 would be its sum")
            << bytes_of_hex("5A A5 00 0B B5 01 40 01 02 00 16") << false << "" << 0;
    QTest::newRow("a short frame followed by other bytes")
            << bytes_of_hex("5A A5 00 0B B5 01 40 01 02 00 16 5A A5") << false << "" << 0;
    // The length says 13 but only 12 bytes arrived, so the frame is refused.
    QTest::newRow("not all there") << bytes_of_hex("5A A5 00 0D B5 01 40 01 E3 03 2C 16") << false << ""
                                   << 0;
    QTest::newRow("nothing") << QByteArray() << false << "" << 0;
}

void TestDemoIdentity::B5_answer()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, accepted);
    QFETCH(QString, model_code);
    QFETCH(int, option_byte);
    const std::optional<DemoIdentity> identity = decode_B5_answer(frame);
    QCOMPARE(identity.has_value(), accepted);
    // Fields are compared only when the frame was accepted.
    if (identity) {
        QCOMPARE(identity->model_code, model_code);
        QCOMPARE(int(identity->option_byte), option_byte);
    }
}

QTEST_GUILESS_MAIN(TestDemoIdentity)
#include "test_demo_identity.moc"
