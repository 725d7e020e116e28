/*
 * Drives the launcher window against a fake tool set and checks the order of tool calls on
 * start-up, on the F5 and F9 keys and the row buttons, and on exit. Each test builds a Rig whose
 * folder, language, skin and tools outlive the window built from them. start() shows the window,
 * runs the first activation and clears the log, so a test sees only its own calls. The exit tests
 * steer ExitProgram through two flags: whether a recording stays loaded after ExitRecording, and
 * whether the timer table consents.
 */
#include "ShellFakes.h"

#include "ImageButton.h"
#include "Lang.h"
#include "LauncherWindow.h"
#include "Skin.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

class TestLauncher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startUpRunsOnceAndShowsTheFullWindow() {
        Rig rig;
        LauncherWindow& form = rig.form;
        const int shortHeight = form.height();
        form.show();
        // Start-up is awaited with QTRY_VERIFY after show() rather than checked at once.
        QTRY_VERIFY(form.started());
        QCOMPARE(rig.tools.calls, QStringList{u"initialise"_qs});
        QVERIFY(form.height() > shortHeight);
        QCOMPARE(form.windowTitle(), QStringLiteral("Kestrelog"));
        QCOMPARE(form.messageText().text(), QString());
        QVERIFY(form.indicatorTimer().isActive());
        // A second FirstActivation must not initialise the tools again, so the log still holds one
        // call.
        form.FirstActivation();
        QCOMPARE(rig.tools.calls.size(), 1);
    }

    void indicatorsFollowTheTools() {
        Rig rig;
        rig.start();
        rig.tools.loaded = true;
        rig.tools.tabulor = true;
        rig.form.UpdateIndicators();
        QVERIFY(!rig.form.RunningLabel(0).isVisibleTo(&rig.form));
        QVERIFY(rig.form.RunningLabel(1).isVisibleTo(&rig.form));
        QVERIFY(rig.form.RunningLabel(2).isVisibleTo(&rig.form));
        rig.tools.tabulor = false;
        rig.form.UpdateIndicators();
        QVERIFY(!rig.form.RunningLabel(2).isVisibleTo(&rig.form));
    }

    void f5AndTheRowsStartTheirTools() {
        Rig rig;
        rig.start();
        // Only release events are sent, and each is expected to start its tool, in this order:
        // recording, timer table, tabulor.
        QTest::keyRelease(&rig.form, Qt::Key_F5);
        QTest::keyRelease(&rig.form, Qt::Key_F9);
        QTest::mouseRelease(&rig.form.RowButton(2), Qt::LeftButton);
        QCOMPARE(rig.tools.calls, (QStringList{u"recording"_qs, u"timer table"_qs, u"tabulor"_qs}));
    }

    void exitRefusedByTheTimerTableKeepsTheProgram() {
        Rig rig;
        rig.start();
        rig.tools.loaded = true;
        rig.tools.timerConsents = false;
        // The run was closed by its exit command before the timer table was asked.
        rig.tools.loaded = false;
        // With no recording loaded, ExitProgram is expected to go straight to the timer table. Its
        // refusal stops the exit before shut down, and scoring keys stay inactive.
        rig.form.ExitProgram();
        QCOMPARE(rig.tools.calls, QStringList{u"timer consent"_qs});
        QVERIFY(rig.form.isVisible());
        QVERIFY(!rig.tools.keysActive); // no run to score into
        QCOMPARE(rig.form.windowTitle(), QStringLiteral("Kestrelog"));
        QVERIFY(!rig.form.Closing());
    }

    void exitClosesTheRunThenSavesAndEnds() {
        Rig rig;
        rig.start();
        rig.tools.loaded = true;
        // The callback stands for the run being closed during ExitRecording, so the exit carries
        // on to the timer table and then to shut down.
        rig.onExitRecording = [&] { rig.tools.loaded = false; };
        rig.form.ExitProgram();
        QCOMPARE(rig.tools.calls, (QStringList{u"exit recording"_qs, u"timer consent"_qs, u"shut down"_qs}));
        QVERIFY(!rig.form.isVisible());
    }

    void exitStopsWhenTheRunStaysOpen() {
        Rig rig;
        rig.start();
        rig.tools.loaded = true; // Esc at the offer to save: the run goes on
        rig.form.ExitProgram();
        QCOMPARE(rig.tools.calls, QStringList{u"exit recording"_qs});
        QVERIFY(rig.tools.keysActive); // scoring goes on
        QCOMPARE(rig.form.windowTitle(), QStringLiteral("Kestrelog"));
        QVERIFY(rig.form.isVisible());
    }

private:
    struct RigTools final : FakeTools {
        // Points at the owning Rig's onExitRecording, so a test can set the callback after
        // construction. Both the pointer and the function are checked before the call.
        std::function<void()>* onExit = nullptr;
        void ExitRecording() override {
            FakeTools::ExitRecording();
            if (onExit && *onExit)
                (*onExit)();
        }
    };
    struct Rig {
        // Member order matters: dir comes before language and the form's data path, and tools and
        // onExitRecording come before form.
        QTemporaryDir dir;
        LanguageFile language{dir.path()};
        Skin skin{Skin::BuiltIn::Kestrelog};
        RigTools tools;
        std::function<void()> onExitRecording;
        LauncherWindow form{language, skin, tools, dir.filePath(u"kestrelog"_qs)};
        Rig() { tools.onExit = &onExitRecording; }
        void start() {
            form.show();
            form.FirstActivation();
            tools.calls.clear();
        }
    };
};

QTEST_MAIN(TestLauncher)
#include "tst_launcher.moc"
