#include "platform/settings_store.h"

#include <QFile>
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

    // A folder that cannot be written reports the failure instead of claiming a save; in a
    // batch the failure shows at its end.
    void unwritable_folder_reports_failure()
    {
        IniSettingsStore store("/proc/qvx-no-such-folder");
        QVERIFY(!store.SaveSetting("Settings", "FilePath", "x"));
        store.begin_batch();
        store.SaveSetting("Settings", "FilePath", "y");
        QVERIFY(!store.end_batch());
    }

    // The saves of a batch reach the file together when the outermost batch ends; a save
    // outside a batch reaches it at once.
    void a_batch_writes_the_file_once()
    {
        QTemporaryDir dir;
        IniSettingsStore store(dir.path());
        const auto file_text = [&store] {
            QFile file(store.file_name());
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        QVERIFY(store.SaveSetting("Settings", "Write_OK_Count", "7"));
        QVERIFY(file_text().contains("Write_OK_Count=7"));
        {
            const SettingsBatch outer(store);
            store.SaveSetting("Settings", "COM_port", "/dev/ttyUSB0");
            {
                const SettingsBatch inner(store);
                store.SaveSetting("Auto_Increase", "Length", "4");
            }
            store.SaveSetting("Settings", "Write_OK_Count", "8");
            QVERIFY(!file_text().contains("COM_port"));
            QVERIFY(!file_text().contains("Length"));
            QCOMPARE(store.GetSetting("Settings", "COM_port"), QString("/dev/ttyUSB0"));
        }
        const QString written = file_text();
        QVERIFY(written.contains("COM_port=/dev/ttyUSB0"));
        QVERIFY(written.contains("Length=4"));
        QVERIFY(written.contains("Write_OK_Count=8"));
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
