#include "CommandLineRun.h"

#include <QLocale>
#include <QTest>

// The worked examples of docs/tabulor-command-line.md, through the real command line, on the guide's own
// record files. The time-budget section's: a rat in its nest from 0 to 40 s, running at 10 s for 5 s and at
// 50 s for 10 s, sniffing at 5, 20, 45 and 55 s, Exit at 60 s. Every figure was worked out by hand in the
// guide.
class TabulorGuideExamples : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void timeBudgetExample_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("row");
        // Each column group of the header ends in a TAB.
        const QString events = QStringLiteral("\tnest\tsniff\trun");
        const QString oneGroup = events + u"\t"_qs;
        const QString twoGroups = events + events + u"\t"_qs;
        QTest::newRow("share") << QStringList{"--param", "8"} << oneGroup << u"Rat 1\t66.67\t\t25"_qs;
        QTest::newRow("per minute") << QStringList{"--param", "9"} << oneGroup << u"Rat 1\t1\t4\t2"_qs;
        QTest::newRow("share in the nest")
            << QStringList{"--param", "8", "--while", "nest"} << oneGroup << u"Rat 1\t100\t\t12.5"_qs;
        QTest::newRow("per minute in the nest")
            << QStringList{"--param", "9", "--while", "nest"} << oneGroup << u"Rat 1\t1.5\t3\t1.5"_qs;
        QTest::newRow("share out of the nest")
            << QStringList{"--param", "8", "--while-not", "nest"} << oneGroup << u"Rat 1\t0\t\t50"_qs;
        QTest::newRow("per minute out of the nest")
            << QStringList{"--param", "9", "--while-not", "nest"} << oneGroup << u"Rat 1\t0\t6\t3"_qs;
        QTest::newRow("share in half-minute bins") << QStringList{"--param", "8", "--bins", "30"} << twoGroups
                                                   << u"Rat 1\t100\t\t16.67\t33.33\t\t33.33"_qs;
        QTest::newRow("count in half-minute bins")
            << QStringList{"--param", "1", "--bins", "30"} << twoGroups << u"Rat 1\t1\t2\t1\t0\t2\t1"_qs;
    }

    void timeBudgetExample() {
        QFETCH(QStringList, options);
        QFETCH(QString, columns);
        QFETCH(QString, row);
        const CommandLineRun run =
            RunCommandLine(QStringList{"--table"} + options +
                           QStringList{QStringLiteral(KESTREL_DOCS_DIR "/tabulor/state-example.txt")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.err, QString());
        const QStringList lines = run.out.split(QStringLiteral("\r\n"));
        QVERIFY2(lines.size() >= 3, qPrintable(run.out));
        QCOMPARE(lines[1], columns);
        // The guide writes decimal points; the table speaks the locale's numbers.
        QCOMPARE(QString(lines[2]).replace(QLocale::system().decimalPoint(), u"."_qs), row);
    }

    // The worked example of the behaviour-sequence section: sniff rear sniff rear sniff groom groom sniff
    // rear sniff, whose counts, P(rear | sniff), E and z the guide works out by hand.
    void transitionsExample() {
        const QString file = QStringLiteral(KESTREL_DOCS_DIR "/tabulor/sequence-example.txt");
        const CommandLineRun run = RunCommandLine({"--transitions", file});
        QCOMPARE(run.exitCode, 0);
        const QStringList lines =
            QString(run.out).replace(QLocale::system().decimalPoint(), u"."_qs).split(u"\r\n"_qs);
        QCOMPARE(lines.mid(3, 5),
                 QStringList({"counts\tsniff\trear\tgroom\ttotal", "sniff\t0\t3\t1\t4", "rear\t3\t0\t0\t3",
                              "groom\t1\t0\t1\t2", "total\t4\t3\t2\t9"}));
        QCOMPARE(lines[9], u"sniff\t0.000\t0.750\t0.250"_qs);
        QCOMPARE(lines[13], u"sniff\t1.778\t1.333\t0.889"_qs);
        QCOMPARE(lines[17].section(u'\t', 0, 2), u"sniff\t-2.40\t2.37"_qs);

        const CommandLineRun merged = RunCommandLine({"--transitions", "--no-repeats", file});
        QCOMPARE(merged.exitCode, 0);
        QVERIFY(merged.out.contains(u"\r\nfixed at 0\trear → groom\tgroom → rear\r\n"_qs));
        QVERIFY(merged.out.contains(u"\r\nz\tsniff\trear\tgroom\r\nsniff\t\t\t\r\n"_qs));
    }
};

QTEST_GUILESS_MAIN(TabulorGuideExamples)
#include "tst_tabulor_guide_examples.moc"
