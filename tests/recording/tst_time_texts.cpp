/*
 * Tests the text forms the recording writes and shows: clock and time-limit texts, number texts
 * for event times, tab-separated field and blank-separated word extraction, and the twips helpers
 * that keep a window on the screen. The tests are data driven, and the generated tables name each
 * row after its input value.
 */
#include "ProcessLocale.h"
#include "TimeTexts.h"

#include <QTest>

class TestTimeTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clockText_data() {
        QTest::addColumn<double>("t");
        QTest::addColumn<QString>("text");
        // Under an hour the minutes get two digits from 1 on (65 gives 01:05) but a bare 0 below a
        // minute. From an hour on they are not padded (3600 gives 1:0:00). 12.6 shows 0:12, yet
        // 59.5 already shows 01:00. A negative time gets a leading minus and a space, except -0.5,
        // which shows 0:00.
        const std::pair<double, const char*> cases[] = {
            {0, "0:00"},     {5, "0:05"},      {12.6, "0:12"},    {58.5, "0:58"},
            {59.4, "0:59"},  {59.5, "01:00"},  {65, "01:05"},     {600, "10:00"},
            {3599, "59:59"}, {3600, "1:0:00"}, {3660, "1:01:00"}, {36000, "10:0:00"},
            {-5, "- 0:05"},  {-0.5, "0:00"},   {-65, "- 01:05"},  {86399.99, "24:0:00"},
        };
        // addRow formats the name with %g, so the row for 12.6 is named 12.6.
        for (const auto& [t, text] : cases)
            QTest::addRow("%g", t) << t << QString::fromLatin1(text);
    }
    void clockText() {
        QFETCH(double, t);
        QFETCH(QString, text);
        QCOMPARE(ClockText(t), text);
    }

    void limitTimeText_data() {
        QTest::addColumn<double>("t");
        QTest::addColumn<QString>("text");
        // The limit text keeps a fraction: 12.5 is 0:12.5, 0.05 is 0:00.05, and 12.001 keeps one
        // decimal, 0:12.0. Unlike the clock text, -0.5 keeps its minus.
        const std::pair<double, const char*> cases[] = {
            {60, "01:00"},      {90, "01:30"},      {3600, "1:0:00"}, {12.5, "0:12.5"},
            {0.05, "0:00.05"},  {75.1, "01:15.1"},  {-30, "- 0:30"},  {3599.6, "59:59.6"},
            {12.001, "0:12.0"}, {-0.5, "- 0:00.5"}, {0, "0:00"},
        };
        for (const auto& [t, text] : cases)
            QTest::addRow("%g", t) << t << QString::fromLatin1(text);
    }
    void limitTimeText() {
        QFETCH(double, t);
        QFETCH(QString, text);
        QCOMPARE(LimitTimeText(t), text);
    }

    void numberForms_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("eventTime");
        QTest::addColumn<QString>("plainDouble");
        QTest::addColumn<QString>("plainSingle");
        // The event-time form keeps the leading zero and the plain forms drop it (0.5 becomes .5).
        // One third shows 7 significant digits in the event and single forms and 15 in the double
        // form. 12345678 becomes 12345680 wherever only 7 digits are kept.
        QTest::newRow("12.5") << 12.5 << "12.5"
                              << "12.5"
                              << "12.5";
        QTest::newRow("0.5") << 0.5 << "0.5"
                             << ".5"
                             << ".5";
        QTest::newRow("-0.25") << -0.25 << "-0.25"
                               << "-.25"
                               << "-.25";
        QTest::newRow("3") << 3.0 << "3"
                           << "3"
                           << "3";
        QTest::newRow("1234.56") << 1234.56 << "1234.56"
                                 << "1234.56"
                                 << "1234.56";
        QTest::newRow("3.46") << 3.46 << "3.46"
                              << "3.46"
                              << "3.46";
        QTest::newRow("60.02") << 60.02 << "60.02"
                               << "60.02"
                               << "60.02";
        QTest::newRow("time of day") << 52345.67 << "52345.67"
                                     << "52345.67"
                                     << "52345.67";
        QTest::newRow("beyond single") << 86399.99 << "86399.99"
                                       << "86399.99"
                                       << "86399.99";
        QTest::newRow("long double") << 1.0 / 3 << "0.3333333"
                                     << ".333333333333333"
                                     << ".3333333";
        QTest::newRow("zero") << 0.0 << "0"
                              << "0"
                              << "0";
        QTest::newRow("large") << 12345678.0 << "12345680"
                               << "12345678"
                               << "12345680";
    }
    void numberForms() {
        QFETCH(double, x);
        QFETCH(QString, eventTime);
        QFETCH(QString, plainDouble);
        QFETCH(QString, plainSingle);
        // The texts go into files: the same in every locale, the users' own Russian one included.
        for (const char* locale : {"C", "ru_RU.UTF-8"}) {
            // ru_RU writes decimals with a comma, so a text that followed the C library's locale
            // would differ between the two passes. QVERIFY2 fails the row, naming the locale, when
            // it could not be set.
            const ScopedProcessLocale processLocale(locale);
            QVERIFY2(processLocale.active(), locale);
            QCOMPARE(EventTimeText(x), eventTime);
            QCOMPARE(PlainNumberText(x), plainDouble);
            QCOMPARE(PlainNumberText(static_cast<float>(x)), plainSingle);
        }
    }

    // Fields are separated by tabs and counted from 1. A number past the last field gives an empty
    // text. Empty fields between tabs still count, so the comment in the Reset line is field 5. A
    // field of one space comes back as is.
    void lineField_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("field");
        QTest::newRow("first") << "A\trun\t1.2" << 1 << "A";
        QTest::newRow("last") << "A\trun\t1.2" << 3 << "1.2";
        QTest::newRow("beyond") << "A\trun\t1.2" << 5 << "";
        QTest::newRow("empty field") << "Reset\t\t\t\trat 5" << 2 << "";
        QTest::newRow("after empties") << "Reset\t\t\t\trat 5" << 5 << "rat 5";
        QTest::newRow("blank field") << "A\trun\t1\t \t0:01" << 4 << " ";
    }
    void lineField() {
        QFETCH(QString, line);
        QFETCH(int, n);
        QFETCH(QString, field);
        QCOMPARE(LineField(line, n), field);
    }

    // Words split at blanks, and a run of blanks counts as one separator. A leading blank stays
    // with the first word, and trailing blanks give no further word.
    void wordOfText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("word");
        QTest::newRow("date") << "14.12.2026   10:15:00" << 1 << "14.12.2026";
        QTest::newRow("after a run") << "14.12.2026   10:15:00" << 2 << "10:15:00";
        QTest::newRow("beyond") << "14.12.2026 10:15" << 3 << "";
        QTest::newRow("leading blank") << " a b" << 1 << " a";
        QTest::newRow("trailing blanks") << "a  " << 2 << "";
    }
    void wordOfText() {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, word);
        QCOMPARE(WordOfText(text, n), word);
    }

    // Rectangles are left, top, width and height in twips. 14000 + 3000 passes the 15360 width, so
    // left becomes 15360 - 3000 = 12360, while 9000 + 2000 fits the 11520 height. In the second
    // case the top moves to 11520 - 2000 = 9520. A negative position is left as it is.
    void keepOnScreen() {
        const TwipsRect moved = KeepOnScreen({14000, 9000, 3000, 2000}, 15360, 11520);
        QCOMPARE(moved.left, 12360.0);
        QCOMPARE(moved.top, 9000.0);
        const TwipsRect both = KeepOnScreen({15000, 11000, 3000, 2000}, 15360, 11520);
        QCOMPARE(both.top, 9520.0);
        const TwipsRect negative = KeepOnScreen({-500, -500, 3000, 2000}, 15360, 11520);
        QCOMPARE(negative.left, -500.0);
        // 1440 twips to the inch: 1024 px at 96 dpi is 15360 twips, and 15360 twips at 120 dpi is
        // 1280 px.
        QCOMPARE(TwipsFromPixels(1024, 96), 15360.0);
        QCOMPARE(PixelsFromTwips(15360, 120), 1280.0);
    }
};

QTEST_GUILESS_MAIN(TestTimeTexts)
#include "tst_time_texts.moc"
