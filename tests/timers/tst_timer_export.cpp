/*
 * Checks the text the timer table exports for the clipboard: a header with date, time, profile
 * name, interval, timer titles and intervals, then one line per row with its timer cells. Each
 * test drives a TimerRig on its fake clock. It then compares ExportText with a header built by
 * header() plus the expected rows. One test also passes the text through ExportTimers to a logging
 * clipboard.
 */
#include "TimerRig.h"

#include "Clipboard.h"
#include "TimerExport.h"

#include <QTest>

namespace {

const QDateTime kNow(QDate(2026, 12, 21), QTime(14, 5, 30));
const QLocale kRussian(QLocale::Russian);

// Expected header: kNow's date and time, the profile name (forty spaces when none is set,
// otherwise padded to forty), the five-minute interval line, then the titles and intervals lines,
// each ended by CR LF.
QString header(const QString& titles, const QString& intervals,
               const QString& profileName = QString(40, u' ')) {
    return u"21.12.2026\t14:05:30\r\n"_qs + u"Название протокола\t"_qs + profileName + u"\r\n"_qs +
           u"Интервал между животными\t5 мин\r\n"_qs + titles + u"\r\n"_qs + intervals + u"\r\n"_qs;
}

// Keeps every text handed to setText so a test can count and inspect what was copied.
struct ClipboardLog final : Clipboard {
    QStringList texts;
    void setText(const QString& text) override { texts << text; }
};

} // namespace

class TestTimerExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void injectionAndTestExample() {
        TimerRig rig;
        rig.table.TimerName[1] = u"Укол"_qs;
        rig.table.TimerName[2] = u"Тест"_qs;
        rig.table.SetTimerInterval(1, u"5:00"_qs);
        rig.table.SetTimerInterval(2, u"10:00"_qs);
        rig.table.ToggleTimer(2, 1);
        rig.run(15);
        rig.table.ToggleTimer(1, 1);
        rig.run(288);
        QCOMPARE(rig.state(1), TimerState::Expired);
        QCOMPARE(rig.state(3), TimerState::Waiting);
        // Counting down from 300 s, row 2's timer 1 ran 15 + 288 = 303 s and shows -3. Row 1's
        // timer ran 288 s, leaving 12.
        QCOMPARE(ExportText(rig.table, kNow, BuiltInText, kRussian),
                 header(u"\tУкол\tТест\t"_qs, u"\t'5:00'\t'10:00'\t"_qs) + u"'1'\t12\r\n'2'\t-3\t\r\n"_qs);
    }

    void nothingStartedGivesTheHeaderOnly() {
        TimerRig rig;
        rig.table.settings.SetProfileName(u"Батарея тестов №2, ё"_qs);
        rig.table.ToggleTimer(1, 1);
        rig.table.ClearAllTimers();
        const QString text = ExportText(rig.table, kNow, BuiltInText, kRussian);
        // Clearing after a start leaves no cell, so the title and interval lines are each a lone
        // tab and no row follows.
        QCOMPARE(text, header(u"\t"_qs, u"\t"_qs, u"Батарея тестов №2, ё"_qs.leftJustified(40)));
        ClipboardLog clipboard;
        ExportTimers(rig.table, clipboard, BuiltInText);
        QCOMPARE(clipboard.texts.size(), 1);
        QVERIFY(clipboard.texts[0].contains(u"Батарея тестов №2, ё"_qs));
    }

    void forwardModeFrozenValuesGapsAndRounding() {
        TimerRig rig;
        rig.table.settings.TimerDirection = 0;
        rig.table.settings.Dependent = 0;
        rig.table.RowName[3] = u"Крыса ё"_qs;
        rig.table.ToggleTimer(1, 1);
        rig.clock.advance(1);
        rig.table.ToggleTimer(3, 2);
        rig.clock.advance(2.5);
        rig.table.UpdateTimers(); // 3.5 s and 2.5 s passed: halves go to the even neighbour
        const QString titles = u"\tТаймер 1\tТаймер 2\t"_qs;
        const QString intervals = u"\t''\t''\t"_qs;
        QCOMPARE(ExportText(rig.table, kNow, BuiltInText, kRussian),
                 header(titles, intervals) + u"'1'\t4\r\n'2'\t\r\n'Крыса ё'\t\t2\r\n"_qs);

        rig.table.ToggleTimer(1, 1); // paused: keeps the value of its last tick
        rig.clock.advance(10);
        rig.table.UpdateTimers();
        // Row 3 ran for 10 more seconds: 2.5 + 10 = 12.5, which rounds to the even 12.
        QVERIFY(ExportText(rig.table, kNow, BuiltInText, kRussian)
                    .endsWith(u"'1'\t4\r\n'2'\t\r\n'Крыса ё'\t\t12\r\n"_qs));

        // Once a timer has been deleted the rows run on to the end of the table.
        rig.table.DeleteTimer(2);
        const QStringList lines = ExportText(rig.table, kNow, BuiltInText, kRussian).split(u"\r\n"_qs);
        // Five header lines, one line per row of the table, and an empty piece after the last CR
        // LF.
        QCOMPARE(lines.size(), 5 + rig.table.Numrows + 1);
        QCOMPARE(lines[5 + 2], u"'Крыса ё'\t"_qs);
        QCOMPARE(lines[3], u"\tТаймер 1\t"_qs);
    }

    // The window is closed (nothing draws the cell): the blinking timer still stops and is exported.
    void blinkingAndNextAnimalTimersAreNotExportedUntilStopped() {
        TimerRig rig;
        rig.table.settings.NextAnimalTimer = 1;
        rig.table.SetTimerInterval(1, u"2"_qs);
        rig.table.ToggleTimer(1, 1); // and a next-animal timer in row 2
        rig.run(2.6);
        QCOMPARE(rig.state(1), TimerState::Finishing);
        // While it blinks, the timer has no title and the row's cell stays empty.
        QCOMPARE(ExportText(rig.table, kNow, BuiltInText, kRussian),
                 header(u"\t"_qs, u"\t"_qs) + u"'1'\t\r\n"_qs);
        rig.run(0.8); // stopped a fifth of a second past its end
        QCOMPARE(ExportText(rig.table, kNow, BuiltInText, kRussian),
                 header(u"\tТаймер 1\t"_qs, u"\t'2'\t"_qs) + u"'1'\t0\r\n"_qs);
    }
};

QTEST_GUILESS_MAIN(TestTimerExport)
#include "tst_timer_export.moc"
