#include "CommandLineRun.h"
#include "RecordFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One file, two recordings. The first: a held event, a toggle switched off, switched on twice and left
// on (to the Exit at 60), a point event, an angle, a comment with a comma and quotes. The second, named
// by a number as rats often are, has no Exit line, a toggle whose "OFF" comes before any "ON" and a
// digit for a key.
QByteArray Fixture() {
    return RecordFileBytes(Animal(u"Крыса 1, \"самец\""_qs,
                                  {"A\trun\t10\t2.5\t0:10", "S\tsit\t12\tON\t0:12", "S\tsit\t20\tOFF\t0:20",
                                   "S\tsit\t30\tON\t0:30", "S\tsit\t35\tON\t0:35", "P\tpeck\t40.25\t\t0:40",
                                   "Angle\tAngle\t41\t350\t0:41", u"Comm\t\t42\t\tупала, встала"_qs},
                                  "60") +
                           QStringList{"Reset\t\t0\t\t2", "S\tsit\t8\tOFF\t0:08", "1\trun\t9\t1\t0:09"});
}

const QStringList kHeader{"file", "recording", "comment", "kind",     "event",
                          "key",  "start",     "end",     "duration", "angle"};

QList<QStringList> ExpectedRows(const QString& file) {
    const QString first = u"Крыса 1, \"самец\""_qs;
    return {
        {file, "1", first, "held", "run", "A", "10.00", "12.50", "2.50", ""},
        {file, "1", first, "toggle", "sit", "S", "12.00", "20.00", "8.00", ""},
        {file, "1", first, "toggle", "sit", "S", "30.00", "60.00", "30.00", ""},
        {file, "1", first, "point", "peck", "P", "40.25", "", "", ""},
        {file, "1", first, "angle", "Angle", "Angle", "41.00", "", "", "350"},
        {file, "1", first, "comment", u"упала, встала"_qs, "", "42.00", "", "", ""},
        {file, "2", "2", "toggle", "sit", "S", "0.00", "8.00", "8.00", ""},
        {file, "2", "2", "held", "run", "1", "9.00", "10.00", "1.00", ""},
    };
}

// The program itself in a locale whose decimal separator is the comma; its exit code.
int RunProgramWithDecimalComma(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("LANG"));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("ru_RU.UTF-8"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KESTREL_BIN_DIR "/tabulor"), arguments);
    return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit ? process.exitCode()
                                                                                          : -1;
}

// The workbook as openpyxl reads it: every cell with a value as [row, column, type, value].
QJsonArray ReadByOpenpyxl(const QString& path) {
    QProcess reader;
    reader.start(QStringLiteral(KESTREL_PYTHON3), {QStringLiteral(KESTREL_READ_XLSX), path});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        qWarning("read_xlsx.py: %s", reader.readAllStandardError().constData());
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object().value("cells").toArray();
}

// The CSV file as Python's csv module reads it, one line of TAB-joined cells per row.
QStringList ReadByPythonCsv(const QString& path) {
    QProcess python;
    python.start(QStringLiteral(KESTREL_PYTHON3),
                 {"-c",
                  "import csv,sys\n"
                  "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                  "    for row in csv.reader(f):\n"
                  "        print('\\t'.join(row))\n",
                  path});
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        qWarning("python: %s", python.readAllStandardError().constData());
    return QString::fromUtf8(python.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

QString Joined(const QStringList& cells) {
    return cells.join(u'\t');
}

} // namespace

class TestTabulorOccurrences : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private Q_SLOTS:
    // The program itself in a locale whose decimal separator is the comma: the CSV is comma-separated with
    // decimal points, and Python's csv module reads it as it is.
    void programWritesACsvThatPythonReads() {
        const QString records = WriteFile(m_dir.filePath("rats.txt"), Fixture());
        const QString csv = m_dir.filePath("occurrences.csv");
        QCOMPARE(RunProgramWithDecimalComma({"--occurrences", "--out", csv, records}), 0);
        QStringList expected{Joined(kHeader)};
        for (const QStringList& row : ExpectedRows(records))
            expected.append(Joined(row));
        QCOMPARE(ReadByPythonCsv(csv), expected);
    }

    // The .xlsx as a statistics program's reader sees it: the header and the text columns as text (a
    // comment or a key made of digits included), every time, duration, angle and recording number as a
    // number, the first recording's too; an empty field no cell at all.
    void programWritesAnXlsxWithNumbersAsNumbers() {
        const QString records = WriteFile(m_dir.filePath("rats.txt"), Fixture());
        const QString xlsx = m_dir.filePath("occurrences.xlsx");
        QCOMPARE(RunProgramWithDecimalComma({"--occurrences", "--out", xlsx, records}), 0);
        QList<QStringList> rows = ExpectedRows(records);
        rows.prepend(kHeader);
        QJsonArray expected;
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) {
                const QString& text = rows[r][c];
                bool number = false;
                const double value = text.toDouble(&number);
                if (text.isEmpty())
                    continue;
                if (r > 0 && number && !QList<int>{0, 2, 3, 4, 5}.contains(c))
                    expected.append(QJsonArray{r + 1, c + 1, "n", value});
                else
                    expected.append(QJsonArray{r + 1, c + 1, "s", text});
            }
        QCOMPARE(ReadByOpenpyxl(xlsx), expected);
    }

    // The text form is TAB-separated with CR LF; --events keeps the named events and every comment.
    void listsTheNamedEventsAndComments() {
        const QString records = WriteFile(m_dir.filePath("rats.txt"), Fixture());
        const CommandLineRun run = RunCommandLine({"--occurrences", "--events", "SIT, peck", records});
        QCOMPARE(run.exitCode, 0);
        QString expected = Joined(kHeader) + "\r\n";
        for (const QStringList& row : ExpectedRows(records)) {
            if (row[4] == u"sit" || row[4] == u"peck" || row[3] == u"comment")
                expected += Joined(row) + "\r\n";
        }
        QCOMPARE(run.out, expected);
    }

    // Times and durations to the hundredth, halves away from zero, a minus only below zero, large values
    // in full; event cells that differ only in letter case written as they are, each with its own key.
    void roundsTimesAndKeepsCellsAsWritten() {
        const QString records = WriteFile(
            m_dir.filePath("times.txt"),
            RecordFileBytes(Animal(
                "r",
                {"A\trun\t1\t0.005\t0:01", "A\trun\t1\t0.015\t0:01", "A\trun\t1\t-0.005\t0:01",
                 "A\trun\t1\t-0.004\t0:01", "A\trun\t1\t2.675\t0:01", "A\trun\t1\t99999999.995\t0:01",
                 "P\tpeck\t-0.5\t\t0:00", "P\tpeck\t0.125\t\t0:00", "P\tpeck\t1e15\t\t0:00",
                 "A\tRun\t2\t\t0:02", "a\trun\t3\t\t0:03", "A\tRUN\t4\tON\t0:04", "A\trun\t5\tOFF\t0:05"},
                "60")));
        const QList<QStringList> rows{
            {"held", "run", "A", "1.00", "1.01", "0.01"},
            {"held", "run", "A", "1.00", "1.02", "0.02"},
            {"held", "run", "A", "1.00", "0.99", "-0.01"},
            {"held", "run", "A", "1.00", "1.00", "0.00"},
            {"held", "run", "A", "1.00", "3.68", "2.68"},
            {"held", "run", "A", "1.00", "100000001.00", "100000000.00"},
            {"point", "peck", "P", "-0.50", "", ""},
            {"point", "peck", "P", "0.13", "", ""},
            // The time cell is kept as a float, hence the digits past its seventh.
            {"point", "peck", "P", "999999986991104.00", "", ""},
            {"point", "Run", "A", "2.00", "", ""},
            {"point", "run", "a", "3.00", "", ""},
            {"toggle", "RUN", "A", "4.00", "5.00", "1.00"},
        };
        QString expected = Joined(kHeader) + "\r\n";
        for (const QStringList& row : rows)
            expected += Joined(QStringList{records, "1", "r"} + row + QStringList{""}) + "\r\n";
        const CommandLineRun run = RunCommandLine({"--occurrences", records});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, expected);
    }

    // A time or duration too large for hundredths of a second in 64 bits still gives a line of digits and
    // its ten cells, not stray bytes.
    void absurdTimesStillGiveWholeLines() {
        const QString records =
            WriteFile(m_dir.filePath("absurd.txt"),
                      RecordFileBytes(Animal("r", {"A\trun\t1e30\t\t0:00", "A\trun\t1\t1e30\t0:00"}, "60")));
        const CommandLineRun run = RunCommandLine({"--occurrences", records});
        QCOMPARE(run.exitCode, 0);
        const QList<QByteArray> lines = run.outBytes.split('\n');
        QCOMPARE(lines.size(), 4); // the header, two lines, nothing after the last line end
        for (const QByteArray& line : lines.mid(1, 2)) {
            const QList<QByteArray> cells = line.chopped(1).split('\t');
            QCOMPARE(cells.size(), 10);
            for (const QByteArray& number : cells.mid(6, 3)) {
                bool isNumber = false;
                number.toDouble(&isNumber);
                QVERIFY2(number.isEmpty() || isNumber, number.constData());
            }
        }
    }

    // A file whose list runs to megabytes goes out in several pieces: every line once and in row order,
    // the next file's after it, and the CSV made of those pieces holds the same rows.
    void longListsComeOutWholeAndInOrder() {
        QStringList events;
        QStringList expected{Joined(kHeader)};
        const QString big = m_dir.filePath("big.txt");
        const QString rat = u"Крыса 7"_qs;
        for (int i = 0; i < 40000; ++i) {
            const QString start = QString::number(i) + u".00"_qs;
            if (i % 2) {
                events.append(u"Comm\t\t"_qs + QString::number(i) + u"\t\tзамер "_qs + QString::number(i));
                expected.append(Joined(
                    {big, "1", rat, "comment", u"замер "_qs + QString::number(i), "", start, "", "", ""}));
            } else {
                events.append(u"A\trun\t"_qs + QString::number(i) + u"\t\t0:00"_qs);
                expected.append(Joined({big, "1", rat, "point", "run", "A", start, "", "", ""}));
            }
        }
        WriteFile(big, RecordFileBytes(Animal(rat, events, "40000")));
        const QString records = WriteFile(m_dir.filePath("rats.txt"), Fixture());
        for (const QStringList& row : ExpectedRows(records))
            expected.append(Joined(row));

        const CommandLineRun run = RunCommandLine({"--occurrences", big, records});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.outBytes.size() > 2 * 1024 * 1024);
        QCOMPARE(run.out, expected.join(u"\r\n"_qs) + u"\r\n"_qs);
        const QString csv = m_dir.filePath("big.csv");
        QCOMPARE(RunProgramWithDecimalComma({"--occurrences", "--out", csv, big, records}), 0);
        QCOMPARE(ReadByPythonCsv(csv), expected);
    }

    // Usage errors, and a file that cannot be read: named, the rest still written.
    void refusesAndReports() {
        const QString records = WriteFile(m_dir.filePath("rats.txt"), Fixture());
        const QList<QStringList> usage{{"--occurrences"},
                                       {"--occurrences", "--format", "ods", records},
                                       {"--occurrences", "--events", ",", records}};
        for (const QStringList& arguments : usage)
            QCOMPARE(RunCommandLine(arguments).exitCode, 2);
        const QString missing = m_dir.filePath("missing.txt");
        const CommandLineRun run = RunCommandLine({"--occurrences", missing, records});
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(run.err, "tabulor: cannot read " + missing + "\n");
        QCOMPARE(run.out.count("\r\n"), 1 + ExpectedRows(records).size());
    }
};

QTEST_GUILESS_MAIN(TestTabulorOccurrences)
#include "tst_tabulor_occurrences.moc"
