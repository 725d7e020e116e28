/*
 * Qt Test cases for the code page conversions, the rounding helpers, leading-number parsing and
 * path helpers. Each helper is a free function checked on fixed inputs, some through data rows
 * added in a _data function.
 */
#include "CodePage.h"
#include "Numbers.h"
#include "Paths.h"

#include <QTest>

#include <cmath>

class TestCommonText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The same word gives different bytes in code page 1251 and in the DOS Cyrillic page, and the
    // DOS bytes convert back to the same text.
    void dosCyrillicOfSaved() {
        const QString saved = QStringLiteral("Сохранено");
        QCOMPARE(ToWindows1251(saved), QByteArray("\xD1\xEE\xF5\xF0\xE0\xED\xE5\xED\xEE"));
        QCOMPARE(ToDosCyrillic(saved), QByteArray("\x91\xAE\xE5\xE0\xA0\xAD\xA5\xAD\xAE"));
        QCOMPARE(FromDosCyrillic(QByteArray("\x91\xAE\xE5\xE0\xA0\xAD\xA5\xAD\xAE")), saved);
    }

    void dosCyrillicKeepsOtherCharacters() {
        // Ё, ё, № and ASCII keep their code page 1251 bytes; NUL reads back as a space. Ё's byte is
        // a DOS letter place, so record files have always read it back as "и".
        QCOMPARE(ToDosCyrillic(u"Ёё№ a\t1"), QByteArray("\xA8\xB8\xB9 a\t1"));
        QCOMPARE(FromDosCyrillic(QByteArray("\xA8\xB8\xB9\0x", 5)), QStringLiteral("иё№ x"));
        QCOMPARE(ToDosCyrillic(u"Бег"), QByteArray("\x81\xA5\xA3"));
    }

    // Every one of the 256 bytes survives the trip to text and back through code page 1251. The
    // loop checks the byte mapping in both directions for 0xC0 to 0xFF only. A character with no
    // 1251 byte becomes '?'.
    void windows1251RoundTripsEveryByte() {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            all.append(char(b));
        QCOMPARE(ToWindows1251(FromWindows1251(all)), all);
        for (int b = 0xC0; b < 256; ++b)
            QCOMPARE(int(WindowsFromDosByte(DosFromWindowsByte(uchar(b)))), b);
        QCOMPARE(ToWindows1251(u"漢€"), QByteArray("?\x88"));
    }

    void rounding_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("hundredths");
        QTest::addColumn<double>("whole");
        QTest::newRow("plain") << 3.456 << 3.46 << 3.0;
        // 0.125 is exact in binary, so rounding it to hundredths is a true tie and goes to the
        // even 0.12. The whole-number rows show the same rule: 2.5 goes to 2, and 3.5 goes to 4.
        QTest::newRow("tie to even down") << 0.125 << 0.12 << 0.0;
        QTest::newRow("whole tie down") << 2.5 << 2.5 << 2.0;
        QTest::newRow("whole tie up") << 3.5 << 3.5 << 4.0;
        // The double nearest -1.005 lies slightly closer to zero than -1.005, so rounding to
        // hundredths gives -1.0, not -1.01.
        QTest::newRow("negative") << -1.005 << -1.0 << -1.0;
    }
    void rounding() {
        QFETCH(double, x);
        QFETCH(double, hundredths);
        QFETCH(double, whole);
        QCOMPARE(RoundHundredths(x), hundredths);
        QCOMPARE(RoundWhole(x), whole);
    }

    // LeadingNumber skips leading blanks and reads the longest number at the start. Text that does
    // not start a number gives 0. A dangling 'e' or a comma ends the number. Underflow gives 0,
    // and overflow gives ±HUGE_VAL, even when the exponent digits would not fit a long.
    void leadingNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << "65" << 65.0;
        QTest::newRow("blanks and tail") << "  12.5 мин" << 12.5;
        QTest::newRow("no leading zero") << ".5" << 0.5;
        QTest::newRow("negative") << "-3.25x" << -3.25;
        QTest::newRow("plus") << "+7" << 7.0;
        QTest::newRow("exponent") << "1.5e3" << 1500.0;
        QTest::newRow("dangling exponent") << "2e" << 2.0;
        QTest::newRow("two signs") << "--5" << 0.0;
        QTest::newRow("not a number") << "abc" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("comma stops") << "12,5" << 12.0;
        QTest::newRow("too small for a double") << "1e-400" << 0.0;
        QTest::newRow("too small, many digits") << "0.000001e-320" << 0.0;
        QTest::newRow("too large for a double") << "-1e400" << -HUGE_VAL;
        QTest::newRow("exponent beyond a long") << "-0.561e400666666666666666666666" << -HUGE_VAL;
        QTest::newRow("negative exponent beyond a long") << "5e-400666666666666666666666" << 0.0;
        QTest::newRow("too large by its digits") << (u"1"_qs + QString(400, u'0')) << HUGE_VAL;
    }
    void leadingNumber() {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(LeadingNumber(text), value);
    }

    // LeadingInteger rounds halves to even, so 64.5 gives 64 and 65.5 gives 66. It clamps values
    // beyond int to INT_MAX.
    void leadingIntegerRoundsAndClamps() {
        QCOMPARE(LeadingInteger(u"64.5"), 64);
        QCOMPARE(LeadingInteger(u"65.5"), 66);
        QCOMPARE(LeadingInteger(u"1e30"), INT_MAX);
    }

    // An empty path gets no separator, and FolderOf drops the trailing separator. WithoutExtension
    // cuts only the last dot part, CutAtNul stops at the first NUL, and TrimmedRight keeps the
    // leading blanks.
    void paths() {
        QCOMPARE(WithTrailingSeparator(u"/a/b"_qs), u"/a/b/"_qs);
        QCOMPARE(WithTrailingSeparator(u"/a/"_qs), u"/a/"_qs);
        QCOMPARE(WithTrailingSeparator(QString()), QString());
        QCOMPARE(FileNameOf(u"/x/y/rat.key"_qs), u"rat.key"_qs);
        QCOMPARE(FileNameOf(u"rat"_qs), u"rat"_qs);
        QCOMPARE(FolderOf(u"/x/y/rat.key"_qs), u"/x/y"_qs);
        QCOMPARE(WithoutExtension(u"a.b.key"_qs), u"a.b"_qs);
        QCOMPARE(WithoutExtension(u"noext"_qs), u"noext"_qs);
        QCOMPARE(CutAtNul(QString::fromUtf16(u"ab\0cd", 5)), u"ab"_qs);
        QCOMPARE(TrimmedRight(u" a  "_qs), u" a"_qs);
    }
};

// Runs the cases without a GUI application object.
QTEST_GUILESS_MAIN(TestCommonText)
#include "tst_common_text.moc"
