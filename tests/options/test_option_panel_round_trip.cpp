#include "options/option_byte_engine.h"
#include "options/option_keys.h"
#include "options/option_layout.h"
#include "support/option_panel_window.h"

#include <QtTest>

namespace {

struct RoundTripWindow : OptionPanelWindow {
    OptionByteEngine engine{options.option_table, selected_MCU, window.chip_status};

    OptionControl control_of(const QString &key) const
    {
        const OptionLayout layout = option_layout(selected_MCU.family);
        const int row = options.option_table.find_row(layout.plane, key, 0, layout.row_count - 1);
        return options.option_table.row_control(row, layout.plane);
    }

    // The choice of every coded option row and the prescaler, as the controls show them.
    QStringList panel_state() const
    {
        QStringList state;
        for (const char *key : option_keys) {
            const OptionControl c = control_of(QString::fromLatin1(key));
            if (c.name == QLatin1String("comWDT_Prescalar"))
                state << QStringLiteral("prescaler ")
                        + const_cast<frmMain &>(window).controls().get(c.name, -1, "Text").toString();
            else if (!c.name.isEmpty())
                state << QString::fromLatin1(key) + QLatin1Char(' ')
                        + QString::number(chosen(c.name, c.index));
        }
        return state;
    }

    std::array<qint16, 17> option_bytes()
    {
        engine.calculate_option_bytes();
        return engine.OptionBytes[0];
    }
};

// The bits 2..0 of this byte hold the watchdog prescaler; -1 for families without one.
int prescaler_byte(int family)
{
    return family == 6 ? 4 : (family == 3 || family == 4) ? 3 : -1;
}

} // namespace

class TestOptionPanelRoundTrip : public QObject {
    Q_OBJECT
private slots:
    void panel_to_bytes_and_back_data();
    void panel_to_bytes_and_back();
};

void TestOptionPanelRoundTrip::panel_to_bytes_and_back_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<int>("AP_end");
    QTest::addColumn<QStringList>("choices"); // keys chosen over the initial panel
    QTest::addColumn<QString>("prescaler");   // "" keeps the initial one

    const QStringList watchdog = {"Unchangeable_WDT_YES", "Power_On_Run_WDT_YES",
                                  "Idle_Run_WDT_YES"};
    QTest::newRow("family 0 initial") << 0 << 0x1FFF << QStringList{} << "";
    QTest::newRow("family 0 double speed") << 0 << 0x1FFF << QStringList{"Double_speed_YES"} << "";
    QTest::newRow("family 2 initial") << 2 << 0x7FFF << QStringList{} << "";
    QTest::newRow("family 2 other choices")
        << 2 << 0x7FFF
        << QStringList{"Double_speed_YES", "Half_Gain_YES", "P10_P11_00_Download",
                       "AUX_RAM_Enable_NO", "Clear_EEPROM_FFH", "Reset_Close_WDT_NO"}
        << "";
    QTest::newRow("family 3 small chip initial") << 3 << 0x33FF << QStringList{} << "";
    QTest::newRow("family 3 other choices")
        << 3 << 0x3FFF
        << QStringList{"Interior_Oscillate", "P10_P11_00_Download", "Clear_EEPROM_00H",
                       "Clear_Unused_AP_YES"} + watchdog
        << "32";
    QTest::newRow("family 4 other choices")
        << 4 << 0x7FFF
        << QStringList{"P10_P11_00_Download", "Clear_Unused_AP_YES"} + watchdog << "2";
    QTest::newRow("family 6 initial") << 6 << 0x3FFF << QStringList{} << "";
    // Family 6's "erase to FF" leaves the bit of "leave as it is" set, so both decode as
    // chosen and that choice cannot come back on its own; the other two can.
    QTest::newRow("family 6 other choices")
        << 6 << 0x7FFF
        << QStringList{"Interior_Oscillate", "Half_Gain_YES", "P10_P11_00_Download",
                       "Clear_EEPROM_00H", "Clear_Unused_AP_YES", "LowU_Unwrite_NO",
                       "LowU_Reset_NO"} + watchdog
        << "8";
}

// The panel is set through its controls, its bytes computed, decoded as a chip would report
// them and put back into a freshly arranged panel: the same choices and the same bytes.
void TestOptionPanelRoundTrip::panel_to_bytes_and_back()
{
    QFETCH(int, family);
    QFETCH(int, AP_end);
    QFETCH(QStringList, choices);
    QFETCH(QString, prescaler);

    RoundTripWindow w;
    w.arrange(family, AP_end);
    for (const QString &key : choices) {
        const OptionControl c = w.control_of(key);
        w.set(c.name, c.index, "Value", true);
    }
    if (!prescaler.isEmpty())
        w.set("comWDT_Prescalar", -1, "Text", prescaler);
    const QStringList panel = w.panel_state();
    const std::array<qint16, 17> bytes = w.option_bytes();
    for (const QString &key : choices)
        QCOMPARE(w.engine.get_option_state(key), QStringLiteral("1"));

    std::copy(bytes.begin(), bytes.end(), w.window.chip_status.ChipOptionBytes.begin());
    w.engine.decode_chip_option_bytes();
    QCOMPARE(w.engine.chip_option_state, w.engine.option_state);

    w.arrange(family, AP_end);
    for (int i = 0; i < option_key_count; ++i)
        if (w.engine.chip_option_state[i] == QLatin1String("1")) {
            const OptionControl c = w.control_of(QString::fromLatin1(option_keys[i]));
            w.set(c.name, c.index, "Value", true);
        }
    if (prescaler_byte(family) >= 0)
        w.set("comWDT_Prescalar", -1, "Text",
              QString::number(2 << (w.window.chip_status.ChipOptionBytes[prescaler_byte(family)] & 7)));
    QCOMPARE(w.panel_state(), panel);
    QCOMPARE(w.option_bytes(), bytes);
}

QTEST_MAIN(TestOptionPanelRoundTrip)
#include "test_option_panel_round_trip.moc"
