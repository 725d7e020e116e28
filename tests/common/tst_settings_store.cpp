/*
 * Runs the settings loader and saver against a throwaway tree whose config, docs and program
 * subfolders are given to SettingsStore as its three folders. Each test sets up files, calls
 * LoadSettings, SaveSettings, PrepareUserFolders, CopyProgramFiles, StoreResultsPath or
 * ReadSetting, and then checks the Settings fields and the exact INI bytes. The user file lives at
 * config/Kestrelog/Kestrelog.INI and the optional template at program/Kestrelog.INI. The tests
 * rely on init running before each one, because the folder tree and m_store are shared by all
 * slots.
 */
#include "FileBytes.h"
#include "IniFile.h"
#include "Notifier.h"
#include "ProcessLocale.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Keeps each error text and its title in two parallel lists so that a test can compare what
// SaveSettings reported; notices are dropped.
struct RecordingNotifier final : Notifier {
    QStringList errors;
    QStringList titles;
    void ShowNotice(const QString&, const QString&) override {}
    void ShowError(const QString& text, const QString& title) override {
        errors << text;
        titles << title;
    }
};

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Shared by every test and replaced in init, so settings loaded by one test never reach the
    // next.
    SettingsStore m_store;

    QString path(const QString& relative) const { return m_dir.filePath(relative); }
    // LoadSettings is expected to set m_store.filePath to exactly this absolute path.
    QString settingsFile() const { return path(u"config/Kestrelog/Kestrelog.INI"_qs); }
    QString templateFile() const { return path(u"program/Kestrelog.INI"_qs); }

private Q_SLOTS:
    // QtTest calls this before each test, and each data row counts as a test. Wiping the whole
    // temporary tree and recreating only program means no INI, key list or results folder left by
    // an earlier test is seen. The folder order matters: the first is the configuration root, the
    // second receives Kestrelog/Keys, Timers and Results, and the third is the program folder that
    // files are copied from.
    void init() {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(path(u"program"_qs));
        m_store = SettingsStore{};
        m_store.folders = {path(u"config"_qs), path(u"docs"_qs), path(u"program"_qs)};
    }

    // With neither a user file nor a template, loading falls back to built-in defaults. It copies
    // the program folder's .key and .tmr files into new folders under docs/Kestrelog and writes a
    // file that holds only the three folder paths.
    void firstStartWithoutTemplateWritesOnlyTheFolders() {
        writeAll(path(u"program/sample.key"_qs), "[Key01]\r\ncode=65\r\n");
        writeAll(path(u"program/plan.tmr"_qs), "x");
        LoadSettings(m_store);

        const Settings& s = m_store.settings;
        QCOMPARE(s.WindowLeft, 4000.0f);
        QCOMPARE(s.CommentsWindowTop, 3000.0f);
        QCOMPARE(s.AskForPreset, 1);
        QCOMPARE(s.LimitTime, 60.0f);
        QCOMPARE(s.KeyPath, path(u"docs/Kestrelog/Keys"_qs));
        QCOMPARE(s.TimerPath, path(u"docs/Kestrelog/Timers"_qs));
        QCOMPARE(s.ResultsPath, path(u"docs/Kestrelog/Results"_qs));
        // The results folder is made even though nothing is copied into it.
        QVERIFY(QFileInfo(s.ResultsPath).isDir());
        QVERIFY(QFile::exists(s.KeyPath + u"/sample.key"_qs));
        QVERIFY(QFile::exists(s.TimerPath + u"/plan.tmr"_qs));
        QCOMPARE(m_store.filePath, settingsFile());
        // Byte-exact: CR LF endings, Common before Horaplex, and no default values written yet.
        QCOMPARE(readAll(settingsFile()),
                 ("[Common]\r\nKeyPath=" + s.KeyPath.toUtf8() + "\r\nResultsPath=" + s.ResultsPath.toUtf8() +
                  "\r\n[Horaplex]\r\nTimerPath=" + s.TimerPath.toUtf8() + "\r\n"));
        QVERIFY2(!QFile::exists(templateFile()), "no template is invented in the program folder");
    }

    // Template values are parsed with a decimal point even under a locale whose C-library numbers
    // use a comma. An empty AskForPreset counts as missing and takes its default of 1. The
    // template is completed in place with defaults for absent keys but never receives folder
    // paths.
    void templateIsUsedAndCompletedOnFirstStart() {
        // Read and written in the users' own locale, where the C library's numbers take a decimal comma.
        const ScopedProcessLocale russian("ru_RU.UTF-8");
        // If the locale cannot be set on the machine, the test fails here rather than passing
        // without the comma case.
        QVERIFY(russian.active());
        writeAll(templateFile(), "[Common]\r\nWindowLeft=1234.5\r\nAskForPreset=\r\nRegAllKeys=0\r\n"
                                 "VideoPlayerEXE=" +
                                     QByteArray(300, 'v') + "\r\n[RecTimeLimit]\r\nLimitTime=90\r\n");
        LoadSettings(m_store);
        const Settings& s = m_store.settings;
        QCOMPARE(s.WindowLeft, 1234.5f);
        QCOMPARE(s.AskForPreset, 1);
        QCOMPARE(s.RegAllKeys, 0);
        QCOMPARE(s.LimitTime, 90.0f);
        // The 300 'v' characters from the template are cut to 254 on load.
        QCOMPARE(s.VideoPlayerEXE, QString(254, u'v'));

        IniFile filled(templateFile());
        QCOMPARE(filled.value(u"Common"_qs, u"AskForPreset"_qs), u"1"_qs);
        QCOMPARE(filled.value(u"Horaplex"_qs, u"HoraplexWindowTop"_qs), u"1000"_qs);
        QCOMPARE(filled.value(u"Common"_qs, u"DoNotShowClipInfo"_qs), u"0"_qs);
        QVERIFY2(filled.value(u"Common"_qs, u"KeyPath"_qs).isNull(), "folders go to the user's file only");

        RecordingNotifier notifier;
        // Saving with an empty list name writes the template-derived values to the user file, not
        // to the template.
        QVERIFY(SaveSettings(m_store, QString(), notifier));
        IniFile saved(settingsFile());
        QCOMPARE(saved.value(u"Common"_qs, u"WindowLeft"_qs), u"1234.5"_qs);
        QCOMPARE(saved.value(u"RecTimeLimit"_qs, u"LimitTime"_qs), u"90"_qs);
        QCOMPARE(saved.value(u"Common"_qs, u"RegAllKeys"_qs), u"0"_qs);
        // Skin is not among the keys SaveSettings writes, so it stays absent when neither file had
        // it.
        QVERIFY(saved.value(u"Common"_qs, u"Skin"_qs).isNull());
    }

    // Parsing rules traced per row: "3 big" keeps its leading 3, "big" gives 0, and values are
    // held to 0..255, so 300 becomes 255 and -2 becomes 0.
    void numbersThatAreNotNumbers_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("windowSize");
        QTest::newRow("leading number") << QByteArray("3 big") << 3;
        QTest::newRow("text") << QByteArray("big") << 0;
        QTest::newRow("above a byte") << QByteArray("300") << 255;
        QTest::newRow("negative") << QByteArray("-2") << 0;
    }
    void numbersThatAreNotNumbers() {
        QFETCH(QByteArray, value);
        QFETCH(int, windowSize);
        writeAll(settingsFile(), "[Common]\r\nWindowSize=" + value + "\r\nWindowTop=abc\r\n");
        LoadSettings(m_store);
        // Cast to int so the comparison does not depend on the field's own type.
        QCOMPARE(int(m_store.settings.WindowSize), windowSize);
        // A float field given text reads as 0.
        QCOMPARE(m_store.settings.WindowTop, 0.0f);
    }

    // LastKeyPreset survives loading only if KeyPath holds a list of that name. A name with no
    // such file is cleared, while the stored KeyPath is kept as written.
    void lastKeyPresetMustNameAnExistingList() {
        writeAll(settingsFile(),
                 "[Common]\r\nLastKeyPreset=gone\r\nKeyPath=" + path(u"keys"_qs).toUtf8() + "\r\n");
        LoadSettings(m_store);
        QCOMPARE(m_store.settings.KeyPath, path(u"keys"_qs));
        QVERIFY(m_store.settings.LastKeyPreset.isEmpty());

        writeAll(path(u"keys/Open field.key"_qs), "[Key01]\r\ncode=65\r\n");
        // Edits the user file between loads so that the next LoadSettings sees the new name.
        IniFile(settingsFile()).setValue(u"Common"_qs, u"LastKeyPreset"_qs, u"Open field"_qs);
        LoadSettings(m_store);
        QCOMPARE(m_store.settings.LastKeyPreset, u"Open field"_qs);

        // A list copied from Windows with its extension in capitals counts as well.
        writeAll(path(u"keys/Test.KEY"_qs), "[Key01]\r\ncode=65\r\n");
        IniFile(settingsFile()).setValue(u"Common"_qs, u"LastKeyPreset"_qs, u"Test"_qs);
        LoadSettings(m_store);
        QCOMPARE(m_store.settings.LastKeyPreset, u"Test"_qs);
    }

    // The three folders are each missing, yet they are handled differently. The key folder is made
    // at its stored place and filled, and the timer folder returns to docs/Kestrelog/Timers and is
    // filled there. The results folder is neither made nor repointed.
    void deletedFoldersAreRestoredByPrepareUserFolders() {
        writeAll(path(u"program/a.key"_qs), "k");
        writeAll(path(u"program/t.tmr"_qs), "t");
        Settings s;
        s.KeyPath = path(u"elsewhere/keys"_qs);
        s.TimerPath = path(u"elsewhere/timers"_qs);
        s.ResultsPath = path(u"elsewhere/results"_qs);
        PrepareUserFolders(s, m_store.folders);
        QCOMPARE(s.KeyPath, path(u"elsewhere/keys"_qs));
        QCOMPARE(readAll(s.KeyPath + u"/a.key"_qs), QByteArray("k"));
        QCOMPARE(s.TimerPath, path(u"docs/Kestrelog/Timers"_qs));
        QCOMPARE(readAll(s.TimerPath + u"/t.tmr"_qs), QByteArray("t"));
        QVERIFY2(!QFileInfo::exists(s.ResultsPath), "a missing results folder is left alone");
    }

    void programFolderIsNeverCopiedOntoItself() {
        writeAll(path(u"program/a.key"_qs), "keep");
        // The source has a trailing slash and the destination does not, yet both name the same
        // folder, so the copy must be skipped and the file keeps "keep".
        CopyProgramFiles(u"*.key"_qs, path(u"program/"_qs), path(u"program"_qs));
        QCOMPARE(readAll(path(u"program/a.key"_qs)), QByteArray("keep"));
    }

    // Save writes in-memory values, including a zero such as OptionsWindowLeft. It takes
    // LastKeyPreset from the given path's base name, so "keys/Maze test.key" becomes "Maze test".
    // Skin and DoNotShowClipInfo keep the values already in the file, even though Skin was changed
    // in memory.
    void saveWritesTheCurrentListAndKeepsUnsavedKeys() {
        writeAll(settingsFile(), "[Common]\r\nSkin=/my/skin.png\r\nDoNotShowClipInfo=1\r\n");
        LoadSettings(m_store);
        m_store.settings.WindowSize = 4;
        m_store.settings.OptionsWindowLeft = 0;
        m_store.settings.Skin = u"/changed.png"_qs;
        RecordingNotifier notifier;
        QVERIFY(SaveSettings(m_store, path(u"keys/Maze test.key"_qs), notifier));
        QVERIFY(notifier.errors.isEmpty());
        IniFile saved(settingsFile());
        QCOMPARE(saved.value(u"Common"_qs, u"WindowSize"_qs), u"4"_qs);
        QCOMPARE(saved.value(u"Common"_qs, u"OptionsWindowLeft"_qs), u"0"_qs);
        QCOMPARE(saved.value(u"Common"_qs, u"LastKeyPreset"_qs), u"Maze test"_qs);
        QCOMPARE(saved.value(u"Common"_qs, u"Skin"_qs), u"/my/skin.png"_qs);
        QCOMPARE(saved.value(u"Common"_qs, u"DoNotShowClipInfo"_qs), u"1"_qs);
        QCOMPARE(saved.value(u"Horaplex"_qs, u"TimerPath"_qs), m_store.settings.TimerPath);
    }

    // The whole default file in its written key order across Common, Horaplex and RecTimeLimit.
    // ReadInputDevices, Skin and DoNotShowClipInfo are absent from it.
    void firstExitWritesEveryKeyInItsPlace() {
        LoadSettings(m_store);
        RecordingNotifier notifier;
        QVERIFY(SaveSettings(m_store, QString(), notifier));
        const Settings& s = m_store.settings;
        const QByteArray expected = "[Common]\r\nKeyPath=" + s.KeyPath.toUtf8() +
                                    "\r\nResultsPath=" + s.ResultsPath.toUtf8() +
                                    "\r\nVideoPlayerEXE=\r\n"
                                    "WindowLeft=4000\r\nWindowTop=4000\r\n"
                                    "CommentsWindowLeft=3000\r\nCommentsWindowTop=3000\r\n"
                                    "PresetsWindowLeft=2000\r\nPresetsWindowTop=2000\r\n"
                                    "KeysWindowLeft=2000\r\nKeysWindowTop=2000\r\n"
                                    "OptionsWindowLeft=2000\r\nOptionsWindowTop=2000\r\n"
                                    "AngleWindowLeft=100\r\nAngleWindowTop=100\r\n"
                                    "KestrelogNoHelp=0\r\nVideoPanel=0\r\nWindowSize=1\r\nLastOptions=0\r\n"
                                    "AskForPreset=1\r\nAskForComments=1\r\nEnterOnStart=1\r\n"
                                    "VideoAutoStart=1\r\nUseSpaceForVideo=1\r\nKeysOnScreen=1\r\n"
                                    "KeysOnScroll=1\r\nRegAllKeys=1\r\nShowBigWindow=1\r\nLastKeyPreset=\r\n"
                                    "[Horaplex]\r\nTimerPath=" +
                                    s.TimerPath.toUtf8() +
                                    "\r\nHoraplexWindowLeft=1000\r\nHoraplexWindowTop=1000\r\n"
                                    "HoraplexNoHelp=0\r\n"
                                    "[RecTimeLimit]\r\nLimit=0\r\nLimitTime=60\r\nSoundLimit=0\r\n"
                                    "SoundFileName=\r\nStopRec=0\r\n";
        QCOMPARE(readAll(settingsFile()), expected);
    }

    void inputDeviceOptionIsWrittenOnlyOnceChosen() {
        // Off by default and absent from the file (the byte-exact first exit above); once ticked it is
        // kept, and unticking it later writes it off rather than leaving the old "1" behind.
        LoadSettings(m_store);
        QCOMPARE(m_store.settings.ReadInputDevices, 0);
        RecordingNotifier notifier;
        m_store.settings.ReadInputDevices = 1;
        QVERIFY(SaveSettings(m_store, QString(), notifier));
        QVERIFY(readAll(settingsFile()).contains("\r\nReadInputDevices=1\r\n"));
        LoadSettings(m_store);
        QCOMPARE(m_store.settings.ReadInputDevices, 1);
        // Switching the option back off must rewrite it as 0; it cannot simply be dropped, or the
        // earlier 1 would remain in the file.
        m_store.settings.ReadInputDevices = 0;
        QVERIFY(SaveSettings(m_store, QString(), notifier));
        QVERIFY(readAll(settingsFile()).contains("\r\nReadInputDevices=0\r\n"));
        LoadSettings(m_store);
        QCOMPARE(m_store.settings.ReadInputDevices, 0);
        QVERIFY(notifier.errors.isEmpty());
    }

    // With config turned into a plain file, SaveSettings returns false and reports exactly one
    // error: the fixed message followed by the full settings path, titled "Closing Kestrelog".
    void saveFailureNamesTheFile() {
        LoadSettings(m_store);
        // The configuration root turns into a file: the application-data folder cannot be made.
        QDir(path(u"config"_qs)).removeRecursively();
        writeAll(path(u"config"_qs), "not a folder");
        RecordingNotifier notifier;
        QVERIFY(!SaveSettings(m_store, QString(), notifier));
        QCOMPARE(notifier.errors, QStringList{u"Ошибка при сохранении настроек в "_qs + settingsFile()});
        QCOMPARE(notifier.titles, QStringList{u"Closing Kestrelog"_qs});
    }

    // Without an application-data folder the settings file must not turn into a relative name: that
    // read and filled whatever Kestrelog.INI lay in the working folder, often the program's template.
    void noAppDataFolderLeavesTheWorkingFolderAlone() {
        const QByteArray stranger("[Common]\r\nWindowSize=5\r\n");
        writeAll(path(u"work/Kestrelog.INI"_qs), stranger);
        // The configuration root is a file before the first load, so the application folder cannot
        // be made.
        writeAll(path(u"config"_qs), "not a folder");
        const QString before = QDir::currentPath();
        // The working folder is switched so that a relative Kestrelog.INI would hit the stranger
        // file. It is restored right after loading, before any check can fail.
        QVERIFY(QDir::setCurrent(path(u"work"_qs)));
        LoadSettings(m_store);
        QDir::setCurrent(before);
        QCOMPARE(readAll(path(u"work/Kestrelog.INI"_qs)), stranger);
        // 1 is the default, which shows that the stranger's WindowSize=5 was not read.
        QCOMPARE(int(m_store.settings.WindowSize), 1);
        QCOMPARE(m_store.filePath, settingsFile());
        // With no writable settings file, StoreResultsPath reports failure.
        QVERIFY(!StoreResultsPath(m_store, path(u"results"_qs)));
    }

    // StoreResultsPath writes ResultsPath to the file at once, without waiting for SaveSettings,
    // and also updates the value in memory.
    void resultsPathReachesTheFileAtOnce() {
        LoadSettings(m_store);
        QVERIFY(StoreResultsPath(m_store, path(u"new results"_qs)));
        QCOMPARE(IniFile(settingsFile()).value(u"Common"_qs, u"ResultsPath"_qs), path(u"new results"_qs));
        QCOMPARE(m_store.settings.ResultsPath, path(u"new results"_qs));
    }

    // ReadSetting treats an empty value as missing and returns the default, writing it back into
    // the file. It matches section and key names case-insensitively. For a missing key with a null
    // default, it appends the section with an empty key, as the final bytes show.
    void readSettingTreatsEmptyAsMissing() {
        const QString file = path(u"r.ini"_qs);
        writeAll(file, "[Common]\r\nAskForPreset=\r\nName=x\r\n");
        QCOMPARE(ReadSetting(file, u"Common"_qs, u"AskForPreset"_qs, u"1"_qs), u"1"_qs);
        QCOMPARE(ReadSetting(file, u"common"_qs, u"NAME"_qs, u"default"_qs), u"x"_qs);
        QCOMPARE(ReadSetting(file, u"Other"_qs, u"Empty"_qs, QString()), QString());
        QCOMPARE(readAll(file), QByteArray("[Common]\r\nAskForPreset=1\r\nName=x\r\n[Other]\r\nEmpty=\r\n"));
    }
};

// Runs without a GUI application object; only files and folders are used.
QTEST_GUILESS_MAIN(TestSettingsStore)
#include "tst_settings_store.moc"
