/*
 * Qt Test cases for the INI reader and writer, the atomic file replacement and the cleanup of
 * leftover temporary files. Every case works in one temporary folder that lives as long as the
 * test object. A case seeds a file with raw bytes through writeAll and drives IniFile through
 * value, setValue, SetValues, KeyNames, SectionNames, RemoveSection or a BeginBatch/EndBatch pair.
 * It then reads the file back with readAll and compares it byte for byte, so line ends, spelling,
 * code page and line order all count. Some cases open a second IniFile on the same path to check
 * that what one object writes, the other reads.
 */
#include "AtomicFile.h"
#include "FileBytes.h"
#include "IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <array>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

// The folder is shared by every case, so a case that needs a clean file either removes it first or
// uses a name no other case uses.
class TestCommonFiles : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The name may contain subfolders; the first case shows that a write creates missing folders
    // such as new/sub.
    QString file(const char* name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private Q_SLOTS:
    // A missing file reads as null values. The first write creates the file and its folders, and
    // every line ends in CRLF. The section spelled "common" adds to the existing [Common] rather
    // than starting a new section.
    void createsFileAndSectionsWithCrLf() {
        IniFile ini(file("new/sub/a.ini"));
        QVERIFY(ini.value(u"Common"_qs, u"Key"_qs).isNull());
        QVERIFY(ini.setValue(u"Common"_qs, u"KeyPath"_qs, u"/home/u/Keys"_qs));
        QVERIFY(ini.setValue(u"Horaplex"_qs, u"TimerPath"_qs, u"/t"_qs));
        QVERIFY(ini.setValue(u"common"_qs, u"ResultsPath"_qs, u"/r"_qs));
        QCOMPARE(readAll(ini.path()),
                 QByteArray(
                     "[Common]\r\nKeyPath=/home/u/Keys\r\nResultsPath=/r\r\n[Horaplex]\r\nTimerPath=/t\r\n"));
    }

    // Reading rules: blanks around keys and values are trimmed and surrounding double quotes are
    // dropped. An empty value is empty but not null. Lines without '=' are skipped, and the first
    // of two equal keys wins. Keys before any section belong to none. Bytes that are not UTF-8 are
    // read through code page 1251.
    void readsLikeTheProfileFunctions() {
        const QString path = file("read.ini");
        writeAll(path, "; comment\r\n"
                       "orphan=before any section\r\n"
                       "[Common]\r\n"
                       "  Title = Open field  \r\n"
                       "Quoted=\"C:\\a b\"\r\n"
                       "Empty=\r\n"
                       "no equals sign\r\n"
                       "Title=second wins nothing\r\n"
                       "[COMMON]\r\n"
                       "Late=duplicate section is never read\r\n"
                       "[Rus]\r\n"
                       "Name=\xC1\xE5\xE3");
        IniFile ini(path);
        QCOMPARE(ini.value(u"common"_qs, u"TITLE"_qs), u"Open field"_qs);
        QCOMPARE(ini.value(u"Common"_qs, u"Quoted"_qs), u"C:\\a b"_qs);
        QVERIFY(!ini.value(u"Common"_qs, u"Empty"_qs).isNull());
        QVERIFY(ini.value(u"Common"_qs, u"Empty"_qs).isEmpty());
        // Late lives only in the second copy of the section, spelled in upper case, so a null
        // result shows that lookups never search that copy.
        QVERIFY(ini.value(u"Common"_qs, u"Late"_qs).isNull());
        QVERIFY(ini.value(u"Common"_qs, u"orphan"_qs).isNull());
        QCOMPARE(ini.value(u"Rus"_qs, u"name"_qs), u"Бег"_qs);
        // KeyNames lists every key line of the first matching section in file order, duplicates
        // included, while value sees only the first Title.
        QCOMPARE(ini.KeyNames(u"common"_qs),
                 QStringList({u"Title"_qs, u"Quoted"_qs, u"Empty"_qs, u"Title"_qs}));
        // Unlike lookups, SectionNames keeps each spelling of a duplicated section.
        QCOMPARE(ini.SectionNames(), QStringList({u"Common"_qs, u"COMMON"_qs, u"Rus"_qs}));
    }

    // The 300 x's come back as only the first 254, so long values are cut rather than rejected.
    void valuesAreCutTo254Characters() {
        const QString path = file("long.ini");
        writeAll(path, "[S]\r\nK=" + QByteArray(300, 'x') + "\r\n");
        QCOMPARE(IniFile(path).value(u"S"_qs, u"K"_qs), QString(254, u'x'));
    }

    // Writing one key leaves every other byte alone, however odd the layout.
    void writePreservesEverythingElse_data() {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        // Section "a" and key "Y" find [A] and "  y" without regard to case. Only the text after
        // '=' changes, so the leading blanks and the key's own spelling stay.
        QTest::newRow("replace keeps spelling and neighbours")
            << QByteArray("[A]\r\n; note\r\nx = 1\r\n  y=2\r\n\r\n[B]\r\ny=3\r\n") << "a"
            << "Y"
            << "9" << QByteArray("[A]\r\n; note\r\nx = 1\r\n  y=9\r\n\r\n[B]\r\ny=3\r\n");
        // A new key goes right after the section's last non-blank line, so the blank line still
        // separates it from [B].
        QTest::newRow("new key after the last line, before blanks")
            << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\n") << "A"
            << "z"
            << "5" << QByteArray("[A]\r\nx=1\r\nz=5\r\n\r\n[B]\r\n");
        // A last line without a line end first gets CRLF, then the new key line is added with its
        // own CRLF.
        QTest::newRow("no final line end") << QByteArray("[A]\r\nx=1") << "A"
                                           << "y"
                                           << "2" << QByteArray("[A]\r\nx=1\r\ny=2\r\n");
        // The LF-only line stays as it is; only the lines the writer adds end in CRLF.
        QTest::newRow("new section after file without final line end")
            << QByteArray("[A]\nx=1") << "B"
            << "k"
            << "v" << QByteArray("[A]\nx=1\r\n[B]\r\nk=v\r\n");
        // Only the first of two duplicate sections changes, which matches what reads see.
        QTest::newRow("duplicate sections: first one changes")
            << QByteArray("[A]\r\nx=1\r\n[B]\r\n[A]\r\nx=2\r\n") << "A"
            << "x"
            << "3" << QByteArray("[A]\r\nx=3\r\n[B]\r\n[A]\r\nx=2\r\n");
        QTest::newRow("keys before the first section are not a section")
            << QByteArray("x=0\r\n[A]\r\n") << "A"
            << "x"
            << "1" << QByteArray("x=0\r\n[A]\r\nx=1\r\n");
        // Each CR and each LF becomes one space, so the CRLF in the value gives two spaces.
        QTest::newRow("line breaks in a value become spaces")
            << QByteArray("[A]\r\n") << "A"
            << "c"
            << "one\r\ntwo\nthree" << QByteArray("[A]\r\nc=one  two three\r\n");
        // A file that starts with the UTF-8 mark keeps the mark, and new values are written as
        // UTF-8.
        QTest::newRow("utf-8 file with byte-order mark stays utf-8")
            << QByteArray("\xEF\xBB\xBF[A]\r\nx=1\r\n") << "A"
            << "x"
            << "Бег" << QByteArray("\xEF\xBB\xBF[A]\r\nx=\xD0\x91\xD0\xB5\xD0\xB3\r\n");
        // Without the mark, valid UTF-8 is read correctly, but the whole file is written back in
        // code page 1251, including the value that was already there.
        QTest::newRow("utf-8 file without mark is read as utf-8 and written in cp1251")
            << QByteArray("[A]\r\nx=\xD0\x91\xD0\xB5\xD0\xB3\r\n") << "A"
            << "y"
            << "Ёж" << QByteArray("[A]\r\nx=\xC1\xE5\xE3\r\ny=\xA8\xE6\r\n");
        // An empty before means no file exists, because the test removes the file and skips the
        // seed write. The file is then created with the section, in code page 1251.
        QTest::newRow("cp1251 value") << QByteArray() << "A"
                                      << "n"
                                      << "Бег" << QByteArray("[A]\r\nn=\xC1\xE5\xE3\r\n");
    }
    void writePreservesEverythingElse() {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        const QString path = file("preserve.ini");
        // The fixed name is shared by every row and the folder outlives each row, so the previous
        // row's file must go.
        QFile::remove(path);
        if (!before.isEmpty())
            writeAll(path, before);
        IniFile ini(path);
        QVERIFY(ini.setValue(section, key, value));
        QCOMPARE(readAll(path), after);
        // A fresh IniFile must read back the written value with each CR and LF turned into a
        // space, the same change the writer makes.
        QCOMPARE(IniFile(path).value(section, key), QString(value).replace(u'\r', u' ').replace(u'\n', u' '));
    }

    // A run of writes in one batch, over a file of every odd layout at once, leaves the same bytes as
    // the writes one by one: names matched without regard to case, CP1251 values, LF lines, comments,
    // blank lines before the next section, duplicate sections, a last line without a line end.
    void batchedWritesLeaveTheBytesOfSingleWrites() {
        const QByteArray before("; \xCF\xF0\xEE\xF4\xE8\xEB\xFC\r\n"
                                "orphan=1\r\n"
                                "[TimerSet]\r\n"
                                "Name=\xCE\xEF\xFB\xF2\r\n"
                                "CurRow = 3\r\n"
                                "\r\n"
                                "[Row_1]\n"
                                "Index=1\n"
                                "; kept\n"
                                "\n"
                                "[row_1]\r\n"
                                "Name=never read\r\n"
                                "[Other]\r\n"
                                "x=1");
        // Each write is made twice: once through a fresh IniFile per write on single.ini, and once
        // through one batched object on batched.ini. The two Row_1 Name writes use different case,
        // and only the last value survives. " Row_2 " is matched with its blanks trimmed, while
        // the trailing blank of "ProfileFileName " is written as given.
        const QList<std::array<QString, 3>> writes{
            {u"timerset"_qs, u"currow"_qs, u"12"_qs},
            {u"TimerSet"_qs, u"Interval"_qs, u"5 мин"_qs},
            {u"ROW_1"_qs, u"Name"_qs, u"Крыса ё №1"_qs},
            {u"Row_1"_qs, u"name"_qs, u"Крыса 1"_qs},
            {u"Other"_qs, u"y"_qs, u"2"_qs},
            {u"Row_2"_qs, u"Index"_qs, u"2"_qs},
            {u"Row_2"_qs, u"Name"_qs, u"2"_qs},
            {u"TimerSet"_qs, u"Sound"_qs, u"0"_qs},
            {u" Row_2 "_qs, u"ProfileFileName "_qs, u"x"_qs},
        };
        // In the expected bytes, CurRow keeps the blank before '=' but loses the one after it. The
        // new TimerSet keys land before the blank line. The Row_1 Name goes after the comment in
        // the first copy of the section, and it ends in CRLF although that section uses LF. The
        // unterminated x=1 gains CRLF.
        const QByteArray after("; \xCF\xF0\xEE\xF4\xE8\xEB\xFC\r\n"
                               "orphan=1\r\n"
                               "[TimerSet]\r\n"
                               "Name=\xCE\xEF\xFB\xF2\r\n"
                               "CurRow =12\r\n"
                               "Interval=5 \xEC\xE8\xED\r\n"
                               "Sound=0\r\n"
                               "\r\n"
                               "[Row_1]\n"
                               "Index=1\n"
                               "; kept\n"
                               "Name=\xCA\xF0\xFB\xF1\xE0 1\r\n"
                               "\n"
                               "[row_1]\r\n"
                               "Name=never read\r\n"
                               "[Other]\r\n"
                               "x=1\r\n"
                               "y=2\r\n"
                               "[Row_2]\r\n"
                               "Index=2\r\n"
                               "Name=2\r\n"
                               "ProfileFileName =x\r\n");
        const QString single = file("single.ini");
        const QString batched = file("batched.ini");
        writeAll(single, before);
        writeAll(batched, before);
        IniFile batch(batched);
        // Between BeginBatch and EndBatch, writes change only the object's copy; EndBatch writes
        // that copy once.
        batch.BeginBatch();
        for (const auto& [section, key, value] : writes) {
            QVERIFY(IniFile(single).setValue(section, key, value));
            QVERIFY(batch.setValue(section, key, value));
        }
        QVERIFY(batch.EndBatch());
        QCOMPARE(readAll(single), after);
        QCOMPARE(readAll(batched), after);
    }

    // Thousands of sections and one section of thousands of keys, written and rewritten in a batch: the
    // file is what writing them into an empty file by hand gives, and every key reads back.
    void largeWritesKeepOrderAndValues() {
        const QString path = file("large.ini");
        QFile::remove(path);
        IniFile ini(path);
        QByteArray expected("[Set]\r\n");
        ini.BeginBatch();
        // Puts 3000 keys in one section, appended in order, while building the expected bytes
        // alongside in code page 1251.
        for (int i = 1; i <= 3000; ++i) {
            ini.setValue(u"Set"_qs, u"Int%1_name"_qs.arg(i), u"Интервал %1"_qs.arg(i));
            expected += "Int" + QByteArray::number(i) + "_name=\xC8\xED\xF2\xE5\xF0\xE2\xE0\xEB " +
                        QByteArray::number(i) + "\r\n";
        }
        for (int r = 1; r <= 3000; ++r) {
            // SetValues writes two keys in one call. The next line rewrites Name through a
            // lower-case section and an upper-case key, which must replace "old" in place rather
            // than add a line.
            ini.SetValues(u"Row_%1"_qs.arg(r), {{u"Index"_qs, QString::number(r)}, {u"Name"_qs, u"old"_qs}});
            ini.setValue(u"row_%1"_qs.arg(r), u"NAME"_qs, QString::number(r));
            expected += "[Row_" + QByteArray::number(r) + "]\r\nIndex=" + QByteArray::number(r) +
                        "\r\nName=" + QByteArray::number(r) + "\r\n";
        }
        QVERIFY(ini.EndBatch());
        QCOMPARE(readAll(path), expected);
        const IniFile reread(path);
        QCOMPARE(reread.value(u"set"_qs, u"int2999_NAME"_qs), u"Интервал 2999"_qs);
        QCOMPARE(reread.value(u"Row_1500"_qs, u"Name"_qs), u"1500"_qs);
        // 3000 Row sections plus Set.
        QCOMPARE(reread.SectionNames().size(), 3001);
    }

    // The reader sees each value the writer saves. The reader's own write keeps the writer's x=2,
    // so each write starts from the file as it is now.
    void seesChangesMadeByOthers() {
        const QString path = file("shared.ini");
        IniFile reader(path);
        IniFile writer(path);
        QVERIFY(writer.setValue(u"A"_qs, u"x"_qs, u"1"_qs));
        QCOMPARE(reader.value(u"A"_qs, u"x"_qs), u"1"_qs);
        QVERIFY(writer.setValue(u"A"_qs, u"x"_qs, u"2"_qs));
        QCOMPARE(reader.value(u"A"_qs, u"x"_qs), u"2"_qs);
        QVERIFY(reader.setValue(u"A"_qs, u"y"_qs, u"3"_qs));
        QCOMPARE(readAll(path), QByteArray("[A]\r\nx=2\r\ny=3\r\n"));
    }

    void batchWritesOnceAtTheEnd() {
        const QString path = file("batch.ini");
        writeAll(path, "[A]\r\nx=1\r\n");
        IniFile ini(path);
        ini.BeginBatch();
        QVERIFY(ini.setValue(u"A"_qs, u"x"_qs, u"2"_qs));
        QVERIFY(ini.setValue(u"B"_qs, u"y"_qs, u"3"_qs));
        QCOMPARE(ini.value(u"A"_qs, u"x"_qs), u"2"_qs);
        // Until EndBatch the file keeps its old bytes, while value already returns the batched
        // value.
        QCOMPARE(readAll(path), QByteArray("[A]\r\nx=1\r\n"));
        QVERIFY(ini.EndBatch());
        QCOMPARE(readAll(path), QByteArray("[A]\r\nx=2\r\n[B]\r\ny=3\r\n"));

        // batch.ini is a plain file, so no folder can be created below it; in batch mode the
        // failure is reported by EndBatch.
        IniFile blocked(file("batch.ini/not-a-folder/x.ini"));
        blocked.BeginBatch();
        blocked.setValue(u"A"_qs, u"x"_qs, u"1"_qs);
        QVERIFY(!blocked.EndBatch());
    }

    // RemoveSection removes every section whose name matches without regard to case, together with
    // its keys.
    void removeSectionTakesAllCopies() {
        const QString path = file("remove.ini");
        writeAll(path, "[A]\r\nx=1\r\n[B]\r\ny=2\r\n[a]\r\nz=3\r\n");
        IniFile ini(path);
        QVERIFY(ini.RemoveSection(u"A"_qs));
        QCOMPARE(readAll(path), QByteArray("[B]\r\ny=2\r\n"));
    }

    // The file starts with junk before any section and ends with a 100000-character unclosed
    // section line, an empty key and an empty section name. Reads must still find S/K, a write
    // must succeed, and the leading junk must stay byte for byte.
    void badInputDoesNotCrash() {
        const QString path = file("bad.ini");
        QByteArray junk;
        for (int i = 0; i < 5000; ++i)
            junk.append(char((i * 7919) % 256));
        junk += "\r\n[S]\r\nK=a\0b\r\n[" + QByteArray(100000, 'z') + "\n=\n[]\n]";
        writeAll(path, junk);
        IniFile ini(path);
        ini.SectionNames();
        QVERIFY(ini.value(u"S"_qs, u"K"_qs).startsWith(u'a'));
        QVERIFY(ini.setValue(u"S"_qs, u"K"_qs, u"ok"_qs));
        QCOMPARE(IniFile(path).value(u"S"_qs, u"K"_qs), u"ok"_qs);
        QVERIFY(readAll(path).startsWith(junk.left(5000)));
    }

    void unwritableFileReportsFailure() {
        // A plain file standing where the folder should be: no rights can make that writable.
        const QString blocker = file("blocker");
        writeAll(blocker, "x");
        IniFile ini(blocker + u"/x.ini"_qs);
        // Failure is reported through the return value, and nothing is left behind for a later
        // read to find.
        QVERIFY(!ini.setValue(u"A"_qs, u"x"_qs, u"1"_qs));
        QVERIFY(ini.value(u"A"_qs, u"x"_qs).isNull());
    }

    // WriteFileAtomically replaces the content and keeps the permission bits of the old file. The
    // folder listing, hidden files included, shows that no temporary file remains.
    void replacingKeepsPermissionsAndLeavesNothingBehind() {
        const QString path = file("replaced/a.txt");
        writeAll(path, "old");
        const auto readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
        QVERIFY(QFile::setPermissions(path, readable));
        QVERIFY(WriteFileAtomically(path, "new"));
        QCOMPARE(readAll(path), QByteArray("new"));
        QCOMPARE(int(QFile::permissions(path) & 0x7077), int(readable)); // owner, group, others
        QCOMPARE(QDir(file("replaced")).entryList(QDir::Files | QDir::Hidden), QStringList{u"a.txt"_qs});
    }

    // What a program killed in the middle of a write leaves goes; what a running one writes stays, and so
    // does every file of the user's.
    void leftoverTemporaryFilesAreRemoved() {
        const QString folder = file("leftovers");
        writeAll(folder + u"/.a.ini.x1y2z3.kestrelog-part"_qs, "left by a killed program");
        const QString busy = folder + u"/.b.ini.q1w2e3.kestrelog-part"_qs;
        writeAll(busy, "being written by a running program");
        writeAll(folder + u"/c.ini.abcdef"_qs, "the user's");
        writeAll(folder + u"/.hidden"_qs, "the user's");
        // An exclusive flock held on the second part file marks it as busy.
        // RemoveLeftoverTemporaryFiles deletes only hidden files with the part-file suffix that no
        // one holds locked.
        const int writer = ::open(QFile::encodeName(busy).constData(), O_RDONLY);
        QVERIFY(writer >= 0 && ::flock(writer, LOCK_EX) == 0);
        RemoveLeftoverTemporaryFiles(folder);
        ::close(writer);
        // QDir::Hidden is needed for dot files to be listed. .hidden and c.ini.abcdef lack the
        // part-file pattern, so they stay.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{u".b.ini.q1w2e3.kestrelog-part"_qs, u".hidden"_qs, u"c.ini.abcdef"_qs}));
    }
};

// Runs the cases without a GUI application object.
QTEST_GUILESS_MAIN(TestCommonFiles)
#include "tst_common_files.moc"
