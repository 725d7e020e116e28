#include "RecordingRig.h"

#include "EventLists.h"
#include "RecordScan.h"
#include "SourceRows.h"
#include "TableAssembly.h"
#include "TabulorSession.h"

#include <QTest>

// Kestrelog writes a record file, Tabulor reads it: every kind of row the engine writes (reset with
// comment, held key, toggles on and off, a toggle that stops another, point event, comment line, angle,
// exit) arrives where the reader and the table expect it.
class TestRecordRoundTrip : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tabulorReadsWhatTheEngineWrites() {
        RecordingRig rig;
        rig.store.settings.AskForComments = 1;
        rig.dialogs.commentAnswers = {{RunDialogs::CommentsOk, u"Крыса 5"_qs},
                                      {RunDialogs::CommentsOk, u"Крыса 6"_qs}};
        rig.start();
        rig.at(1.2);
        rig.press('A');
        rig.at(3.55);
        rig.release('A');
        rig.at(4.5);
        rig.press('S');
        rig.at(4.6);
        rig.release('S');
        rig.at(10);
        rig.press('D'); // stops S
        rig.at(10.5);
        rig.release('D');
        rig.at(12);
        rig.press('F');
        rig.release('F');
        rig.engine->AddCommentLine(13, u"Упала"_qs);
        for (const auto& [t, degrees] : {std::pair{14, 350}, {15, 10}, {16, 20}}) {
            rig.at(t);
            rig.engine->SetAngle(degrees);
            rig.engine->AddAngleEvent();
        }
        rig.at(20);
        rig.engine->NewAnimal();
        rig.at(25);
        rig.press('A');
        rig.at(26);
        rig.release('A');
        rig.at(30);
        const QString path = rig.dir.filePath(u"results/rats.txt"_qs);
        rig.dialogs.fileAnswers = {path};
        rig.engine->SaveRecord();
        QVERIFY(!rig.engine->state().unsaved);

        TabulorSession session;
        ScanRecordFile(session, path);
        DropEmptyRecordings(session);
        QCOMPARE(session.recordings.size(), 2);
        QCOMPARE(session.recordings[0].comments, u"Крыса 5 [0:13, Упала]"_qs);
        QCOMPARE(session.recordings[0].totalTime, 20.0f);
        QCOMPARE(session.recordings[0].commentLines, 1);
        QCOMPARE(session.recordings[1].comments, u"Крыса 6"_qs);
        QCOMPARE(session.recordings[1].totalTime, 10.0f); // its count starts with its reset at 20 s

        // The source viewer shows the engine's rows of each animal, cell for cell.
        const QStringList lines = rig.lines();
        const int second = int(lines.indexOf(u"Reset\t\t\t\tКрыса 6"_qs));
        QVERIFY(second > 0);
        auto asShown = [](const QStringList& rows) {
            QStringList shown;
            for (const QString& row : rows)
                shown.append(row.toLower() + u'\t');
            return shown;
        };
        QCOMPARE(SourceLines(session, 0), asShown(lines.mid(1, second - 2)));
        QCOMPARE(SourceLines(session, 1), asShown(lines.mid(second + 1, lines.size() - second - 2)));

        EventsFromRecordings(session);
        QStringList events;
        for (const EventEntry& event : session.events)
            events.append(event.code);
        QCOMPARE(events, (QStringList{"run", "sit", "dig", "fix", "Angle"}));
        session.intervals.FullTimeOn();
        auto row = [](int p, TabulorSession& s) {
            return BuildTable(s, p, TableStructure::ByEvents, QLocale::c()).text.split(u"\r\n"_qs).mid(2);
        };
        QCOMPARE(row(0, session), (QStringList{u"Крыса 5 [0:13, Упала]\t1\t1\t1\t1\t3"_qs,
                                               u"Крыса 6\t1\t0\t0\t0\t0"_qs, QString()}));
        // run held 2.35 s; sit on from 4.5 s until dig stops it at 10 s; dig on until the exit at 20 s.
        QCOMPARE(row(1, session), (QStringList{u"Крыса 5 [0:13, Упала]\t2.35\t5.5\t10\t0\t0"_qs,
                                               u"Крыса 6\t1\t0\t0\t0\t0"_qs, QString()}));
        // Turns from 350° to 10° to 20°.
        QCOMPARE(row(4, session).first().section(u'\t', -1), u"30"_qs);
    }
};

QTEST_GUILESS_MAIN(TestRecordRoundTrip)
#include "tst_record_round_trip.moc"
