/*
 * Tests time parsing with ConvertInt, the checks IntervalList makes when an interval is added,
 * named interval sets kept in an IniFile, and TabulorSettings read from and written to a config
 * folder. Sets live in numbered "ProfileNN" sections with keys such as "IntNN_name" and
 * "IntNN_end". The tests show that saving under an existing name reuses that name's section, and
 * that deleting a set frees its section for the next new name. Every INI file is written under the
 * QTemporaryDir held by the test object.
 */
#include "IniFile.h"
#include "IntervalSets.h"
#include "Intervals.h"
#include "TabulorSettings.h"
#include "TabulorTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestTabulorIntervals : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Three touching one-minute intervals built through AddInterval, so their labels and bounds
    // come from the list itself.
    QList<Interval> threeMinutes() const {
        IntervalList list;
        list.AddInterval(QStringLiteral("0"), QStringLiteral("1:00"));
        list.AddInterval(QStringLiteral("1:00"), QStringLiteral("2:00"));
        list.AddInterval(QStringLiteral("2:00"), QStringLiteral("3:00"));
        return list.intervals();
    }

private Q_SLOTS:
    // Parts are joined as hours, minutes and seconds: "1:02:03" is 3600 + 120 + 3 = 3723. Digits
    // after the point count hundredths, so "12.5" gives 12.05. Empty or non-numeric text gives 0,
    // not a refusal.
    void convertInt_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("seconds");
        QTest::newRow("seconds") << "90" << 90.0f;
        QTest::newRow("minutes") << "1:30" << 90.0f;
        QTest::newRow("hours") << "1:02:03" << 3723.0f;
        QTest::newRow("hundredths") << "12.50" << 12.5f;
        QTest::newRow("one digit counts hundredths") << "12.5" << 12.05f;
        QTest::newRow("minutes and hundredths") << "1:30.25" << 90.25f;
        QTest::newRow("empty") << "" << 0.0f;
        QTest::newRow("not a number") << "abc" << 0.0f;
        // 546 minutes is 32760 s. The 547 refused below would be 32820, above 32767. Hours are not
        // held to that bound, as the 36000 for "10:00:00" shows.
        QTest::newRow("most minutes") << "546:00" << 32760.0f;
        // Each part is read as a number and rounded to even: 3.5 becomes 4 and 2.5 becomes 2, so 4
        // × 60 + 2 = 242.
        QTest::newRow("parts rounded to even") << "35e-1:25e-1" << 242.0f;
        // The point ends the parsing, so ":0" after "2.5" is ignored and the result is 2.05.
        QTest::newRow("point ends the parts") << "2.5:0" << 2.05f;
        QTest::newRow("fourth part ignored") << "1:2:3:4" << 3723.0f;
        QTest::newRow("hours beyond 16-bit products") << "10:00:00" << 36000.0f;
    }
    void convertInt() {
        QFETCH(QString, text);
        QFETCH(float, seconds);
        // Comparing optionals makes a refusal (no value) fail, instead of passing as 0.
        QCOMPARE(ConvertInt(text), std::optional<float>(seconds));
    }

    // 40000 and -32769 fall outside the signed 16-bit range and give no value; 32767 is the
    // largest accepted.
    void convertIntRefusesPartsBeyond16Bits() {
        QVERIFY(!ConvertInt(u"547:00"));
        QVERIFY(!ConvertInt(u"40000"));
        QVERIFY(!ConvertInt(u"-32769"));
        QCOMPARE(ConvertInt(u"32767"), std::optional<float>(32767));
    }

    // An end of 0 is refused, and equal bounds ("60" and "1:00") are refused. "2:00" to "1:00" is
    // swapped into a "1:00 - 2:00" interval beginning at 60. Overlaps, exact duplicates, contained
    // intervals and swapped overlapping ones are refused, so the list keeps two intervals until
    // FullTimeOn empties it and switches to the whole recording.
    void addIntervalChecks() {
        IntervalList list;
        AddIntervalResult r = list.AddInterval(QStringLiteral("1:00"), QStringLiteral("0"));
        QCOMPARE(r.refusal, QStringLiteral("Окончание интервала должно быть больше 0."));
        r = list.AddInterval(QStringLiteral("60"), QStringLiteral("1:00"));
        QCOMPARE(r.refusal, QStringLiteral("Начало и окончание интервала должны отличаться."));
        r = list.AddInterval(QStringLiteral("2:00"), QStringLiteral("1:00"));
        QVERIFY(r.added);
        QCOMPARE(list.intervals().last().label, QStringLiteral("1:00 - 2:00"));
        QCOMPARE(list.intervals().last().begin, 60.0f);
        QCOMPARE(r.beginText, QStringLiteral("2:00"));
        QCOMPARE(r.endText, QStringLiteral("2:00"));
        r = list.AddInterval(QStringLiteral("0"), QStringLiteral("1:00"));
        QVERIFY(r.added); // touching is allowed
        for (const auto& [b, e] :
             QList<QPair<QString, QString>>{{"30", "90"}, {"0", "60"}, {"70", "80"}, {"150", "90"}}) {
            r = list.AddInterval(b, e);
            QCOMPARE(r.refusal,
                     QStringLiteral("Новый интервал не может пересекаться с другими интервалами."));
        }
        QCOMPARE(r.beginText, QStringLiteral("90")); // refused, yet swapped
        // 600 minutes exceeds the 546 that ConvertInt accepts, so the refusal is about the time
        // text, not about overlap.
        r = list.AddInterval(QStringLiteral("600:00"), QStringLiteral("700:00"));
        QVERIFY(!r.added);
        QVERIFY(r.refusal.startsWith(QStringLiteral("Время интервала")));
        QCOMPARE(list.intervals().size(), 2);
        list.FullTimeOn();
        QVERIFY(list.wholeRecording());
        QVERIFY(list.intervals().isEmpty());
    }

    void aSetThatCannotBeWrittenSaysSo() {
        // A folder where the file should be: the one write of the whole set fails, and the page hears so.
        const QString path = m_dir.filePath(QStringLiteral("blocked.INI"));
        // A directory at the INI path makes the write fail, and the outcome carries the shared
        // cannot-write text.
        QVERIFY(QDir().mkpath(path));
        IniFile file(path);
        const SaveSetOutcome outcome = SaveNamedIntervalSet(file, QStringLiteral("Test"), threeMinutes());
        QVERIFY(!outcome.saved);
        QCOMPARE(outcome.refusal, TabulorTexts::CantWriteFile.toString());
    }

    // "Test" is saved with five intervals and saved again with three. Its section, Profile01, then
    // holds three, so the second save replaced the first in the same section.
    void savedSets() {
        IniFile file(m_dir.filePath(QStringLiteral("sets.INI")));
        QList<Interval> five = threeMinutes();
        five.append({180, 240, QStringLiteral("3:00 - 4:00")});
        five.append({240, 300, QStringLiteral("4:00 - 5:00")});
        QVERIFY(SaveNamedIntervalSet(file, QStringLiteral("Test"), five).saved);
        QVERIFY(SaveNamedIntervalSet(file, QStringLiteral("Other"), threeMinutes()).saved);
        QVERIFY(SaveNamedIntervalSet(file, QStringLiteral("Test"), threeMinutes()).saved);
        QCOMPARE(file.value(QStringLiteral("Profile01"), QStringLiteral("Int02_name")),
                 QStringLiteral("1:00 - 2:00"));
        QCOMPARE(file.value(QStringLiteral("Profile01"), QStringLiteral("Int02_end")), QStringLiteral("120"));
        const QList<Interval> loaded = LoadIntervalSet(file, 1);
        QCOMPARE(loaded.size(), 3);
        QCOMPARE(loaded[2].begin, 120.0f);
        QCOMPARE(loaded[2].label, QStringLiteral("2:00 - 3:00"));

        // Deleting section 1 leaves only "Other" in section 2. The next new name, "New", takes
        // section 1 back and lists before "Other".
        DeleteIntervalSet(file, 1);
        QCOMPARE(ListIntervalSets(file).size(), 1);
        QCOMPARE(ListIntervalSets(file)[0].section, 2);
        QVERIFY(
            SaveNamedIntervalSet(file, QStringLiteral("New"), {{12.05f, 60, QStringLiteral("12.5 - 1:00")}})
                .saved);
        QCOMPARE(ListIntervalSets(file)[0].name, QStringLiteral("New"));
        QCOMPARE(ListIntervalSets(file)[1].name, QStringLiteral("Other"));
        // 12.05 must survive the round trip through the file unchanged.
        QCOMPARE(LoadIntervalSet(file, 1)[0].begin, 12.05f);

        // An empty name is refused, whatever the intervals.
        QCOMPARE(SaveNamedIntervalSet(file, QString(), {}).refusal,
                 QStringLiteral("Введите имя нового набора интервалов."));
    }

    // After 99 names a hundredth is refused with a message and set 99 stays intact. An existing
    // name still saves into its own section, here leaving set 5 empty.
    void allSectionsInUse() {
        IniFile file(m_dir.filePath(QStringLiteral("full.INI")));
        for (int n = 1; n <= 99; ++n)
            QVERIFY(SaveNamedIntervalSet(file, QStringLiteral("set %1").arg(n), threeMinutes()).saved);
        const SaveSetOutcome outcome = SaveNamedIntervalSet(file, QStringLiteral("one more"), {});
        QVERIFY(!outcome.saved);
        QVERIFY(!outcome.refusal.isEmpty());
        QCOMPARE(LoadIntervalSet(file, 99).size(), 3);
        QVERIFY(SaveNamedIntervalSet(file, QStringLiteral("set 5"), {}).saved); // its own section
        QCOMPARE(LoadIntervalSet(file, 5).size(), 0);
    }

    // Defaults come first: fullTime 1 and tableType 0, and KL_Tables.INI is created with
    // FilePreview set to 1.
    void settings() {
        const QString folder = m_dir.filePath(QStringLiteral("config/Kestrelog/"));
        TabulorSettings defaults = LoadTabulorSettings(folder);
        QCOMPARE(defaults.fullTime, 1);
        QCOMPARE(defaults.tableType, 0);
        IniFile tables(folder + QStringLiteral("KL_Tables.INI"));
        QCOMPARE(tables.value(QStringLiteral("Common"), QStringLiteral("FilePreview")), QStringLiteral("1"));

        // TableType 7, FullTime -1 and OutParam 9 are written by hand; the load below returns 1, 1
        // and 0 for them.
        tables.setValue(QStringLiteral("Common"), QStringLiteral("TableType"), QStringLiteral("7"));
        tables.setValue(QStringLiteral("Common"), QStringLiteral("FullTime"), QStringLiteral("-1"));
        tables.setValue(QStringLiteral("Common"), QStringLiteral("OutParam"), QStringLiteral("9"));
        tables.setValue(QStringLiteral("Common"), QStringLiteral("LastPath"), QStringLiteral("/old"));
        // The results path and key path come from Kestrelog.INI; its results path, written under
        // lower-case section and key names, wins over the LastPath in KL_Tables.INI.
        IniFile kestrelog(folder + QStringLiteral("Kestrelog.INI"));
        kestrelog.setValue(QStringLiteral("common"), QStringLiteral("resultspath"),
                           QStringLiteral("/data/results"));
        kestrelog.setValue(QStringLiteral("Common"), QStringLiteral("KeyPath"), QStringLiteral("/data/keys"));
        // The bytes are captured before loading, so the check below proves that loading never
        // rewrote Kestrelog.INI.
        const QByteArray kestrelogBytes = [&] {
            QFile f(kestrelog.path());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        TabulorSettings settings = LoadTabulorSettings(folder);
        QCOMPARE(settings.tableType, 1);
        QCOMPARE(settings.fullTime, 1);
        QCOMPARE(settings.outParam, 0);
        QCOMPARE(settings.keyPath, QStringLiteral("/data/keys"));
        QCOMPARE(settings.lastPath, QStringLiteral("/data/results"));
        QFile f(kestrelog.path());
        f.open(QIODevice::ReadOnly);
        QCOMPARE(f.readAll(), kestrelogBytes); // never written

        settings.outParam = 3;
        settings.fullTime = 0;
        // Saving writes OutParam and LastPath to KL_Tables.INI, but leaves LastGraphPath unset.
        SaveTabulorSettings(folder, settings);
        QCOMPARE(tables.value(QStringLiteral("Common"), QStringLiteral("OutParam")), QStringLiteral("3"));
        QCOMPARE(tables.value(QStringLiteral("Common"), QStringLiteral("LastPath")),
                 QStringLiteral("/data/results"));
        QVERIFY(tables.value(QStringLiteral("Common"), QStringLiteral("LastGraphPath")).isEmpty());
        QCOMPARE(LoadTabulorSettings(folder).fullTime, 0);
    }

    // The agreement dialog's time unit and tolerance, in seconds with a point in any locale.
    void agreementSettings_data() {
        QTest::addColumn<QString>("written");
        QTest::addColumn<qint64>("bin");
        QTest::addColumn<qint64>("tolerance");
        QTest::newRow("point") << u"0.25"_qs << qint64(25) << qint64(25);
        QTest::newRow("comma typed by hand") << u" 0,25 "_qs << qint64(25) << qint64(25);
        QTest::newRow("an hour") << u"3600"_qs << qint64(360000) << qint64(360000);
        QTest::newRow("not a number") << u"abc"_qs << qint64(10) << qint64(100);
        QTest::newRow("zero: no unit, an exact match") << u"0"_qs << qint64(10) << qint64(0);
        QTest::newRow("beyond an hour") << u"3600.5"_qs << qint64(10) << qint64(100);
    }
    void agreementSettings() {
        QFETCH(QString, written);
        QFETCH(qint64, bin);
        QFETCH(qint64, tolerance);
        // Each data row gets its own folder named after its tag, so every row starts from the
        // defaults.
        const QString folder = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + u'/');
        IniFile tables(folder + QStringLiteral("KL_Tables.INI"));
        TabulorSettings settings = LoadTabulorSettings(folder);
        QCOMPARE(settings.agreement.bin, qint64(10));
        QCOMPARE(settings.agreement.tolerance, qint64(100));
        QCOMPARE(tables.value(QStringLiteral("Common"), QStringLiteral("AgreementBin")), u"0.1"_qs);
        QCOMPARE(tables.value(QStringLiteral("Common"), QStringLiteral("AgreementTolerance")), u"1"_qs);

        tables.setValue(QStringLiteral("Common"), QStringLiteral("AgreementBin"), written);
        tables.setValue(QStringLiteral("Common"), QStringLiteral("AgreementTolerance"), written);
        settings = LoadTabulorSettings(folder);
        QCOMPARE(settings.agreement.bin, bin);
        QCOMPARE(settings.agreement.tolerance, tolerance);

        // 5 and 150 hundredths are written back as "0.05" and "1.5", with a point.
        settings.agreement = {5, 150};
        SaveTabulorSettings(folder, settings);
        QCOMPARE(tables.value(QStringLiteral("Common"), QStringLiteral("AgreementBin")), u"0.05"_qs);
        QCOMPARE(tables.value(QStringLiteral("Common"), QStringLiteral("AgreementTolerance")), u"1.5"_qs);
    }
};

QTEST_GUILESS_MAIN(TestTabulorIntervals)
#include "tst_tabulor_intervals.moc"
