#include "platform/settings_store.h"

#include <QTemporaryDir>
#include <QtTest>

class TestSettingsStore : public QObject {
    Q_OBJECT
private slots:
    // Values survive a new store on the same folder, Chinese and blanks included; an absent
    // key gives the default; sections keep equal keys apart.
    void round_trip()
    {
        QTemporaryDir dir;
        {
            IniSettingsStore store(dir.path());
            QVERIFY(store.SaveSetting("Settings", "FilePath", " /tmp/固件 a.hex "));
            QVERIFY(store.SaveSetting("Auto_Increase", "Length", "4"));
            QVERIFY(store.SaveSetting("Data_Auto_Increase", "Length", "2"));
        }
        IniSettingsStore store(dir.path());
        QCOMPARE(store.GetSetting("Settings", "FilePath"), QString(" /tmp/固件 a.hex "));
        QCOMPARE(store.GetSetting("Auto_Increase", "Length"), QString("4"));
        QCOMPARE(store.GetSetting("Data_Auto_Increase", "Length"), QString("2"));
        QCOMPARE(store.GetSetting("Settings", "COM_port", "none"), QString("none"));
    }

    // A folder that cannot be written reports the failure instead of claiming a save.
    void unwritable_folder_reports_failure()
    {
        IniSettingsStore store("/proc/qvx-no-such-folder");
        QVERIFY(!store.SaveSetting("Settings", "FilePath", "x"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
