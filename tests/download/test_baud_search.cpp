/*
 * Drives the handshake's rate search against a boot-loader emulator told to refuse some rates,
 * then checks which rates were tried, in what order, and which rate was agreed. offered_rates
 * turns each recorded rate-test frame back into a nominal rate, so the expected lists can be
 * written as plain numbers.
 */
#include "emulators/boot_loader_commands.h"
#include "support/connection_fixture.h"

#include <QtTest>

namespace {

// The nominal rates of the rate tests the chip received, in order.
QList<int> offered_rates(const BootLoaderEmulator &chip, const BootLoaderProfile &profile)
{
    // A frame whose rate matches none of these is listed as 0, so an unexpected rate fails the
    // comparison instead of being skipped.
    static const int nominal[] = {115200, 57600, 38400, 28800, 19200, 14400, 12800, 11520, 9600};
    QList<int> rates;
    for (const RequestFrame &test : chip.request_frames(0x8F)) {
        // The rate is rebuilt from the frame's first two body bytes using the chip's profile.
        const double rate = offered_rate(profile, quint8(test.body[0]), quint8(test.body[1]));
        int named = 0;
        for (const int candidate : nominal)
            if (rates_match(rate, candidate))
                named = candidate;
        // If more than one nominal rate matches, the last one in the table (the slowest) is kept,
        // because each later match overwrites named.
        rates.append(named);
    }
    return rates;
}

} // namespace

// Each unanswered rate test waits its full second, so these cases take a while.
class TestBaudSearch : public QObject {
    Q_OBJECT
private slots:
    void refused_rates_data();
    void refused_rates();
};

void TestBaudSearch::refused_rates_data()
{
    QTest::addColumn<QList<int>>("refused");
    QTest::addColumn<QList<int>>("offered");
    QTest::addColumn<int>("negotiated"); // 0: the handshake fails

    // In every row, each refused rate is offered three times and then the next lower rate is
    // offered. The search stops after four refused rates (twelve tests), even though slower rates
    // remain.
    QTest::newRow("115200 refused: 57600") << QList<int>{115200}
                                           << QList<int>{115200, 115200, 115200, 57600} << 57600;
    QTest::newRow("three rates refused: the fourth pass answers")
            << QList<int>{115200, 57600, 38400}
            << QList<int>{115200, 115200, 115200, 57600, 57600, 57600, 38400, 38400, 38400, 28800}
            << 28800;
    QTest::newRow("four rates refused: failed though slower rates remain")
            << QList<int>{115200, 57600, 38400, 28800}
            << QList<int>{115200, 115200, 115200, 57600, 57600, 57600,
                          38400,  38400,  38400,  28800, 28800, 28800}
            << 0;
}

void TestBaudSearch::refused_rates()
{
    QFETCH(QList<int>, refused);
    QFETCH(QList<int>, offered);
    QFETCH(int, negotiated);
    FamilyProfile chip = profile_for(2);
    chip.profile.refused_rates = std::vector<int>(refused.begin(), refused.end());
    BootLoaderEmulator line(chip.profile);
    ConnectionFixture f(chip, line);

    // The sentinel -7 shows whether handshake writes newbaud; a failed search must leave it as it
    // was.
    qint32 newbaud = -7;
    const StageOutcome result = f.connection.handshake(newbaud, false);
    QCOMPARE(offered_rates(line, chip.profile), offered);
    if (negotiated == 0) {
        QCOMPARE(result, StageOutcome::failed);
        QCOMPARE(newbaud, -7);
        // A 0x8E frame is sent only after a rate is agreed: none on failure, exactly one on
        // success.
        QVERIFY(line.request_frames(0x8E).isEmpty());
        QVERIFY(f.pane.lines().last().startsWith(
                QStringLiteral("Handshake is failed. / 握手失败 (End: ")));
        QCOMPARE(f.beeper.count, 3);
        return;
    }
    QCOMPARE(result, StageOutcome::done);
    QCOMPARE(newbaud, negotiated);
    QCOMPARE(line.request_frames(0x8E).size(), 1);
    QVERIFY(rates_match(line.chip_state().baud, negotiated));
    // After success the port is reset to the agreed rate, with no parity, 8 data bits and 1 stop
    // bit.
    QCOMPARE(f.link.port_settings(), QStringLiteral("%1,n,8,1").arg(negotiated));
    QCOMPARE(f.beeper.count, 0);
}

QTEST_GUILESS_MAIN(TestBaudSearch)
#include "test_baud_search.moc"
