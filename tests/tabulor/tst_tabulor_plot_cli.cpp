/*
 * Runs the built tabulor program as a child process without display variables to test --plot and
 * --transitions --plot. It checks PNG and SVG files, one per recording numbered from the --out
 * name, and refusals with their exit codes and messages. Pictures are checked by loading them, by
 * reading SVG elements with QXmlStreamReader, and against a TransitionDiagram laid out in-process
 * from the same event sequence. main selects the offscreen platform before the QGuiApplication
 * exists, because that in-process layout measures text. Each refusal row must leave no picture
 * file behind in the refused folder.
 */
#include "EventColour.h"
#include "RecordFixture.h"
#include "TransitionDiagram.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString kTwoRats = QStringLiteral(KESTREL_TEST_DATA "/two_rats.txt");
// Example record file from the docs folder, holding the sniff, rear and groom sequence used for
// the transition diagrams.
const QString kSequenceRat = QStringLiteral(KESTREL_DOCS_DIR "/tabulor/sequence-example.txt");

// An exitCode of -1 stays when RunTabulor gives up waiting, so any expected exit code fails.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The real program, as a script on a machine without a display runs it (from cron: no runtime folder).
Run RunTabulor(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // XDG_RUNTIME_DIR is removed along with the display variables, so the program must run with no
    // runtime folder.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KESTREL_BIN_DIR "/tabulor"), arguments);
    // After 60 seconds without finishing, a default Run is returned.
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Only the first start element is read: the file counts as SVG if that element is named svg. An
// unreadable file, or one with no element, gives false; the while acts as a single if.
bool IsSvg(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    while (xml.readNextStartElement())
        return xml.name() == u"svg";
    return false;
}

} // namespace

class TestTabulorPlotCli : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Folder the refusal rows aim at; refusals checks after each row that it holds no picture or
    // hidden file.
    QString refusedFolder() const { return m_dir.filePath("refused"); }

private Q_SLOTS:
    // Only recording 2 is drawn, with two 30-second intervals. Standard output lists the written
    // path followed by a newline.
    void oneRecordingAsPng() {
        const QString out = m_dir.filePath("rat2.png");
        const Run run = RunTabulor({"--plot", "--recording", "2", "--interval", "0-30", "--interval",
                                    "30-1:00", "--out", out, kTwoRats});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, out + u'\n');
        QImage image;
        QVERIFY(image.load(out, "PNG"));
        QCOMPARE(image.width(), 1000);
        // A picture, not a blank: more than the background and the text colours.
        QSet<QRgb> colours;
        // Every second pixel in both directions is sampled; more than five distinct colours means
        // something was drawn beyond the background and the text.
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2)
                colours.insert(image.pixel(x, y));
        }
        QVERIFY(colours.size() > 5);
    }

    // Without --recording every recording is drawn: "rats.svg" becomes rats-1.svg and rats-2.svg,
    // the plain name is never written, and there is no third file for a two-recording fixture.
    void everyRecordingNumberedAsSvg() {
        const QString out = m_dir.filePath("rats.svg");
        const Run run = RunTabulor({"--plot", "--out", out, kTwoRats});
        QCOMPARE(run.exitCode, 0);
        const QString first = m_dir.filePath("rats-1.svg"), second = m_dir.filePath("rats-2.svg");
        QCOMPARE(run.out, first + u'\n' + second + u'\n');
        QVERIFY(IsSvg(first));
        QVERIFY(IsSvg(second));
        QVERIFY(!QFileInfo::exists(out));
        QVERIFY(!QFileInfo::exists(m_dir.filePath("rats-3.svg")));
    }

    // The guide's rat drawn: red arrows for sniff ⇄ rear (z 2.37), grey ones for the rest, each event a
    // disc in its timeline colour, sniff's where the layout puts it.
    void transitionDiagrams() {
        const QString svg = m_dir.filePath("rat.svg");
        Run run = RunTabulor({"--transitions", "--plot", "--out", svg, kSequenceRat});
        QCOMPARE(run.err, QString());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, svg + u'\n');
        QVERIFY(IsSvg(svg));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QMap<QString, int> strokes;
        QStringList texts;
        // Text elements collect their trimmed text. Every other element with a stroke is counted
        // under its lower-cased stroke colour.
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == u"text")
                texts.append(xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
            else if (xml.attributes().hasAttribute("stroke"))
                ++strokes[xml.attributes().value("stroke").toString().toLower()];
        }
        for (const QString name : {"sniff", "rear", "groom"})
            QVERIFY(texts.contains(name));
        // Two red arrows and three grey ones (sniff → groom, groom → sniff, groom → groom) with their
        // legend samples.
        QCOMPARE(strokes.value(TransitionDiagram::kMoreOftenColour.name()), 2 + 1);
        QCOMPARE(strokes.value(TransitionDiagram::kAsOftenColour.name()), 3 + 1);

        // Per recording, as the timelines are numbered; a threshold of 0,6 leaves sniff → groom out.
        const QString png = m_dir.filePath("rat.png");
        // The probability is accepted with a comma. The sequence file yields a single numbered
        // picture, rat-1.png.
        run = RunTabulor({"--transitions", "--per-recording", "--plot", "--min-probability", "0,6", "--out",
                          png, kSequenceRat});
        QCOMPARE(run.exitCode, 0);
        const QString first = m_dir.filePath("rat-1.png");
        QCOMPARE(run.out, first + u'\n');
        QImage image;
        QVERIFY(image.load(first, "PNG"));
        // The expected picture is rebuilt in-process. In this sequence sniff (0) is followed 3
        // times by rear and once by groom, so sniff → groom has 1/4 = 0.25, below 0.6, and is left
        // out.
        TransitionCounter counter(3, 1, false);
        counter.Add({0, 1, 0, 1, 0, 2, 2, 0, 1, 0});
        const TransitionBlock block{
            {kSequenceRat, "1", "Rat 1"}, AnalyseTransitions(counter.counts(), false), counter.occurrences()};
        const TransitionDiagram expected({"sniff", "rear", "groom"}, block, "",
                                         TransitionDiagramWords::BuiltIn(), 0.6);
        QCOMPARE(image.width(), expected.size().width());
        // Sniff's disc centre must carry sniff's timeline colour in the picture written by the
        // program.
        QCOMPARE(image.pixelColor(expected.nodes()[0].centre.toPoint()), EventColour("sniff"));
    }

    // Bad probabilities are 0, 1.5, -0.2 and text, along with --min-probability without --plot, a
    // missing --out, a table file name and a table format, all refused as usage. An unknown event
    // gives its own message with exit 2, and an unwritable folder exits with 4.
    void transitionDiagramRefusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString png = refusedFolder() + "/diagram.png";
        const QString usage = QStringLiteral("usage: tabulor --transitions");
        for (const QString p : {"0", "1.5", "-0.2", "many"})
            QTest::addRow("probability %s", qPrintable(p))
                << QStringList{"--transitions", "--plot", "--min-probability", p, "--out", png, kSequenceRat}
                << 2 << usage;
        QTest::newRow("probability without --plot")
            << QStringList{"--transitions", "--min-probability", "0.2", kSequenceRat} << 2 << usage;
        QTest::newRow("no --out") << QStringList{"--transitions", "--plot", kSequenceRat} << 2 << usage;
        QTest::newRow("table name") << QStringList{"--transitions", "--plot", "--out",
                                                   refusedFolder() + "/x.csv", kSequenceRat}
                                    << 2 << usage;
        QTest::newRow("table format")
            << QStringList{"--transitions", "--plot", "--format", "csv", "--out", png, kSequenceRat} << 2
            << usage;
        QTest::newRow("unknown event")
            << QStringList{"--transitions", "--plot", "--events", "sniff,swim", "--out", png, kSequenceRat}
            << 2 << "tabulor: no event named \"swim\"\n";
        QTest::newRow("folder cannot be written")
            << QStringList{"--transitions", "--plot", "--out", refusedFolder() + "/none/x.png", kSequenceRat}
            << 4 << "tabulor: cannot write " + refusedFolder() + "/none/x.png" + ": ";
    }
    // QFETCH reads the data of the running test function, so the shared body checks this slot's
    // rows.
    void transitionDiagramRefusals() { refusals(); }

    // A file that cannot be read is named and the exit code says so, but the others are drawn.
    void transitionDiagramWithAFileMissing() {
        const QString png = m_dir.filePath("partial.png");
        const QString missing = m_dir.filePath("none.txt");
        // The missing file follows the readable one; its path appears on standard error with exit
        // code 3, and the diagram is still written.
        const Run run = RunTabulor({"--transitions", "--plot", "--out", png, kSequenceRat, missing});
        QCOMPARE(run.exitCode, 3);
        QVERIFY(run.err.contains(missing));
        QCOMPARE(run.out, png + u'\n');
        QVERIFY(QImage(png).width() > 0);
    }

    // The folder is created here, so a later write into it could succeed and leave files. Exit
    // code 3 marks unreadable input, 2 a usage error or refused value, and 4 a failed write.
    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QDir().mkpath(refusedFolder());
        const QString png = refusedFolder() + "/refused.png";
        const QString notRecord = WriteFile(refusedFolder() + "/notes.txt", "shopping list\r\nmilk\r\n");
        QTest::newRow("not a record file") << QStringList{"--plot", "--out", png, notRecord} << 3
                                           << "tabulor: " + notRecord + " is not a record file\n";
        // The second argument to RecordFileBytes gives a table header with no time column.
        const QString noTime = WriteFile(
            refusedFolder() + "/notime.txt",
            RecordFileBytes(Animal("Крыса 1", {"A\trun\t1\t2"}, "10"), "key\tevent\tduration\tclock"));
        QTest::newRow("no time column")
            << QStringList{"--plot", "--out", png, noTime} << 3
            << "tabulor: cannot read " + noTime +
                   ": its table has no time column (Не удалось прочесть заголовок таблицы)\n";
        QTest::newRow("missing file") << QStringList{"--plot", "--out", png, refusedFolder() + "/none.txt"}
                                      << 3 << "tabulor: cannot read " + refusedFolder() + "/none.txt" + "\n";
        QTest::newRow("no such recording")
            << QStringList{"--plot", "--recording", "3", "--out", png, kTwoRats} << 2
            << "tabulor: " + kTwoRats + " holds 2 recording(s), not 3\n";
        QTest::newRow("refused interval")
            << QStringList{"--plot", "--interval", "30-30", "--out", png, kTwoRats} << 2
            << "Начало и окончание интервала должны отличаться.\n";
        QTest::newRow("folder cannot be written")
            << QStringList{"--plot", "--recording", "1", "--out", refusedFolder() + "/none/x.png", kTwoRats}
            << 4 << "tabulor: cannot write " + refusedFolder() + "/none/x.png" + ": ";
        const QString usage = QStringLiteral("usage: tabulor --plot");
        QTest::newRow("not a picture name")
            << QStringList{"--plot", "--out", refusedFolder() + "/x.jpg", kTwoRats} << 2 << usage;
        QTest::newRow("no --out") << QStringList{"--plot", kTwoRats} << 2 << usage;
        // Two record files are refused as usage; --plot takes one file.
        QTest::newRow("two record files")
            << QStringList{"--plot", "--out", png, kTwoRats, kTwoRats} << 2 << usage;
        QTest::newRow("recording 0") << QStringList{"--plot", "--recording", "0", "--out", png, kTwoRats} << 2
                                     << usage;
        QTest::newRow("table option")
            << QStringList{"--plot", "--param", "2", "--out", png, kTwoRats} << 2 << usage;
    }
    void refusals() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const Run run = RunTabulor(arguments);
        QCOMPARE(run.exitCode, exitCode);
        // The message is matched by its start, since the cannot-write text ends with a reason that
        // comes from the system.
        QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        // Nothing written, not even in part.
        QCOMPARE(QDir(refusedFolder()).entryList({"*.png", "*.jpg", ".*"}, QDir::Files | QDir::Hidden),
                 QStringList());
    }
};

// A QGuiApplication is built here instead of a GUI-less test main because the in-process diagram
// measures its text. argc and argv reach qExec, so choosing tests on the command line still works.
int main(int argc, char** argv) {
    // The diagram laid out here to find its discs measures its names, as the command line does off screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TestTabulorPlotCli test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tabulor_plot_cli.moc"
