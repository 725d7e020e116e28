/*
 * Tests for the record-file reader. The first tests call the small helpers directly: tab fields,
 * header values, time text, number parsing, byte lookup, text conversion and line splitting. Later
 * tests write small record files into one shared temporary directory and drive a TabulorSession
 * through ScanRecordFile, EnsureLoaded, DropEmptyRecordings, CheckFileList and
 * EventsFromRecordings. Several tests reach one result by two routes and require them to agree: a
 * stored scan summary against a fresh read, a summary walk against kept rows, and NumberValue
 * against LeadingNumber. A change to either route must keep its output equal to the other's. Some
 * file names are reused across data rows and are rewritten in place.
 */
#include "ByteTextMap.h"
#include "EventLists.h"
#include "IniFile.h"
#include "Numbers.h"
#include "RecordFilePass.h"
#include "RecordFixture.h"
#include "RecordLines.h"
#include "RecordScan.h"
#include "RecordText.h"
#include "TabulorSession.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

// QTest runs each private slot as a test, and a slot named X_data supplies the rows that slot X
// reads with QFETCH. QTemporaryDir creates its directory when constructed, and the directory lasts
// as long as this object, so every test writes into the same place.
class TestTabulorReader : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Only builds the full path inside the temporary directory; it does not create the file.
    QString path(const QString& name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // Field numbers start at 1, as the first and last rows show with fields 1 and 3 of a
    // three-field line.
    void tabField_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("n");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("first") << QByteArray("a\tb\tc") << 1 << QByteArray("a");
        QTest::newRow("last") << QByteArray("a\tb\tc") << 3 << QByteArray("c");
        // An empty field between two tabs and a field past the last tab both come back as empty
        // bytes.
        QTest::newRow("two tabs give empty") << QByteArray("a\t\tc") << 2 << QByteArray("");
        QTest::newRow("beyond the fields") << QByteArray("a\tb") << 5 << QByteArray("");
        // Spaces around a field are kept, so field 2 of " a \t b " is " b " with both blanks.
        QTest::newRow("untrimmed") << QByteArray(" a \t b ") << 2 << QByteArray(" b ");
    }
    void tabField() {
        QFETCH(QByteArray, line);
        QFETCH(int, n);
        QFETCH(QByteArray, field);
        // toByteArray turns the returned field into a QByteArray so that QCOMPARE can match it
        // against the expected bytes.
        QCOMPARE(TabField(line, n).toByteArray(), field);
    }

    void headerValue() {
        // The key matches whether or not it carries the KL prefix, and in any letter case.
        // Trailing blanks are dropped from the value, so "Group A  " comes back as "Group A".
        QCOMPARE(HeaderValue("KLComments=Group A  ", "comments"), QStringLiteral("Group A"));
        // An empty value and a line with another key both give a null QString, not an empty one.
        QCOMPARE(HeaderValue("klcomments=", "comments"), QString());
        QCOMPARE(HeaderValue("DataPeriod=10000", "comments"), QString());
        // Bytes above 127 in the value go through a code-page conversion, so the expected value is
        // the converted text rather than the raw bytes.
        QCOMPARE(HeaderValue("Comments=\xc3\xf0\xf3\xef\xef\xe0", "comments"), QStringLiteral("Группа"));
    }

    void formatRecordTime_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("text");
        // Fractions are cut off, not rounded: 5.9 gives 0:05 and 59.99 gives 0:59.
        QTest::newRow("fraction dropped") << 5.9 << "0:05";
        // These rows fix the exact padding. 75 s gives 01:15 with a padded minute, 600 s gives
        // 10:00, and 3605 s gives 1:0:05, where the zero minutes take one digit.
        QTest::newRow("minutes below ten") << 75.0 << "01:15";
        QTest::newRow("hours, zero minutes") << 3605.0 << "1:0:05";
        // A negative time gets a "- " prefix. At -0.5 s the value cuts to zero seconds, and 0:00
        // shows no sign.
        QTest::newRow("negative") << -12.0 << "- 0:12";
        QTest::newRow("negative below a second") << -0.5 << "0:00";
        QTest::newRow("ten minutes") << 600.0 << "10:00";
        QTest::newRow("just below a minute") << 59.99 << "0:59";
    }
    void formatRecordTime() {
        QFETCH(double, seconds);
        QFETCH(QString, text);
        QCOMPARE(FormatRecordTime(seconds), text);
    }

    // Cells are read straight from their bytes; the value must be the one the leading-number rule
    // gives for the converted text.
    void numberValueOfBytes_data() {
        QTest::addColumn<QByteArray>("cell");
        // The cases cover leading blanks, trailing junk, signs and doubled signs, exponents with
        // no digits, a comma, words, infinities, values out of the double range, a time string and
        // a byte above 127. Each row is named by its own cell.
        const char* cells[] = {"12.5",  "  12.5x", ".5",   "-3.25",    "+7",
                               "--5",   "-+5",     "2e",   "1.5e3",    "1-2",
                               "12,5",  "",        "run",  "inf",      "nan",
                               "1e400", "-1e400",  "0:05", "\x31\x80", "9999999999999999999999",
                               "0.1",   "1e-320"};
        for (const char* cell : cells)
            QTest::newRow(cell) << QByteArray(cell);
        // A NUL cannot go through a C string, so this cell is built with an explicit length of 3.
        QTest::newRow("NUL as blank") << QByteArray("\0 5", 3);
        // Where plain decimals stop being read in place and go to the full rule.
        const char* edges[] = {"123456789012345",
                               "1234567890123456",
                               "1234567890.12345",
                               "1234567890.123456",
                               "0.30000000000000004",
                               "7.",
                               "1.2.3",
                               "12.34e1",
                               "12.34E",
                               "5\t6",
                               "0012.50",
                               ".5",
                               "3599.99\r",
                               "900719925474099.3"};
        for (const char* cell : edges)
            QTest::newRow(cell) << QByteArray(cell);
        // 450 digits, a cell longer than the 400 characters named in the row.
        QTest::newRow("digits past the 400-character rule") << QByteArray(450, '1');
        // A short plain decimal followed by 500 more bytes. The value must still be 2.5, read from
        // the start only.
        QTest::newRow("plain decimal, then 500 more characters") << QByteArray("2.5x") + QByteArray(500, '9');
    }
    void numberValueOfBytes() {
        QFETCH(QByteArray, cell);
        // NumberValue works on the raw bytes. The reference route converts them to text with
        // FromDosCyrillicT and then applies LeadingNumber, so any shortcut inside NumberValue has
        // to give the same double on each row.
        QCOMPARE(NumberValue(cell), LeadingNumber(FromDosCyrillicT(cell)));
    }

    void numberValueUnderflowIsZero() {
        // Too small for a double is 0, not the infinity of a number too large.
        QCOMPARE(NumberValue("1e-400"), 0.0);
        // 0.000001e-330 is 1e-336, below the smallest subnormal double of about 4.9e-324, so it
        // reads as 0.
        QCOMPARE(NumberValue("0.000001e-330"), 0.0);
        // Overflow, unlike underflow, gives HUGE_VAL, the same overflow value strtod returns.
        QCOMPARE(NumberValue("1e400"), HUGE_VAL);
    }

    // A cell looked up where the bytes after it can be read finds what was added byte by byte, whatever
    // those bytes are, and a shorter or longer cell is another text.
    void byteTextMapInsideBuffer() {
        // The texts include the empty one, bytes above 127, and lengths of 8 and 9 bytes, so the
        // lookups meet cells on both sides of eight bytes.
        const std::string texts[] = {"",         "r",         "run",         "freeze", "sniff\xe0\xff",
                                     "12345678", "123456789", "walking fast"};
        ByteTextMap map;
        for (int n = 0; n < int(std::size(texts)); ++n)
            QCOMPARE(map.insert(texts[n], n), n);
        for (int n = 0; n < int(std::size(texts)); ++n) {
            // The tab and junk bytes follow the cell directly in memory. A lookup that let bytes
            // past the cell's length affect the match would fail here.
            const std::string buffer = texts[n] + "\t\xff\x01junk after the cell";
            const std::string_view cell(buffer.data(), texts[n].size());
            // Both lookups must give the same index for a cell inside a larger buffer.
            QCOMPARE(map.FindReadable8(cell), n);
            QCOMPARE(map.find(cell), n);
        }
        const std::string buffer = "freez\tfreezes";
        // "freez" is a shorter prefix of an inserted text, "freezes" is a longer extension of one,
        // and "fr" is a short prefix. None of them may match.
        QCOMPARE(map.FindReadable8(std::string_view(buffer.data(), 5)), ByteTextMap::kMissing);
        QCOMPARE(map.FindReadable8(std::string_view(buffer.data() + 6, 7)), ByteTextMap::kMissing);
        QCOMPARE(map.FindReadable8(std::string_view(buffer.data() + 6, 2)), ByteTextMap::kMissing);
    }

    void cellConversion() {
        // The expected text shows that "~" and "`" become letters rather than staying ASCII.
        QCOMPARE(FromDosCyrillicT("~`\x81\xA5\xA3\xA8"), QStringLiteral("ЁёБеги"));
        // CellText lowercases as well as converting, and it keeps the tab.
        QCOMPARE(CellText("A\tRun ~\x81"), QStringLiteral("a\trun ёб"));
        // For each of the 256 byte values, CellByte followed by FromWindows1251 must give what
        // CellText gives for that byte alone. This keeps the one-byte mapping in step with the
        // text route.
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, char(b));
            QCOMPARE(FromWindows1251(QByteArray(1, char(CellByte(uchar(b))))), CellText(byte));
        }
    }

    void lineEnds() {
        // CR LF, LF and a lone CR each end a line. In "d\r\r\ne" the first CR ends "d" and the
        // following CR LF ends an empty line.
        const QByteArray bytes("a\r\nb\nc\rd\r\r\ne");
        RecordLineReader lines{QByteArrayView(bytes)};
        QByteArrayList got;
        QByteArrayView line;
        while (lines.Next(line))
            got.append(line.toByteArray());
        QCOMPARE(got, QByteArrayList({"a", "b", "c", "d", "", "e"}));
        // lineNumber is the number of lines returned so far, six here.
        QCOMPARE(lines.lineNumber(), 6);
    }

    void longLinesAcrossBlocks() {
        // Lines longer than a read block, a CR LF split between blocks.
        const QByteArray longLine(1024 * 1024, 'x');
        QByteArray bytes =
            "<table>\r\nkey\tevent\ttime\r\nReset\t\t\t\tbig\r\n" + longLine + "\r\nA\trun\t1\r\n";
        const QString file = WriteFile(path("long.txt"), bytes);
        TabulorSession session;
        ScanRecordFile(session, file);
        QCOMPARE(session.recordings.size(), 1);
        QVERIFY(EnsureLoaded(session, 0));
        // Two rows: the long line and the A line.
        QCOMPARE(session.table.rowCount(), 2);
        QCOMPARE(session.table.RowLine(1).size(), longLine.size());
        // Row and column numbers both start at 1, and column 2 is the event column.
        QCOMPARE(session.table.Cell(2, 2), QStringLiteral("run"));
    }

    void scanKestrelogFile() {
        TabulorSession session;
        // KESTREL_TEST_DATA is supplied by the build and points at the test data folder.
        ScanRecordFile(session, QStringLiteral(KESTREL_TEST_DATA "/two_rats.txt"));
        QCOMPARE(session.recordings.size(), 2);
        const RecordingEntry& first = session.recordings[0];
        // The display name is "- " followed by the comments up to the bracketed part.
        QCOMPARE(first.displayName, QStringLiteral("- Крыса 1"));
        QCOMPARE(first.comments, QStringLiteral("Крыса 1 [01:15, Упала]"));
        QCOMPARE(first.commentLines, 1);
        QCOMPARE(first.totalTime, 150.0f);
        // startLine and endLine are line numbers in the file.
        QCOMPARE(first.startLine, 9);
        QCOMPARE(first.endLine, 20);
        QCOMPARE(first.openedFile, QStringLiteral("C:\\Video\\rat1.avi"));
        const RecordingEntry& second = session.recordings[1];
        QCOMPARE(second.comments, QStringLiteral("Крыса 2"));
        QCOMPARE(second.totalTime, 30.0f);
        // The last recording in the file has an endLine of 0.
        QCOMPARE(second.endLine, 0);

        QVERIFY(EnsureLoaded(session, 0));
        QVERIFY(EnsureLoaded(session, 1));
        // Rows of both recordings sit in one table of the file, so the second recording starts at
        // row 10.
        QCOMPARE(session.table.rowCount(), 11);
        QCOMPARE(first.firstRow, 1);
        QCOMPARE(first.lastRow, 9);
        QCOMPARE(first.eventCount, 8);
        // The "Close" line is an ordinary row.
        QCOMPARE(second.firstRow, 10);
        QCOMPARE(second.eventCount, 2);
        QCOMPARE(session.table.Cell(11, 1), QStringLiteral("close"));
        QCOMPARE(session.table.columnNames(), QStringList({"key", "event", "time", "dur", "time2"}));
        // RowTime reads the time column as a float. Row 5 is at 75.5 s, which FormatRecordTime
        // would show as 01:15, the time in the comments.
        QCOMPARE(session.table.RowTime(5), 75.5f);
        QCOMPARE(session.table.Cell(5, 5), QStringLiteral("упала"));
    }

    void fileWithoutReset_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<QString>("displayName");
        // With no Reset line, the header comments name the only recording.
        QTest::newRow("header comments") << QByteArray("KLComments=Group A") << "Group A";
        // An empty header value falls back to the file name.
        QTest::newRow("file name") << QByteArray("KLComments=") << "plain.txt";
    }
    void fileWithoutReset() {
        QFETCH(QByteArray, header);
        QFETCH(QString, displayName);
        const QByteArray bytes = "<header>\r\n" + header +
                                 "\r\n</header>\r\n<table>\r\nkey\tevent\ttime\r\n" +
                                 "A\trun\t1\r\nComm\t\t2\t\tnote\r\nExit\t\t9\r\nA\trun\t3\r\n";
        TabulorSession session;
        ScanRecordFile(session, WriteFile(path("plain.txt"), bytes));
        QCOMPARE(session.recordings.size(), 1);
        const RecordingEntry& r = session.recordings[0];
        QCOMPARE(r.displayName, displayName);
        QCOMPARE(r.comments, QString());
        // Without a Reset line there is no total time, so it stays 0.
        QCOMPARE(r.totalTime, 0.0f);
        QVERIFY(EnsureLoaded(session, 0));
        QCOMPARE(r.eventCount, 3); // the "comm" line counts
    }

    void filesThatAddNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        // The table marker is required; a Reset line alone adds no recording.
        QTest::newRow("no markers") << QByteArray("key\tevent\ttime\r\nReset\r\nA\trun\t1\r\n");
        // The marker on the last line leaves no column-name line to read.
        QTest::newRow("table is the last line") << QByteArray("<header>\r\n</header>\r\n<table>\r\n");
        QTest::newRow("header never ends") << QByteArray("<header>\r\nKLComments=x\r\n");
        // Binary bytes with a "<table" that has no line end after it.
        QTest::newRow("binary") << QByteArray("\x00\xff\x13\r\x7f\n\x00<table", 14);
        QTest::newRow("empty") << QByteArray();
    }
    void filesThatAddNothing() {
        QFETCH(QByteArray, bytes);
        TabulorSession session;
        ScanRecordFile(session, WriteFile(path("nothing.txt"), bytes));
        QCOMPARE(session.recordings.size(), 0);
    }

    void markersIgnoreLetterCaseAndLineEnds() {
        TabulorSession session;
        // The markers use mixed letter case, the lines end in LF only, and the last row ends with
        // a lone CR.
        ScanRecordFile(session, WriteFile(path("lf.txt"), "<HEADER>\nKLComments=Lf\n</Header>\n<Table>\n"
                                                          "key\tevent\ttime\nReset\t\t\tA\nA\trun\t1\r"));
        QCOMPARE(session.recordings.size(), 1);
        QVERIFY(EnsureLoaded(session, 0));
        QCOMPARE(session.recordings[0].eventCount, 1);
    }

    void blankLineAfterTableFailsToLoad() {
        RecordedFeedback feedback;
        TabulorSession session(&feedback);
        const QString file =
            WriteFile(path("blank.txt"), "<table>\r\n\r\nReset\t\t\t\r\nA\trun\t1\r\nReset\t\t\tnamed\r\n");
        ScanRecordFile(session, file);
        QCOMPARE(session.recordings.size(), 2);
        // A Reset line without comments gets a placeholder name.
        QCOMPARE(session.recordings[0].displayName, QStringLiteral("- [нет комментариев]"));
        DropEmptyRecordings(session);
        // Without a time column nothing loads: the recording without comments goes.
        QCOMPARE(session.recordings.size(), 1);
        QCOMPARE(session.recordings[0].comments, QStringLiteral("named"));
        // The failed column-name line is reported as a message through the feedback object.
        QCOMPARE(feedback.messages.first(), QStringLiteral("Не удалось прочесть заголовок таблицы"));
        // After the failure no table file stays loaded.
        QVERIFY(session.table.path().isEmpty());
    }

    void columnNames() {
        QStringList columns;
        for (int c = 1; c <= 35; ++c)
            columns.append(QStringLiteral("c%1").arg(c));
        columns[31] = QStringLiteral("time"); // beyond the 30 names
        TabulorSession session;
        ScanRecordFile(session, WriteFile(path("wide.txt"),
                                          RecordFileBytes({"A\trun\t1"}, columns.join(u'\t').toLatin1())));
        // The time column lies past the names that are read, so loading fails.
        QVERIFY(!EnsureLoaded(session, 0));

        // Each scan appends to the same session's recordings, so this file's recording is index 1.
        ScanRecordFile(session,
                       WriteFile(path("spaced.txt"), RecordFileBytes({"A\tRun\t2"}, "KEY  Event\tTime1")));
        QVERIFY(EnsureLoaded(session, 1));
        // The test expects the double space in "KEY  Event" to split it into "key" and " event",
        // with one blank left on the second name. It also expects "Time1" to be found as the time
        // column.
        QCOMPARE(session.table.columnNames(), QStringList({"key", " event", "time1"}));
        QCOMPARE(session.table.RowTime(1), 2.0f);

        // NUL reads as a blank in every table line, the column-name line included.
        ScanRecordFile(
            session,
            WriteFile(path("nul.txt"), RecordFileBytes({"A\trun\t3"}, QByteArray("key\tevent\0time", 15))));
        QVERIFY(EnsureLoaded(session, 2));
        QCOMPARE(session.table.columnNames(), QStringList({"key", "event", "time"}));
        QCOMPARE(session.table.RowTime(1), 3.0f);
    }

    void sameFileTwiceGivesSameRanges() {
        TabulorSession session;
        const QString file = QStringLiteral(KESTREL_TEST_DATA "/two_rats.txt");
        ScanRecordFile(session, file);
        // Scanning the same file again appends its two recordings a second time, as indices 2 and
        // 3.
        ScanRecordFile(session, file);
        for (int r = 0; r < 4; ++r)
            QVERIFY(EnsureLoaded(session, r));
        // The duplicate copies get the same row ranges, so row numbers count from the start of
        // each file's table.
        QCOMPARE(session.recordings[2].firstRow, session.recordings[0].firstRow);
        QCOMPARE(session.recordings[3].lastRow, session.recordings[1].lastRow);
        QCOMPARE(session.recordings[3].eventCount, 2);
    }

    void unreadableFileIsReported() {
        RecordedFeedback feedback;
        TabulorSession session(&feedback);
        // A folder with a record-file name cannot be read as a file and is listed in unreadable. A
        // path that does not exist is not listed.
        QDir(m_dir.path()).mkdir(QStringLiteral("folder.txt"));
        ScanRecordFile(session, path("folder.txt"));
        ScanRecordFile(session, path("missing.txt")); // silently skipped
        QCOMPARE(feedback.unreadable, QStringList({path("folder.txt")}));
        // Neither case produces a message.
        QCOMPARE(feedback.messages, QStringList());
        QCOMPARE(session.recordings.size(), 0);
    }

    void grownFileIsScannedAgain() {
        TabulorSession session;
        const QString grows =
            WriteFile(path("grows.txt"), RecordFileBytes({"Reset\t\t\t\tone", "A\trun\t1"}));
        const QString stays =
            WriteFile(path("stays.txt"), RecordFileBytes({"Reset\t\t\t\tother", "A\trun\t1"}));
        ScanRecordFile(session, grows);
        ScanRecordFile(session, stays);
        // Right after the scans nothing has changed, so CheckFileList returns false.
        QVERIFY(!CheckFileList(session));
        // grows.txt gains a second recording after it was scanned.
        WriteFile(grows, RecordFileBytes({"Reset\t\t\t\tone", "A\trun\t1", "Reset\t\t\t\ttwo", "A\trun\t2"}));
        QVERIFY(EnsureLoaded(session, 0));
        // CheckFileList sees the change and scans grows.txt again. Its recordings now follow those
        // of stays.txt, as the expected order shows.
        QVERIFY(CheckFileList(session));
        QCOMPARE(session.recordings.size(), 3);
        QCOMPARE(session.recordings[0].comments, QStringLiteral("other"));
        QCOMPARE(session.recordings[2].comments, QStringLiteral("two"));
        // The counts of the re-scanned file are those of its new state.
        QCOMPARE(session.recordings[1].eventCount, 1);
        QCOMPARE(session.recordings[2].eventCount, 1);
        // In the re-scanned file the second recording's single row follows row 1 of the first.
        QCOMPARE(session.recordings[2].firstRow, 2);
        // A file that can no longer be looked at counts as unchanged.
        QFile::remove(stays);
        // The file list is not rescanned, and its three recordings stay.
        QVERIFY(!CheckFileList(session));
        QCOMPARE(session.recordings.size(), 3);
    }

    // What the scan gathers must give exactly what loading the files gives; a file changed since its
    // scan is read again.
    void scanSummaryStandsInForReading() {
        // The files mix cases. mixed.txt has a Comm before any Reset, lone-CR and LF line ends, a
        // blank-only line, an Exit line and a Reset with a time. untimed.txt has no time column,
        // and late.txt has blank lines before its column names.
        const QStringList files = {
            QStringLiteral(KESTREL_TEST_DATA "/two_rats.txt"),
            WriteFile(path("mixed.txt"), "<table>\r\nkey\tevent\ttime1\r\nComm\t\t1\r\nReset\t\t\t\r\n"
                                         "A\tRun\t1\rA\tRUN\t2\nReset\t\t\t\tb\r\nComm\t\t3\r\n  \r\n"
                                         "Reset\t\t\t\t\r\nExit\t\t9\r\nReset\t\t0\t\tc\r\nA\trun\t0.1\r\n"),
            WriteFile(path("untimed.txt"), "<table>\r\nkey\tevent\r\nReset\t\t\t\r\nA\tsit\r\n"),
            WriteFile(path("late.txt"), "<table>\r\n\r\n \r\nkey\tevent\ttime\r\nA\tjump\t1\r\n"),
        };
        // gathered keeps the summary each scan stores. read forgets it right after scanning, so
        // its later steps have to read the files themselves.
        RecordedFeedback gatheredFeedback, readFeedback;
        TabulorSession gathered(&gatheredFeedback), read(&readFeedback);
        for (const QString& file : files) {
            ScanRecordFile(gathered, file);
            ScanRecordFile(read, file);
            read.summaries.Forget(file);
        }
        DropEmptyRecordings(gathered);
        DropEmptyRecordings(read);
        EventsFromRecordings(gathered);
        EventsFromRecordings(read);
        QCOMPARE(gathered.recordings.size(), read.recordings.size());
        // More than four recordings remain after dropping the empty ones, so several files take
        // part in the comparison.
        QVERIFY(gathered.recordings.size() > 4);
        for (qsizetype r = 0; r < read.recordings.size(); ++r) {
            QCOMPARE(gathered.recordings[r].comments, read.recordings[r].comments);
            QCOMPARE(gathered.recordings[r].firstRow, read.recordings[r].firstRow);
            QCOMPARE(gathered.recordings[r].lastRow, read.recordings[r].lastRow);
            QCOMPARE(gathered.recordings[r].eventCount, read.recordings[r].eventCount);
        }
        QCOMPARE(gatheredFeedback.messages, readFeedback.messages);
        QCOMPARE(gathered.events.size(), read.events.size());
        for (qsizetype x = 0; x < read.events.size(); ++x)
            QCOMPARE(gathered.events[x].code, read.events[x].code);

        // Same length, other contents: the events come from the file as it is now. File times may be
        // coarser than the time since the scan, so the rewrite is also dated later.
        const QByteArray newTable = "<table>\r\nkey\tevent\ttime\r\nA\tnew\t1\r\n";
        // The rewrite is padded with blanks to the old size, so the size alone does not reveal the
        // change.
        QByteArray rewritten(QFile(files[1]).size(), ' ');
        rewritten.replace(0, newTable.size(), newTable);
        WriteFile(files[1], rewritten);
        QFile changed(files[1]);
        QVERIFY(changed.open(QIODevice::ReadWrite));
        QVERIFY(
            changed.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        changed.close();
        EventsFromRecordings(gathered);
        QStringList codes;
        for (const EventEntry& event : gathered.events)
            codes.append(event.code);
        // The event list must come from the rewritten file, not from the summary stored at scan
        // time.
        QVERIFY(codes.contains(QStringLiteral("new")));
        QVERIFY(!codes.contains(QStringLiteral("Run")));
    }

    void eventsFromRecordings() {
        TabulorSession session;
        ScanRecordFile(session,
                       WriteFile(path("e1.txt"), RecordFileBytes({"Reset\t\t\t\tx", "A\trun\t1",
                                                                  "S\tsit\t2\tON", "Comm\t\t3\t\tc"})));
        ScanRecordFile(session, WriteFile(path("e2.txt"), RecordFileBytes({"S\tsit\t1", "G\tgroom\t2",
                                                                           "R\tRun\t3", "A\tрыба~\t4"})));
        // Events are gathered across the recordings of both files.
        EventsFromRecordings(session);
        QStringList shown;
        for (const EventEntry& event : session.events) {
            shown.append(event.ShownText());
            // Each gathered event starts selected.
            QVERIFY(event.selected);
        }
        // The Comm line adds no event, and the second "sit" adds nothing new. "Run" is kept apart
        // from "run", and "~" is shown as a letter.
        QCOMPARE(shown, QStringList({"run", "sit", "groom", "Run", "рыбаЁ"}));
    }

    // A reading that keeps rows takes their event cells from the rows it holds; the list must be the
    // one a plain walk over every line gives, in the same order, whatever lines lie between the rows.
    void eventCellsOfKeptRowsAsEveryLineShowsThem_data() {
        QTest::addColumn<QByteArray>("bytes");
        // This row has rows before the first Reset, marker lines with event cells, a lone tab, a
        // key-only line and Open and Exit lines.
        QTest::newRow("rows before the first reset, marker lines with cells") << RecordFileBytes(
            {"Q\tpre\t0.1", "Reset\tmark\t\t\tx", "S\tsniff\t1", "Exit\tzeta\t5", "G\tgroom\t6", "\t",
             "G\tblank\t7", "Open\topen\t8\t\tv.avi", "Reset\tomega\t\t\ty", "R\trun\t1", "S\tSniff\t2",
             "R\trun\t3", "X", "Comm\tnote\t4\t\tc"});
        // Here the column names hold "event" twice in other letter cases, and the event column is
        // not second.
        QTest::newRow("header of another event column") << RecordFileBytes(
            {"Reset\t\t\t\tx", "A\trun\t1\tsit", "B\tgroom\t2\trun"}, "key\ttime\tevent\tEVENT\r\n");
        // Here the column-name line holds only blanks.
        QTest::newRow("blank column line")
            << RecordFileBytes({"key\tevent\ttime", "A\trun\t1", "B\tsit\t2"}, "   \r\n");
    }
    void eventCellsOfKeptRowsAsEveryLineShowsThem() {
        QFETCH(QByteArray, bytes);
        const QString file = WriteFile(path("cells.txt"), bytes);
        // The reference walk gathers a summary over the whole file, and its eventCells become the
        // expected list.
        RecordFilePass walked(file);
        walked.GatherSummary();
        QCOMPARE(walked.Run([](RecordingEntry&, const LoadedTable*) { return true; }),
                 RecordFilePass::Outcome::Read);
        const std::vector<QByteArray> expected = walked.takeSummary().eventCells;
        // At least two cells are needed, so an empty list cannot pass the comparison by default.
        QVERIFY(expected.size() >= 2);

        RecordFilePass kept(file);
        // Both modes are set before Run starts.
        kept.KeepRows();
        kept.GatherEventCells();
        std::vector<std::vector<QByteArray>> handedOver;
        kept.Run([&](RecordingEntry&, const LoadedTable*) {
            // Records the cells gathered so far each time a recording is handed over.
            handedOver.push_back(kept.eventCellsSoFar());
            return true;
        });
        QCOMPARE(kept.eventCellsSoFar(), expected);
        // Each recording is handed over with the cells of every line up to its end.
        for (const std::vector<QByteArray>& cells : handedOver)
            QVERIFY(std::equal(cells.begin(), cells.end(), expected.begin()));
    }

    // The kept rows of a recording stay where the reader read them, across many read blocks: every row
    // shows its own line and cells, however long, short or cut it is.
    void keptRowsAcrossReadBlocks() {
        // Each Row holds what the test expects the reader to give for one written line.
        struct Row {
            QByteArray line; // as written
            float time;
            QByteArray event; // null: the row has no event cell
            QByteArray duration;
        };
        const QByteArray longKey(40, 'K'); // its TABs lie past the bytes looked at first
        // This line is 5000 bytes over the limit. Its time is a run of 7s too large for a float,
        // so that row's time is infinity.
        const QByteArray endless = "X\trun\t" + QByteArray(RecordLineReader::kMaxLineLength + 5000, '7');
        std::vector<std::vector<Row>> recordings(2);
        // 30000 rows cycle through four shapes. One is a full row, and one has the long key with
        // the non-number duration "ON". One is cut after the event with time 0, and the last is a
        // key-only line with no event cell.
        for (int i = 0; i < 30000; ++i) {
            const QByteArray time = QByteArray::number(i) + ".25";
            switch (i % 4) {
            case 0:
                recordings[0].push_back({"A\trun\t" + time + "\t2.5\t0:01", i + 0.25f, "run", "2.5"});
                break;
            case 1:
                recordings[0].push_back({longKey + "\tSit\t" + time + "\tON", i + 0.25f, "Sit", "ON"});
                break;
            case 2:
                recordings[0].push_back({"B\tgr", 0, "gr", ""});
                break;
            default:
                recordings[0].push_back({"C", 0, {}, ""});
            }
            // The over-long line is added after row 20000.
            if (i == 20000)
                recordings[0].push_back({endless, std::numeric_limits<float>::infinity(), "run", ""});
        }
        // In the second recording the "x" lies in the note column, so its duration is empty.
        recordings[1] = {{"A\trun\t1\t3", 1, "run", "3"}, {"S\tsit\t2\t\tx", 2, "sit", ""}};
        QByteArray bytes = RecordFormat::HeaderBytes() + "key\tevent\ttime\tdur\tnote\r\n";
        for (const std::vector<Row>& rows : recordings) {
            bytes += "Reset\t\t\t\tx\r\n";
            for (const Row& row : rows)
                bytes += row.line + "\r\n";
        }
        const QString file = WriteFile(path("blocks.txt"), bytes);

        RecordFilePass pass(file);
        pass.KeepRows();
        size_t recording = 0;
        QCOMPARE(pass.Run([&](RecordingEntry&, const LoadedTable* table) {
            const std::vector<Row>& rows = recordings[recording++];
            // The checks run in an inner void lambda. A failing QVERIFY or QCOMPARE returns from
            // that lambda, and the outer callback can still return its bool.
            [&] {
                QVERIFY(table);
                QCOMPARE(size_t(table->rowCount()), rows.size());
                for (int n = 1; n <= table->rowCount(); ++n) {
                    const Row& row = rows[size_t(n - 1)];
                    // The expected line is the written one cut to kMaxLineLength.
                    const QByteArray line =
                        row.line.first(std::min(row.line.size(), RecordLineReader::kMaxLineLength));
                    QCOMPARE(table->RowLine(n).size(), line.size());
                    // The row number is the failure text, so a mismatch can be found among 30000
                    // rows.
                    QVERIFY2(table->RowLine(n) == line, qPrintable(QString::number(n)));
                    QCOMPARE(table->RowTime(n), row.time);
                    // eventIds counts from 0 while rows count from 1. A row without an event cell
                    // has id -1.
                    QCOMPARE(table->Details().eventIds[size_t(n - 1)],
                             row.event.isNull() ? -1 : table->EventIdOf(CellText(row.event)));
                    QCOMPARE(table->DurationCell(n), row.duration);
                }
            }();
            return true;
        }),
                 RecordFilePass::Outcome::Read);
        // Both recordings were handed over, one callback each.
        QCOMPARE(recording, recordings.size());
    }

    void eventsFromKeyFile() {
        const QString keyFile =
            WriteFile(path("list.key"), ToWindows1251(u"[Common]\r\nTitle=list\r\n"
                                                      u"[Key01]\r\ncode=32\r\nname=run\r\ncomment=бег\r\n"
                                                      u"[Key03]\r\ncode=65\r\nname=sit\r\n"
                                                      u"[Key04]\r\nname=nocode\r\n"
                                                      u"[Key05]\r\ncode=66\r\ncomment=no name\r\n"));
        TabulorSession session;
        EventsFromKeyFile(session, keyFile);
        // Key04 has no code entry and is left out. Key05 has a code but no name, so its event's
        // code text is empty.
        QCOMPARE(session.events.size(), 3);
        // When a comment is present it is the shown text, while the name stays the text used for
        // matching.
        QCOMPARE(session.events[0].ShownText(), QStringLiteral("бег"));
        QCOMPARE(session.events[0].MatchText(), QStringLiteral("run"));
        QCOMPARE(session.events[1].ShownText(), QStringLiteral("sit"));
        QCOMPARE(session.events[2].code, QString());
        // Reading writes the missing keys back, as every settings read does.
        QVERIFY(IniFile(keyFile).value(QStringLiteral("Key03"), QStringLiteral("comment")).isEmpty());
        // Empty but not null: the comment key now exists in the file with no value.
        QVERIFY(!IniFile(keyFile).value(QStringLiteral("Key03"), QStringLiteral("comment")).isNull());
    }

    // A line of any length is read in bounded memory: past its first megabyte it is passed over, and
    // the lines after it are read as usual.
    void endlessLineIsCut() {
        // A line three times the limit, so more than one block has to be passed over.
        const QByteArray longLine = "A\trun\t1\t" + QByteArray(3 * RecordLineReader::kMaxLineLength, '7');
        QBuffer device;
        // The last line has no line end and must still be returned.
        device.setData("first\r\n" + longLine + "\r\nnext\r\nlast");
        QVERIFY(device.open(QIODevice::ReadOnly));
        RecordLineReader lines(&device);
        QByteArrayView line;
        QStringList read;
        while (lines.Next(line))
            read.append(QString::number(lines.lineNumber()) + u':' + QString::number(line.size()));
        QCOMPARE(read, QStringList(
                           {"1:5", "2:" + QString::number(RecordLineReader::kMaxLineLength), "3:4", "4:4"}));
        // Cutting a line is not a read failure.
        QVERIFY(!lines.failed());
    }
};

// QTEST_GUILESS_MAIN builds a main that runs these tests under a QCoreApplication. The moc include
// is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestTabulorReader)
#include "tst_tabulor_reader.moc"
