/*
 * Checks how timer profiles are saved to and loaded from INI text in code page 1251 with CR LF
 * line ends, both in the per-section form ([Timer_n] and [Row_n] with Index and Name) and in the
 * older flat keys inside [TimerSet]. Each test fills a TimerRig's table directly or through
 * LoadProfile, writes it with SaveProfile or SaveNoNameProfile, then compares exact bytes or reads
 * the file back with IniFile or a fresh rig. All tests of the object share one temporary folder,
 * so each uses its own file name. Damaged files are checked against size caps, and the last test
 * covers the program settings file read and written through a SettingsStore.
 */
#include "TimerRig.h"

#include "CodePage.h"
#include "FileBytes.h"
#include "HoraplexSettings.h"
#include "IniFile.h"
#include "SettingsStore.h"
#include "TimerProfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Profile text as the files users have hold it: code page 1251, CR LF.
QByteArray profileBytes(const QStringList& lines) {
    // Joins with CR LF and appends one more, so the last line is terminated too, then converts to
    // code page 1251; for example {"[A]", "x=1"} becomes "[A]\r\nx=1\r\n" before conversion.
    return ToWindows1251(lines.join(u"\r\n"_qs) + u"\r\n"_qs);
}

// The default [TimerSet] lines in the order they are written; tests append their own sections
// after them, and a byte comparison fails if either the order or a value changes.
const QStringList kTimerSetDefaults{
    u"[TimerSet]"_qs,     u"Name="_qs,           u"Interval=5 мин"_qs,    u"TimerDirection=1"_qs,
    u"Dependent=1"_qs,    u"AutoNextTimer=0"_qs, u"NextAnimalTimer=0"_qs, u"Sound=0"_qs,
    u"SoundFileName="_qs, u"CurRow=1"_qs,        u"CurCol=1"_qs,
};

} // namespace

class TestTimerProfiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before each test, so a temporary folder that could not be created fails every test at
    // once instead of producing confusing path errors.
    void init() { QVERIFY(m_dir.isValid()); }

    void savedBytesAndLoadedBack() {
        TimerRig rig;
        // A second table on the rig's clock, sound and question ports, kept apart from rig.table,
        // which later receives the load.
        TimerTable bare{TimerTablePorts{rig.clock, rig.sound, rig.questions}};
        // The three rows here are why exactly Row_1 to Row_3 are written in the expected bytes
        // below.
        bare.GrowTable(3, 5);
        bare.settings.SetProfileName(u"Опыт 1"_qs);
        bare.settings.CurRow = 2;
        bare.settings.CurCol = 5;
        bare.TimerName[2] = u"Укол  "_qs; // trailing blanks are not written
        bare.SetTimerInterval(2, u"5:00"_qs);
        bare.SetTimerInterval(5, u"10 мин"_qs);
        bare.RowName[1] = u"Крыса №1"_qs;
        QString path = m_dir.filePath(u"опыт"_qs);
        // SaveProfile takes the path by reference and adds the .tmr extension when it is missing,
        // as the next comparison shows.
        QVERIFY(SaveProfile(bare, path));
        QCOMPARE(path, m_dir.filePath(u"опыт.tmr"_qs));
        const QByteArray bytes = readAll(path);
        // Only columns with a title or an interval get a Timer section, numbered consecutively and
        // holding the column in Index; column 5 has an interval but no title, so its Name is
        // empty. Every row gets a Row section, and unnamed rows are saved under their numbers.
        QCOMPARE(
            bytes,
            profileBytes({
                u"[TimerSet]"_qs,     u"Name=Опыт 1"_qs,     u"Interval=5 мин"_qs,    u"TimerDirection=1"_qs,
                u"Dependent=1"_qs,    u"AutoNextTimer=0"_qs, u"NextAnimalTimer=0"_qs, u"Sound=0"_qs,
                u"SoundFileName="_qs, u"CurRow=2"_qs,        u"CurCol=5"_qs,          u"[Timer_1]"_qs,
                u"Index=2"_qs,        u"Name=Укол"_qs,       u"Time=5:00"_qs,         u"[Timer_2]"_qs,
                u"Index=5"_qs,        u"Name="_qs,           u"Time=10 мин"_qs,       u"[Row_1]"_qs,
                u"Index=1"_qs,        u"Name=Крыса №1"_qs,   u"[Row_2]"_qs,           u"Index=2"_qs,
                u"Name=2"_qs,         u"[Row_3]"_qs,         u"Index=3"_qs,           u"Name=3"_qs,
            }));
        // Checks the encoded bytes directly, so an encoder that was wrong on both sides of the
        // comparison above would still be caught.
        QVERIFY(bytes.contains("Name=\xD3\xEA\xEE\xEB\r\n")); // Укол
        QVERIFY(bytes.contains("Name=\xCA\xF0\xFB\xF1\xE0 \xB9"
                               "1\r\n")); // Крыса №1

        rig.table.SetTimerInterval(3, u"1:00"_qs); // replaced by the load
        rig.table.ToggleTimer(7, 7);               // a started timer stays
        LoadProfile(rig.table, path);
        // The loaded profile name is padded with blanks to 40 characters.
        QCOMPARE(rig.table.settings.ProfileName, u"Опыт 1"_qs.leftJustified(40));
        QCOMPARE(rig.table.TimerName[2], u"Укол"_qs);
        QCOMPARE(rig.table.TimerSeconds[2], 300.0f);
        QCOMPARE(rig.table.TimerIntervalText[5], u"10 мин"_qs);
        QCOMPARE(rig.table.TimerSeconds[5], 600.0f);
        // Columns without a saved section come back empty, including column 3, whose interval was
        // set before the load.
        for (int k : {1, 3, 4, 6})
            QVERIFY(rig.table.TimerName[k].isEmpty() && rig.table.TimerIntervalText[k].isEmpty());
        QCOMPARE(rig.table.TimerSeconds[3], 0.0f);
        QCOMPARE(rig.table.RowName[1], u"Крыса №1"_qs);
        // Rows past the three that were saved still carry their numbers as names.
        QCOMPARE(rig.table.RowName[50], u"50"_qs);
        QCOMPARE(rig.table.settings.CurCol, 5);
        // The table keeps 100 columns after loading a profile that only names columns 2 and 5.
        QCOMPARE(rig.table.Numcols, 100);
        // The timer started on cell 7, 7 before the load is still the only record.
        QCOMPARE(rig.table.recordCount(), 1);
        QCOMPARE(readAll(path), bytes); // a complete profile is read without writing
        // The caption is built from the file name without its extension.
        QCOMPARE(ProfileCaption(path), u"опыт  -  Horaplex"_qs);
    }

    void savingOverALargerProfileLeavesNoStaleSections() {
        const QString path = m_dir.filePath(u"big.tmr"_qs);
        // A larger profile: Timer_2 points at column 7, [Notes] is a section the loader does not
        // use, and a lower-case row section carries index 150.
        writeAll(path, profileBytes(kTimerSetDefaults + QStringList{
                                                            u"[Timer_1]"_qs,
                                                            u"Index=1"_qs,
                                                            u"Name=A"_qs,
                                                            u"[Timer_2]"_qs,
                                                            u"Index=7"_qs,
                                                            u"Name=B"_qs,
                                                            u"[Notes]"_qs,
                                                            u"Kept=yes"_qs,
                                                            u"[row_2]"_qs,
                                                            u"Index=150"_qs,
                                                            u"Name=X"_qs,
                                                        }));
        TimerRig rig;
        LoadProfile(rig.table, path);
        QCOMPARE(rig.table.TimerName[7], u"B"_qs);
        // Row index 150 leaves the table at 160 rows; timer index 150 in indexRules does the same
        // for columns.
        QCOMPARE(rig.table.Numrows, 160);
        rig.table.TimerName[7].clear(); // the user empties column 7 and saves over the file
        QString samePath = path;
        QVERIFY(SaveProfile(rig.table, samePath));
        const IniFile saved(path);
        // Column 7 now has neither title nor interval, so the save removes the stale Timer_2
        // section instead of leaving it to be read again, while the unknown Notes section is kept.
        QVERIFY(!saved.HasSection(u"Timer_2"_qs));
        QCOMPARE(saved.value(u"Notes"_qs, u"Kept"_qs), u"yes"_qs);
        // Counted regardless of case, so the old lower-case row_2 would push the count to 161 if
        // it had survived beside Row_2.
        QCOMPARE(saved.SectionNames().filter(u"Row_"_qs, Qt::CaseInsensitive).size(), 160);

        // A fresh rig makes sure the result comes from the file alone.
        TimerRig again;
        LoadProfile(again.table, path);
        QCOMPARE(again.table.TimerName[1], u"A"_qs);
        QVERIFY(again.table.TimerName[7].isEmpty());
    }

    void indexRules() {
        const QString path = m_dir.filePath(u"gaps.tmr"_qs);
        QStringList lines = kTimerSetDefaults;
        lines << u"[Timer_1]"_qs << u"Index=150"_qs << u"Name=Поздний"_qs;
        lines << u"[Timer_2]"_qs << u"Name=без номера"_qs; // ends the list of timers
        // Never read, because the missing Index in Timer_2 ends the reading of Timer sections.
        lines << u"[Timer_3]"_qs << u"Index=3"_qs << u"Name=не читается"_qs;
        // Row sections 1, 34 (32 missing numbers between) and 68 (33 missing): the last is not read.
        for (int n : {1, 34, 68})
            lines << u"[Row_%1]"_qs.arg(n) << u"Index=%1"_qs.arg(n) << u"Name=Ряд %1"_qs.arg(n);
        writeAll(path, profileBytes(lines));
        TimerRig rig;
        LoadProfile(rig.table, path);
        // Timer index 150 grows the columns to 160, and the name list holds four entries more than
        // the column count.
        QCOMPARE(rig.table.Numcols, 160);
        QCOMPARE(rig.table.TimerName.size(), qsizetype(164));
        QCOMPARE(rig.table.TimerName[150], u"Поздний"_qs);
        QVERIFY(rig.table.TimerName[3].isEmpty());
        QCOMPARE(rig.table.RowName[1], u"Ряд 1"_qs);
        QCOMPARE(rig.table.RowName[34], u"Ряд 34"_qs);
        // Row 68 keeps its number as its name because the gap after 34 is one missing number too
        // wide; the gap from 1 to 34 is still bridged.
        QCOMPARE(rig.table.RowName[68], u"68"_qs);
    }

    void olderFormat() {
        const QString path = m_dir.filePath(u"old.tmr"_qs);
        // In older profiles everything is a flat key in [TimerSet]: table sizes in Numrows and
        // Numcols, columns with two-digit suffixes, rows with three-digit ones, and wider numbers
        // such as 102 and 105 written in full.
        QStringList lines{u"[TimerSet]"_qs,           u"Name=Старый"_qs,       u"Interval=3 мин"_qs,
                          u"Numrows=105"_qs,          u"Numcols=102"_qs,       u"TimerName_01=Укол"_qs,
                          u"TimerTime_01=5:00"_qs,    u"TimerTime_102=1 ч"_qs, u"RowName_001=Мышь ё"_qs,
                          u"RowName_105=Последняя"_qs};
        writeAll(path, profileBytes(lines));
        TimerRig rig;
        LoadProfile(rig.table, path);
        // The Interval key becomes AnimalInterval in seconds: 3 мин is 180.
        QCOMPARE(rig.table.settings.AnimalInterval, 180.0f);
        QCOMPARE(rig.table.TimerName[1], u"Укол"_qs);
        QCOMPARE(rig.table.TimerSeconds[1], 300.0f);
        // Column 2 has no key, so it gets the default title built from its two-digit number.
        QCOMPARE(rig.table.TimerName[2], u"Таймер02"_qs);
        QVERIFY(rig.table.Numcols >= 102 && rig.table.Numrows >= 105); // grown first
        // 1 ч is one hour, 3600 seconds, in column 102, which exists only because Numcols was
        // applied before the keys were read.
        QCOMPARE(rig.table.TimerSeconds[102], 3600.0f);
        QCOMPARE(rig.table.RowName[1], u"Мышь ё"_qs);
        QCOMPARE(rig.table.RowName[105], u"Последняя"_qs);
    }

    void aMissingProfileIsCreatedWithDefaults() {
        // The Timers subfolder does not exist yet; the load must create it along with the file for
        // the byte comparison below to succeed.
        const QString path = m_dir.filePath(u"Timers/new.tmr"_qs);
        TimerRig rig;
        rig.table.TimerName[9] = u"прежний"_qs;
        LoadProfile(rig.table, path);
        // Loading resets the table before filling it, so a title from before does not survive.
        QVERIFY(rig.table.TimerName[9].isEmpty());
        QCOMPARE(rig.table.TimerName[4], u"Таймер04"_qs);
        QStringList expected = kTimerSetDefaults;
        // A new profile is written in the older flat form: four columns with default titles and
        // empty times, and 100 rows named by their numbers under three-digit key suffixes.
        expected << u"Numrows=100"_qs << u"Numcols=4"_qs;
        for (int k = 1; k <= 4; ++k)
            expected << u"TimerName_0%1=Таймер0%1"_qs.arg(k) << u"TimerTime_0%1="_qs.arg(k);
        for (int r = 1; r <= 100; ++r)
            expected << u"RowName_%1=%2"_qs.arg(r, 3, 10, QLatin1Char('0')).arg(r);
        QCOMPARE(readAll(path), profileBytes(expected));

        // Its first save adds the current sections; from then on they are read.
        QString samePath = path;
        rig.table.TimerName[4] = u"Тест"_qs;
        QVERIFY(SaveProfile(rig.table, samePath));
        TimerRig again;
        LoadProfile(again.table, path);
        QCOMPARE(again.table.TimerName[4], u"Тест"_qs);
        // After the save the Row sections exist, so the next load reads the current form instead
        // of the older keys.
        QVERIFY(IniFile(path).HasSection(u"Row_100"_qs));
    }

    // The user only names rows (no column has a title or interval) in a profile that was created with
    // the older keys: the names come back as saved.
    void rowNamesWithoutTitledColumnsReadBack() {
        const QString path = m_dir.filePath(u"rows only.tmr"_qs);
        TimerRig rig;
        LoadProfile(rig.table, path); // creates it with the older keys, titles "Таймер01" … included
        for (int k = 1; k <= 4; ++k)
            rig.table.TimerName[k].clear();
        rig.table.RowName[1] = u"Крыса 5"_qs;
        QString samePath = path;
        QVERIFY(SaveProfile(rig.table, samePath));
        TimerRig reopened;
        LoadProfile(reopened.table, path);
        QCOMPARE(reopened.table.RowName[1], u"Крыса 5"_qs);
        QVERIFY(reopened.table.TimerName[1].isEmpty());
    }

    void closingTheWindowSavesTheNoNameProfile() {
        TimerRig rig;
        rig.table.TimerName[1] = u"Укол"_qs;
        // A timers folder that does not exist yet; the save must create it.
        const QString timers = m_dir.filePath(u"deleted/Timers"_qs);
        QString error;
        // Returns the path actually written and leaves the error text empty on success.
        const QString path = SaveNoNameProfile(rig.table, timers, m_dir.path(), BuiltInText, &error);
        QCOMPARE(path, timers + u"/Без имени.tmr"_qs);
        QVERIFY(error.isEmpty());
        TimerRig reopened;
        LoadProfile(reopened.table, path);
        QCOMPARE(reopened.table.TimerName[1], u"Укол"_qs);
        // No timer folder: the program folder takes the profile.
        QCOMPARE(SaveNoNameProfile(rig.table, QString(), m_dir.path(), BuiltInText, &error),
                 m_dir.filePath(u"Без имени.tmr"_qs));
        QVERIFY(error.isEmpty());
    }

    // A profile that cannot be written says so, with the system's reason; a folder stands in its place
    // here, which no rights make writable.
    void aProfileThatCannotBeWrittenSaysWhy() {
        TimerRig rig;
        QString path = m_dir.filePath(u"blocked.tmr"_qs);
        // A folder at the profile's own path makes the file impossible to open for writing.
        QVERIFY(QDir().mkpath(path));
        QString error;
        // SaveProfile reports the failure by returning false and filling the error text.
        QVERIFY(!SaveProfile(rig.table, path, &error));
        QVERIFY(!error.isEmpty());
        const QString timers = m_dir.filePath(u"ro/Timers"_qs);
        // The same obstacle for the no-name profile; only the error text is checked, not the
        // returned path.
        QVERIFY(QDir().mkpath(timers + u"/Без имени.tmr"_qs));
        error.clear();
        SaveNoNameProfile(rig.table, timers, m_dir.path(), BuiltInText, &error);
        QVERIFY(!error.isEmpty());
    }

    void damagedProfilesNeitherCrashNorClaimMemory_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Fills 4096 bytes from a fixed formula, so the input is not profile text but is the same
        // on every run.
        QByteArray binary(4096, '\0');
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char((i * 131 + 7) % 256);
        QTest::newRow("binary") << binary;
        QTest::newRow("truncated") << QByteArray("[TimerSet]\r\nName=abc\r\n[Timer_1]\r\nInd");
        // The first index is far past any cap; the second section must still be read, as checked
        // at the end of the test.
        QTest::newRow("huge timer index") << QByteArray("[Timer_1]\r\nIndex=2000000000\r\nName=x\r\n"
                                                        "[Timer_2]\r\nIndex=3\r\nName=y\r\n");
        QTest::newRow("huge row index") << QByteArray("[Timer_1]\r\nIndex=1\r\n[Row_1]\r\nIndex=1e12\r\n");
        QTest::newRow("huge older counts")
            << QByteArray("[TimerSet]\r\nNumrows=2000000000\r\nNumcols=-5\r\nRowName_001=a\r\n");
        QTest::newRow("huge selected cell")
            << QByteArray("[TimerSet]\r\nCurRow=2147483647\r\nCurCol=1000000\r\n[Timer_1]\r\nIndex=1\r\n");
        QTest::newRow("duplicate sections")
            << QByteArray("[Timer_1]\r\nIndex=2\r\nName=first\r\n[TIMER_1]\r\nIndex=4\r\nName=second\r\n");
        QTest::newRow("100 KB lines")
            << ("[Timer_1]\r\nIndex=1\r\nName=" + QByteArray(100 * 1024, 'N') +
                "\r\nTime=" + QByteArray(100 * 1024, '9') + "\r\n" + QByteArray(100 * 1024, '[') + "\r\n");
    }
    void damagedProfilesNeitherCrashNorClaimMemory() {
        QFETCH(QByteArray, bytes);
        const QString path = m_dir.filePath(u"bad.tmr"_qs);
        writeAll(path, bytes);
        TimerRig rig;
        LoadProfile(rig.table, path);
        // Whatever sizes the file claims, both counts stay within kMaxProfileTableSize plus a
        // margin of 10.
        QVERIFY(rig.table.Numcols <= kMaxProfileTableSize + 10);
        QVERIFY(rig.table.Numrows <= kMaxProfileTableSize + 10);
        // The window grows the table to the selected cell when it opens.
        QVERIFY(rig.table.settings.CurRow <= kMaxProfileTableSize);
        QVERIFY(rig.table.settings.CurCol <= kMaxProfileTableSize);
        // The name list keeps its four extra entries over the column count even after the sizes
        // are capped.
        QVERIFY(rig.table.TimerName.size() == rig.table.Numcols + 4);
        for (const QString& name : rig.table.TimerName)
            QVERIFY(name.size() <= IniFile::kMaxValueLength);
        if (QTest::currentDataTag() == QLatin1String("huge timer index"))
            QCOMPARE(rig.table.TimerName[3], u"y"_qs); // skipped, not the end of the list
        if (QTest::currentDataTag() == QLatin1String("duplicate sections"))
            QCOMPARE(rig.table.TimerName[2], u"first"_qs);
    }

    // The shipped profiles (code page 1251, CR LF) load with their Russian titles and create nothing.
    void sampleProfiles_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("firstTitle");
        QTest::addColumn<float>("firstSeconds");
        QTest::newRow("injection") << u"Инъекция и тест.tmr"_qs << u"Инъекция"_qs << 1800.0f;
        QTest::newRow("battery") << u"Батарея тестов.tmr"_qs << u"Привыкание"_qs << 600.0f;
    }
    void sampleProfiles() {
        QFETCH(QString, file);
        QFETCH(QString, firstTitle);
        QFETCH(float, firstSeconds);
        const QString path = m_dir.filePath(file);
        // The sample folder comes from a macro defined at build time; the test works on a copy so
        // the shipped file stays untouched.
        QVERIFY(QFile::copy(QStringLiteral(KESTREL_SAMPLE_PROFILES "/") + file, path));
        const QByteArray shipped = readAll(path);
        TimerRig rig;
        LoadProfile(rig.table, path);
        QCOMPARE(rig.table.TimerName[1], firstTitle);
        QCOMPARE(rig.table.TimerSeconds[1], firstSeconds);
        // The first row's name is something other than its number, which shows the file's row
        // names were read.
        QVERIFY(rig.table.RowName[1] != u"1"_qs);
        // Loading a complete shipped profile writes nothing, so its bytes are unchanged.
        QCOMPARE(readAll(path), shipped);
    }

    void horaplexSettings() {
        // Config, documents and program folders all lie under the temporary folder; the other two
        // members are default-constructed.
        SettingsStore store{
            {m_dir.filePath(u"config"_qs), m_dir.filePath(u"docs"_qs), m_dir.filePath(u"prog"_qs)}, {}, {}};
        PrepareUserFolders(store.settings, store.folders); // as the program's start-up leaves them
        // With no settings file yet, reading writes one with defaults, as the byte comparison
        // below shows.
        const HoraplexSettings first = ReadHoraplexSettings(store, BuiltInText);
        const QString timers = m_dir.filePath(u"docs/Kestrelog/Timers"_qs);
        // The timer folder defaults to Timers under the documents folder, and the profile to the
        // no-name file inside it.
        QCOMPARE(first.TimerPath, timers);
        QCOMPARE(first.ProfileFileName, timers + u"/Без имени.tmr"_qs);
        QCOMPARE(first.Scale, 1);
        const QString file = m_dir.filePath(u"config/Kestrelog/Horaplex.INI"_qs);
        // The key order and the blank before = in ProfileFileName are part of the written file.
        QCOMPARE(readAll(file), profileBytes({
                                    u"[Horaplex]"_qs,
                                    u"HoraplexWindowLeft=1000"_qs,
                                    u"HoraplexWindowTop=1000"_qs,
                                    u"HoraplexWindowState=0"_qs,
                                    u"HoraplexWindowHeight=8000"_qs,
                                    u"HoraplexWindowWidth=12000"_qs,
                                    u"HoraplexNoHelp=0"_qs,
                                    u"ProfileFileName ="_qs + timers + u"/Без имени.tmr"_qs,
                                    u"Scale=1"_qs,
                                    u"TimerPath="_qs + timers,
                                }));

        HoraplexSettings changed = first;
        changed.HoraplexWindowLeft = 1234.5f;
        changed.HoraplexNoHelp = 1;
        changed.ProfileFileName = timers + u"/опыт.tmr"_qs;
        // Writing updates store.settings as well as the file.
        QVERIFY(WriteHoraplexSettings(store, changed));
        // The closing's values reach the program's exit, not only those of the opening.
        QCOMPARE(store.settings.HoraplexWindowLeft, 1234.5f);
        QCOMPARE(int(store.settings.HoraplexNoHelp), 1);
        // Resets one value in the store so that the next read must restore it from the file.
        store.settings.HoraplexNoHelp = 0;
        const HoraplexSettings read = ReadHoraplexSettings(store, BuiltInText);
        QCOMPARE(read.HoraplexWindowLeft, 1234.5f);
        QCOMPARE(read.ProfileFileName, changed.ProfileFileName);
        QCOMPARE(store.settings.HoraplexWindowLeft, 1234.5f); // Horaplex.INI wins for the program's exit
        QCOMPARE(int(store.settings.HoraplexNoHelp), 1);
        const QByteArray bytes = readAll(file);
        QCOMPARE(bytes.count("ProfileFileName ="), 1); // the key with its space is found, not added again
        // The float is written as 1234.5, without padding zeros.
        QVERIFY(bytes.contains("HoraplexWindowLeft=1234.5\r\n"));
    }

private:
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestTimerProfiles)
#include "tst_timer_profiles.moc"
