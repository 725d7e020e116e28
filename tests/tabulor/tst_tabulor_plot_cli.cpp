#include "RecordFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

namespace {

const QString kTwoRats = QStringLiteral(KESTREL_TEST_DATA "/two_rats.txt");

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The real program, as a script on a machine without a display runs it (from cron: no runtime folder).
Run RunTabulor(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KESTREL_BIN_DIR "/tabulor"), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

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
    QString refusedFolder() const { return m_dir.filePath("refused"); }

private Q_SLOTS:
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
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2)
                colours.insert(image.pixel(x, y));
        }
        QVERIFY(colours.size() > 5);
    }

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

    void refusals_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QDir().mkpath(refusedFolder());
        const QString png = refusedFolder() + "/refused.png";
        const QString notRecord = WriteFile(refusedFolder() + "/notes.txt", "shopping list\r\nmilk\r\n");
        QTest::newRow("not a record file") << QStringList{"--plot", "--out", png, notRecord} << 3
                                           << "tabulor: " + notRecord + " is not a record file\n";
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
        QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        // Nothing written, not even in part.
        QCOMPARE(QDir(refusedFolder()).entryList({"*.png", "*.jpg", ".*"}, QDir::Files | QDir::Hidden),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TestTabulorPlotCli)

#include "tst_tabulor_plot_cli.moc"
