/*
 * Qt Test cases for LanguageFile, which keeps interface texts in the [Translation] section of a
 * per-language file named after the language. Translate(key, builtIn) returns the file's text for
 * the key, or else the built-in text. It writes a missing entry back, and fills an empty one with
 * the built-in text. TagText and TagTexts return the file's text, or an empty string. Each case
 * makes a fresh folder, may seed the file with raw bytes, and then checks both the returned texts
 * and the file's bytes. With LanguageFolders, a package's shipped file is only read, and the
 * user's file takes the write-backs.
 */
#include "CodePage.h"
#include "FileBytes.h"
#include "Lang.h"
#include "UserFolders.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// Builds the expected file bytes in the code page the language file is written in.
QByteArray cp1251(const QString& text) {
    return ToWindows1251(text);
}

} // namespace

class TestLang : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // A fresh program folder for each case.
    QString programFolder(const char* name) {
        // The folder is removed first, so a data-driven case never sees the file the previous row
        // left.
        const QString folder = m_dir.filePath(QString::fromLatin1(name));
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        return folder;
    }

private Q_SLOTS:
    // On a fresh folder, the file is created with the [Translation] section. Translate writes the
    // key with its built-in text. TagText writes an empty entry and returns an empty string.
    void freshFolderGetsTheFileWithBuiltInTexts() {
        LanguageFile language(programFolder("fresh"));
        QCOMPARE(language.path(), m_dir.filePath(u"fresh/Kestrelog_ru.lng"_qs));
        const QString caption = u"Обработка записей - Kestrelog"_qs;
        QCOMPARE(language.Translate(u"c_1330"_qs, caption), caption);
        QCOMPARE(language.Translate(u"Saved"_qs, u"Сохранено"_qs), u"Сохранено"_qs);
        QCOMPARE(language.TagText(u"t_cmdStartReal"_qs), QString());
        QCOMPARE(readAll(language.path()), "[Translation]\r\nc_1330=" + cp1251(caption) + "\r\nSaved=" +
                                               cp1251(u"Сохранено"_qs) + "\r\nt_cmdStartReal=\r\n");
        // Asking again changes nothing.
        language.Translate(u"c_1330"_qs, caption);
        language.TagText(u"t_cmdStartReal"_qs);
        // Repeated calls add no lines: the file still has four line ends.
        QCOMPARE(readAll(language.path()).count('\n'), 4);
    }

    void existingFileReplacesTexts() {
        const QString folder = programFolder("existing");
        const QString path = folder + u"/Kestrelog_ru.lng"_qs;
        const QByteArray before = "; translated by hand\r\n"
                                  "[Translation]\r\n"
                                  "C_1330=Data processing - Kestrelog\r\n"
                                  "c_Empty=\r\n"
                                  "c_Long=" +
                                  QByteArray(300, 'x') +
                                  "\r\n"
                                  "t_0003_Yes=" +
                                  cp1251(u"Согласен"_qs) + "\r\n";
        writeAll(path, before);
        LanguageFile language(folder);
        // Keys match without regard to case, so C_1330 in the file answers c_1330.
        QCOMPARE(language.Translate(u"c_1330"_qs, u"Обработка записей - Kestrelog"_qs),
                 u"Data processing - Kestrelog"_qs);
        QCOMPARE(language.TagText(u"t_0003_Yes"_qs), u"Согласен"_qs);
        // Long values are cut to 254 characters, as in IniFile.
        QCOMPARE(language.Translate(u"c_Long"_qs, u"x"_qs), QString(254, u'x'));
        QCOMPARE(readAll(path), before); // nothing to write back yet
        // An empty entry is filled with the built-in text; an empty tag entry stays as it is.
        QCOMPARE(language.Translate(u"c_Empty"_qs, u"Пусто"_qs), u"Пусто"_qs);
        // Once filled, the entry answers TagText even when the key is spelled in another case.
        QCOMPARE(language.TagText(u"c_empty"_qs), u"Пусто"_qs);
        QByteArray after = before;
        after.replace("c_Empty=\r\n", "c_Empty=" + cp1251(u"Пусто"_qs) + "\r\n");
        QCOMPARE(readAll(path), after);
    }

    void unwritableFolderIsLeftAlone() {
        // A program folder below a plain file can never be created, whoever runs the test.
        const QString blocker = programFolder("blocked") + u"/file"_qs;
        writeAll(blocker, "x");
        LanguageFile language(blocker + u"/program"_qs);
        QCOMPARE(language.Translate(u"c_1330"_qs, u"Обработка"_qs), u"Обработка"_qs);
        QCOMPARE(language.TagText(u"t_cmdExit"_qs), QString());
        // No file appears, and the built-in texts still come back.
        QVERIFY(!QFile::exists(language.path()));
    }

    void readOnlyFolderKeepsItsFile() {
        // Root ignores file permissions, so the read-only folder would not block writes.
        if (geteuid() == 0)
            QSKIP("file permissions do not bind root");
        const QString folder = programFolder("readonly");
        const QByteArray before = "[Translation]\r\nc_1=One\r\n";
        writeAll(folder + u"/Kestrelog_ru.lng"_qs, before);
        QFile::setPermissions(folder + u"/Kestrelog_ru.lng"_qs, QFile::ReadOwner);
        // The read-only folder keeps the file from being replaced. The unknown c_2 still returns
        // its built-in text, and once rights are restored the file's bytes are unchanged.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        LanguageFile language(folder);
        QCOMPARE(language.Translate(u"c_1"_qs, u"Один"_qs), u"One"_qs);
        QCOMPARE(language.Translate(u"c_2"_qs, u"Два"_qs), u"Два"_qs);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(readAll(language.path()), before);
    }

    // A built-in text the file cannot hold as it is gets an empty entry: written out it would come back
    // changed, and from the next start on replace itself. A lab's own text for the key still counts.
    void textTheFileCannotHoldIsListedEmpty_data() {
        QTest::addColumn<QString>("builtIn");
        QTest::newRow("sign outside the code page") << u"Стрелки при P ≥"_qs;
        QTest::newRow("minus sign") << u"z ≤ −1,96"_qs;
        QTest::newRow("line break") << u"Первая\nвторая"_qs;
        QTest::newRow("blank at the end") << u"Плеер с веб-интерфейсом. "_qs;
        QTest::newRow("longer than a value") << QString(300, u'я');
    }
    void textTheFileCannotHoldIsListedEmpty() {
        QFETCH(QString, builtIn);
        const QString folder = programFolder("unheld");
        // Two starts on the same folder: each time the entry stays empty and the built-in text is
        // returned. A text written into the entry by hand is then used.
        for (int start = 0; start < 2; ++start) {
            LanguageFile language(folder);
            QCOMPARE(language.Translate(u"c_Text"_qs, builtIn), builtIn);
            QCOMPARE(readAll(language.path()), QByteArray("[Translation]\r\nc_Text=\r\n"));
        }
        writeAll(folder + u"/Kestrelog_ru.lng"_qs, "[Translation]\r\nc_Text=" + cp1251(u"Порог"_qs) + "\r\n");
        QCOMPARE(LanguageFile(folder).Translate(u"c_Text"_qs, builtIn), u"Порог"_qs);
    }

    // An installed program: the package's complete file is only read; the user's file is read first and
    // takes the write-back with the text in use, and what the user puts there replaces that text.
    void installedProgramKeepsTheUsersTextsApart() {
        const QString program = programFolder("share");
        const QString user = m_dir.filePath(u"config/Kestrelog"_qs);
        QDir(user).removeRecursively();
        const QByteArray shipped = "[Translation]\r\nc_1330=" + cp1251(u"Обработка записей - Kestrelog"_qs) +
                                   "\r\nc_1011=" + cp1251(u"Регистрация поведения"_qs) +
                                   "\r\nt_cmdStartReal=\r\nc_Empty=\r\n";
        writeAll(program + u"/Kestrelog_ru.lng"_qs, shipped);
        {
            // With two folders, path() is the user's file while the shipped file answers lookups.
            // The user's file collects each key asked for, with the text in use. The package's
            // empty c_Empty is filled there, never in the shipped file.
            LanguageFile language(LanguageFolders{program, user});
            QCOMPARE(language.path(), user + u"/Kestrelog_ru.lng"_qs);
            QCOMPARE(language.Translate(u"c_1330"_qs, u"built in"_qs), u"Обработка записей - Kestrelog"_qs);
            QCOMPARE(language.Translate(u"c_New"_qs, u"Новый"_qs), u"Новый"_qs);
            QCOMPARE(language.Translate(u"c_Empty"_qs, u"Пусто"_qs), u"Пусто"_qs);
            QCOMPARE(language.TagTexts({u"t_cmdStartReal"_qs, u"c_1011"_qs}),
                     (QStringList{QString(), u"Регистрация поведения"_qs}));
        }
        QCOMPARE(readAll(program + u"/Kestrelog_ru.lng"_qs), shipped);
        QCOMPARE(readAll(user + u"/Kestrelog_ru.lng"_qs),
                 "[Translation]\r\nc_1330=" + cp1251(u"Обработка записей - Kestrelog"_qs) +
                     "\r\nc_New=" + cp1251(u"Новый"_qs) + "\r\nc_Empty=" + cp1251(u"Пусто"_qs) +
                     "\r\nt_cmdStartReal=\r\nc_1011=" + cp1251(u"Регистрация поведения"_qs) + "\r\n");

        // The user's texts win; an entry the user emptied gives the package's text again.
        writeAll(user + u"/Kestrelog_ru.lng"_qs, "[Translation]\r\nc_1330=" + cp1251(u"Мои таблицы"_qs) +
                                                     "\r\nt_cmdStartReal=" + cp1251(u"Начать"_qs) +
                                                     "\r\nc_1011=\r\n");
        LanguageFile language(LanguageFolders{program, user});
        QCOMPARE(language.Translate(u"c_1330"_qs, u"built in"_qs), u"Мои таблицы"_qs);
        QCOMPARE(language.TagTexts({u"t_cmdStartReal"_qs, u"c_1011"_qs}),
                 (QStringList{u"Начать"_qs, u"Регистрация поведения"_qs}));
        QCOMPARE(readAll(program + u"/Kestrelog_ru.lng"_qs), shipped);
    }

    // Installed under a prefix the program folder is the package's share folder and the user's settings
    // folder holds the user's file; run from its build folder a program keeps its one file beside it.
    void languageFoldersOfAnInstalledAndABuiltProgram() {
        const QString prefix = programFolder("usr");
        QDir().mkpath(prefix + u"/bin"_qs);
        QDir().mkpath(prefix + u"/share/kestrelog"_qs);
        // A bin folder whose prefix holds the share folder counts as installed. Any other folder
        // is a build folder, and it gets an empty user folder.
        const LanguageFolders installed =
            LanguageFoldersOf(prefix + u"/bin"_qs, u"/home/a/.config/Kestrelog"_qs);
        QCOMPARE(installed.program, prefix + u"/share/kestrelog"_qs);
        QCOMPARE(installed.user, u"/home/a/.config/Kestrelog"_qs);
        const QString build = programFolder("build");
        const LanguageFolders built = LanguageFoldersOf(build, u"/home/a/.config/Kestrelog"_qs);
        QCOMPARE(built.program, build);
        QCOMPARE(built.user, QString());
    }

    // Whatever the file holds, a text comes back: the file's own where it has a usable one.
    void badFilesGiveTexts_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        QByteArray binary;
        for (int i = 0; i < 4096; ++i)
            binary.append(char((i * 7919) & 0xFF));
        QTest::newRow("binary") << binary << u"Built-in"_qs;
        // Without a complete section line there is no section, so the built-in text comes back.
        QTest::newRow("truncated section line") << QByteArray("[Transl") << u"Built-in"_qs;
        QTest::newRow("truncated value") << QByteArray("[Translation]\r\nc_1=Tex") << u"Tex"_qs;
        QTest::newRow("duplicate sections and keys")
            << QByteArray("[Translation]\r\nc_1=First\r\nc_1=Second\r\n[translation]\r\nc_1=Third\r\n")
            << u"First"_qs;
        QTest::newRow("100 KB line before the key")
            << "[Translation]\r\nc_0=" + QByteArray(100 * 1024, 'y') + "\r\nc_1=After\r\n"
            << u"After"_qs;
        QTest::newRow("100 KB value")
            << "[Translation]\r\nc_1=" + QByteArray(100 * 1024, 'z') << QString(254, u'z');
        // A NUL ends the value. A value that is empty before the NUL counts as empty, so the
        // built-in text is used.
        QTest::newRow("NUL inside the value")
            << QByteArray("[Translation]\r\nc_1=ab\0cd\r\n", 23) << u"ab"_qs;
        QTest::newRow("NUL at the start of the value")
            << QByteArray("[Translation]\r\nc_1=\0cd\r\n", 21) << u"Built-in"_qs;
    }

    void badFilesGiveTexts() {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        const QString folder = programFolder("bad");
        writeAll(folder + u"/Kestrelog_ru.lng"_qs, content);
        LanguageFile language(folder);
        QCOMPARE(language.Translate(u"c_1"_qs, u"Built-in"_qs), expected);
        QCOMPARE(language.Translate(u"c_new"_qs, u"New"_qs), u"New"_qs);
        // The second call has a different built-in text but returns New, which shows the first
        // call wrote the entry back even into a damaged file.
        QCOMPARE(language.Translate(u"c_new"_qs, u"Other"_qs), u"New"_qs); // it was written back
    }

    void unreadableFileGivesBuiltInTexts() {
        // A folder in the file's place can be neither read nor replaced.
        const QString folder = programFolder("unreadable");
        QDir().mkpath(folder + u"/Kestrelog_ru.lng"_qs);
        LanguageFile language(folder);
        QCOMPARE(language.Translate(u"c_1"_qs, u"Built-in"_qs), u"Built-in"_qs);
        QCOMPARE(language.TagText(u"t_1"_qs), QString());
        // The folder standing in the file's place is left as it is.
        QVERIFY(QFileInfo(language.path()).isDir());
    }

    // A tag counts as numbered when it starts with digits whose value is not zero. A digit later
    // in the tag, an all-zero number or an empty tag does not count.
    void tagsAndCharsets_data() {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("numbered");
        QTest::newRow("number") << u"1011"_qs << true;
        QTest::newRow("zeros then number") << u"0001_Ok"_qs << true;
        QTest::newRow("number and name") << u"1RealHelp"_qs << true;
        QTest::newRow("long") << u"0310_ClipLongDescription"_qs << true;
        QTest::newRow("named") << u"cmdStartReal"_qs << false;
        QTest::newRow("zero") << u"0000_Zero"_qs << false;
        QTest::newRow("digit later") << u"t1"_qs << false;
        QTest::newRow("empty") << QString() << false;
    }

    void tagsAndCharsets() {
        QFETCH(QString, tag);
        QFETCH(bool, numbered);
        QCOMPARE(LanguageFile::IsNumberedTag(tag), numbered);
    }

    void charsetFollowsTheLanguage() {
        // The default language gives charset 204 and en gives 0; the language code also names the
        // file.
        QCOMPARE(LanguageFile(m_dir.path()).Charset(), 204);
        QCOMPARE(LanguageFile(m_dir.path(), u"en"_qs).Charset(), 0);
        QCOMPARE(LanguageFile(m_dir.path(), u"en"_qs).path(), m_dir.filePath(u"Kestrelog_en.lng"_qs));
    }
};

// QTEST_APPLESS_MAIN creates no application object at all.
QTEST_APPLESS_MAIN(TestLang)
#include "tst_lang.moc"
