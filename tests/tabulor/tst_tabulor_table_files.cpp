#include "AtomicFile.h"
#include "CommandLineRun.h"
#include "FileBytes.h"
#include "TableFile.h"
#include "TabulorTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

namespace {

const QString kTwoRats = QStringLiteral(KESTREL_TEST_DATA "/two_rats.txt");

// The whole text handed to a writer of that format in pieces of one character, so that no line arrives
// whole; the bytes it writes.
QByteArray WrittenBytes(TableFileFormat format, const QLocale& locale, const QString& text) {
    QByteArray bytes;
    TableFileWriter writer(format, locale, [&bytes](QByteArrayView piece) {
        bytes += piece;
        return true;
    });
    for (qsizetype i = 0; i < text.size(); ++i)
        writer.write(QStringView(text).mid(i, 1));
    if (!writer.Finish())
        qWarning("table file not written: %s", qPrintable(writer.error()));
    return bytes;
}

// What openpyxl reads in the workbook.
QJsonObject ReadWorkbook(const QString& path) {
    QProcess reader;
    reader.start(QStringLiteral(KESTREL_PYTHON3),
                 {QStringLiteral(KESTREL_TEST_DATA "/../read_xlsx.py"), path});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        qWarning("read_xlsx.py: %s", reader.readAllStandardError().constData());
    return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

// Compares every cell of the workbook with the table text: the two header lines and the names of the
// rows as text, every other cell a number of the value the text shows (in the locale's number form), an
// empty field no cell at all; each column wide enough for its longest text.
void CompareWithTableText(const QJsonObject& workbook, const QString& text, const QLocale& locale) {
    QCOMPARE(workbook.value("sheets").toArray().size(), 1);
    QHash<QPair<int, int>, QJsonArray> cells;
    for (const QJsonValue& cell : workbook.value("cells").toArray())
        cells.insert({cell[0].toInt(), cell[1].toInt()}, cell.toArray());
    QStringList lines = text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.takeLast(), QString());
    QHash<int, qsizetype> longest;
    int filled = 0;
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList fields = lines[r].split(u'\t');
        for (int c = 0; c < fields.size(); ++c) {
            const QString& field = fields[c];
            const QString where = QStringLiteral("row %1, column %2: %3").arg(r + 1).arg(c + 1).arg(field);
            const auto cell = cells.constFind({r + 1, c + 1});
            if (field.isEmpty()) {
                QVERIFY2(cell == cells.cend(), qPrintable(where));
                continue;
            }
            ++filled;
            QVERIFY2(cell != cells.cend(), qPrintable(where));
            if (r < 2 || c == 0) {
                QCOMPARE((*cell)[2].toString(), QStringLiteral("s"));
                // Names padded for the clipboard's eye come without their padding.
                QString name = field;
                while (name.endsWith(u' ') && !name.trimmed().isEmpty())
                    name.chop(1);
                QCOMPARE((*cell)[3].toString(), name);
            } else {
                bool ok = false;
                const double value = locale.toDouble(field, &ok);
                QVERIFY2(ok, qPrintable(where));
                QCOMPARE((*cell)[2].toString(), QStringLiteral("n"));
                QCOMPARE((*cell)[3].toDouble(), value);
            }
            longest[c] = std::max(longest.value(c), field.trimmed().size());
        }
    }
    QCOMPARE(cells.size(), filled);
    const QJsonObject widths = workbook.value("widths").toObject();
    for (auto it = longest.cbegin(); it != longest.cend(); ++it)
        QVERIFY2(widths.value(QString::number(it.key() + 1)).toDouble() >=
                     std::min<qsizetype>(it.value(), 60),
                 qPrintable(QStringLiteral("column %1").arg(it.key() + 1)));
}

} // namespace

class TestTabulorTableFiles : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void formatFollowsTheExtensionUnlessNamed() {
        QCOMPARE(TableFileFormatOfPath("t/Опыт.xlsx"), TableFileFormat::Xlsx);
        QCOMPARE(TableFileFormatOfPath("T.XLSX"), TableFileFormat::Xlsx);
        QCOMPARE(TableFileFormatOfPath("t.Csv"), TableFileFormat::Csv);
        for (const char* path : {"t.tsv", "t.txt", "t", "t.xlsx.bak", "xlsx"})
            QCOMPARE(TableFileFormatOfPath(path), TableFileFormat::Tsv);
        QCOMPARE(TableFileFormatNamed(u"csv"), TableFileFormat::Csv);
        QCOMPARE(TableFileFormatNamed(u"xls"), std::nullopt);
    }

    // Text files: the bytes of standard output, whatever the extension asks for when --format says tsv.
    void textFilesKeepTheTableBytes_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("name");
        QTest::newRow(".tsv") << QStringList{} << "t.tsv";
        QTest::newRow(".txt") << QStringList{} << "t.txt";
        QTest::newRow("no extension") << QStringList{} << "table";
        QTest::newRow("--format tsv over .xlsx") << QStringList{"--format", "tsv"} << "t.xlsx";
    }
    void textFilesKeepTheTableBytes() {
        QFETCH(QStringList, options);
        QFETCH(QString, name);
        const QStringList table{"--param", "2", "--interval", "0-60", "--interval", "60-150", kTwoRats};
        const CommandLineRun toStdout = RunCommandLine(QStringList{"--table"} + table);
        QCOMPARE(toStdout.exitCode, 0);
        const QString path = m_dir.filePath(name);
        const CommandLineRun toFile = RunCommandLine(QStringList{"--table", "--out", path} + options + table);
        QCOMPARE(toFile.err, QString());
        QCOMPARE(toFile.exitCode, 0);
        QCOMPARE(toFile.outBytes, QByteArray());
        QCOMPARE(readAll(path), toStdout.outBytes);
    }

    // Comma-separated text: byte-order mark, CR LF, numbers as the table writes them; a semicolon between
    // fields where the decimal separator is the comma; quotes around a field that needs them.
    void csvBytes_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("decimal comma")
            << QLocale(QLocale::Russian, QLocale::Russia)
            << u"Число событий\t \t\t\r\n\tбег\tсидит\t\r\n007\t12,5\t1,234568E+07\r\nКрыса; \"Б\"\t\t-3\r\n"_qs
            << QByteArray("\xEF\xBB\xBF") +
                   u"Число событий; ;;\r\n;бег;сидит;\r\n007;12,5;1,234568E+07\r\n\"Крыса; \"\"Б\"\"\";;-3\r\n"_qs
                       .toUtf8();
        QTest::newRow("decimal point")
            << QLocale::c() << u"P\ta, b\t\r\nКрыса 1\t12.5\t0\r\n"_qs
            << QByteArray("\xEF\xBB\xBF") + u"P,\"a, b\",\r\nКрыса 1,12.5,0\r\n"_qs.toUtf8();
        QTest::newRow("padded names")
            << QLocale::c() << u"Число событий\t \t\r\n\tбег      \t  sit \r\n"_qs
            << QByteArray("\xEF\xBB\xBF") + u"Число событий, ,\r\n,бег,  sit\r\n"_qs.toUtf8();
        QTest::newRow("no table") << QLocale::c() << QString() << QByteArray("\xEF\xBB\xBF");
    }
    void csvBytes() {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(WrittenBytes(TableFileFormat::Csv, locale, text), bytes);
    }

    // The workbook of a small table read back by openpyxl: a name that looks like a number stays text, the
    // number forms of the table become numbers, blanks of the header stay, empty fields stay empty.
    void workbookCellsOfASmallTable() {
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        const QString text = u"Суммарная длительность, с\t \t\t\r\n\tбег\tсидит\t\r\n"
                             u"007\t12,5\t1,234568E+07\r\nКрыса 2\t\t-3\r\n"_qs;
        const QString path = m_dir.filePath("small.xlsx");
        writeAll(path, WrittenBytes(TableFileFormat::Xlsx, russian, text));
        const QJsonObject workbook = ReadWorkbook(path);
        CompareWithTableText(workbook, text, russian);
        QCOMPARE(workbook.value("sheets").toArray().first().toString(), u"Таблица"_qs);
    }

    // The command line's workbook holds every cell of the table text the same run writes as text.
    void workbookFromTheCommandLine_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("output");
        const QString workbook = m_dir.filePath("table.xlsx");
        QTest::newRow("durations by intervals")
            << QStringList{"--param", "2", "--interval", "0-60", "--interval", "60-150"}
            << QStringList{"--out", workbook};
        QTest::newRow("angles by events, whole")
            << QStringList{"--param", "5", "--by-events"} << QStringList{"--out", workbook};
        QTest::newRow("--format over .csv")
            << QStringList{"--param", "3"}
            << QStringList{"--format", "xlsx", "--out", m_dir.filePath("table.csv")};
    }
    void workbookFromTheCommandLine() {
        QFETCH(QStringList, options);
        QFETCH(QStringList, output);
        const CommandLineRun text = RunCommandLine(QStringList{"--table"} + options + QStringList{kTwoRats});
        QCOMPARE(text.exitCode, 0);
        const QString path = output.last();
        const CommandLineRun workbook =
            RunCommandLine(QStringList{"--table"} + output + options + QStringList{kTwoRats});
        QCOMPARE(workbook.err, QString());
        QCOMPARE(workbook.exitCode, 0);
        QVERIFY(readAll(path).startsWith("PK"));
        // The reader goes by the name.
        const QString workbookPath = m_dir.filePath("read.xlsx");
        QFile::remove(workbookPath);
        QVERIFY(QFile::copy(path, workbookPath));
        CompareWithTableText(ReadWorkbook(workbookPath), text.out, QLocale::system());
    }

    // A write that fails says so, leaves the file that was there and no part of the new one.
    void aFailedWriteLeavesTheOldFile() {
        QTemporaryDir folder;
        const QString path = folder.filePath("table.xlsx");
        writeAll(path, "old");
        {
            AtomicFileWriter file(path);
            TableFileWriter table(TableFileFormat::Xlsx, QLocale::c(),
                                  [&file](QByteArrayView bytes) { return file.write(bytes); });
            table.write(u"P\t\r\n\tрег\r\n"_qs + QString(32768, u'я') + u"\t1\r\n"_qs);
            QVERIFY(!table.Finish());
            QCOMPARE(table.error(), TabulorTexts::CellTextTooLong.toString());
        }
        QCOMPARE(readAll(path), QByteArray("old"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"table.xlsx"});
    }

    void writeErrorsEndWithCode4_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("errorNumber");
        QTest::newRow("no such folder") << m_dir.filePath("missing/t.xlsx") << ENOENT;
        QTest::newRow("full device, text") << "/dev/full" << ENOSPC;
    }
    void writeErrorsEndWithCode4() {
        QFETCH(QString, path);
        QFETCH(int, errorNumber);
        const CommandLineRun run = RunCommandLine({"--table", "--out", path, kTwoRats});
        QCOMPARE(run.exitCode, 4);
        QCOMPARE(run.err, "tabulor: cannot write " + path + ": " + qt_error_string(errorNumber) + "\n");
        QVERIFY(!QFileInfo(path).isFile());
    }

    // A device is written into, never replaced by a file.
    void devicesAreWrittenIntoNotReplaced() {
        const CommandLineRun run = RunCommandLine({"--table", "--out", "/dev/null", kTwoRats});
        QCOMPARE(run.exitCode, 0);
        QVERIFY(!QFileInfo("/dev/null").isFile());
        QVERIFY(QFileInfo("/dev/null").exists());
    }

    void formatIsATableOption_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown format") << QStringList{"--table", "--format", "xls", kTwoRats};
        QTest::newRow("format of the source") << QStringList{"--source", "--format", "csv", kTwoRats};
    }
    void formatIsATableOption() {
        QFETCH(QStringList, arguments);
        const CommandLineRun run = RunCommandLine(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.err.startsWith(QStringLiteral("usage: tabulor")));
    }
};

QTEST_GUILESS_MAIN(TestTabulorTableFiles)
#include "tst_tabulor_table_files.moc"
