/*
 * Tests TabulorLink with a fake window finder, which knows at most one window (id 77, titled
 * openCaption), and a fake launcher that records starts instead of running anything. The caption
 * comes from a function, and the second test shows that a caption changed after the link is built
 * is the one searched. Three paths are checked. An executable "tabulor" in the folder is started
 * with the names as arguments and that folder as working folder. A window already found is
 * activated and nothing starts. Without the program nothing starts.
 */
#include "IniFile.h"
#include "Lang.h"
#include "ProcessLauncher.h"
#include "TabulorLink.h"
#include "WindowFinder.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

struct FakeFinder final : WindowFinder {
    QString openCaption; // the caption of the one window on the desktop; empty = none
    QStringList searched;
    QList<WindowId> activated;
    WindowId FindWindow(const QString& caption) override {
        searched << caption;
        // Returns 77 only on an exact, non-empty caption match, otherwise NoWindow.
        return !openCaption.isEmpty() && caption == openCaption ? 77 : NoWindow;
    }
    bool WindowExists(WindowId window) override { return window == 77 && !openCaption.isEmpty(); }
    // Records the window and always reports success.
    bool ActivateWindow(WindowId window) override {
        activated << window;
        return true;
    }
};

struct FakeLauncherProcess final : ProcessLauncher {
    struct Start {
        QString program;
        QStringList arguments;
        QString folder;
    };
    QList<Start> starts;
    // Records the request and reports success; nothing is run.
    bool StartDetached(const QString& program, const QStringList& arguments, const QString& folder) override {
        starts.append({program, arguments, folder});
        return true;
    }
};

// The launcher's way to Tabulor: started beside kestrelog with the saved names, or brought forward.
class TestTabulorLink : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The second row repeats a name and includes quotes, spaces and $(x). The arguments must
    // arrive exactly as given, in order and with the duplicate kept.
    void tabulorStartsWithTheSavedNamesAsArguments_data() {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("none saved") << QStringList();
        QTest::newRow("three, in saving order")
            << QStringList{u"2026-12-16_001.txt"_qs, u"крыса \"5\" $(x).txt"_qs, u"2026-12-16_001.txt"_qs};
    }
    void tabulorStartsWithTheSavedNamesAsArguments() {
        QFETCH(QStringList, names);
        QTemporaryDir dir;
        QFile program(dir.filePath(u"tabulor"_qs));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        // An empty file with owner execute permission is enough, since the fake launcher never
        // runs it.
        program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
        FakeFinder finder;
        FakeLauncherProcess launcher;
        // openCaption is empty, so no window is found and StartOrShow has to start the program.
        TabulorLink link(finder, launcher, dir.path(), [] { return u"Обработка записей - Kestrelog"_qs; });
        link.StartOrShow(names);
        QCOMPARE(launcher.starts.size(), 1);
        QCOMPARE(launcher.starts[0].program, program.fileName());
        QCOMPARE(launcher.starts[0].arguments, names);
        QCOMPARE(launcher.starts[0].folder, dir.path());
    }

    void runningTabulorIsBroughtForwardNotStartedAgain() {
        QTemporaryDir dir;
        LanguageFile language(dir.path());
        FakeFinder finder;
        FakeLauncherProcess launcher;
        TabulorLink link(finder, launcher, dir.path(), [&] {
            return language.Translate(u"c_1330"_qs, u"Обработка записей - Kestrelog"_qs);
        });
        // Before the language file changes, openCaption is empty and no window matches.
        QVERIFY(!link.CheckTablesLoaded());
        // A language file that renames Tabulor's caption renames the caption searched.
        IniFile(language.path()).setValue(u"Translation"_qs, u"c_1330"_qs, u"Tables - Kestrelog"_qs);
        finder.openCaption = QStringLiteral("Tables - Kestrelog");
        QVERIFY(link.CheckTablesLoaded());
        // The window is found by the translated caption, so it is brought forward instead of
        // started.
        link.StartOrShow({u"a.txt"_qs});
        QCOMPARE(finder.activated, QList<WindowFinder::WindowId>{77});
        QVERIFY(launcher.starts.isEmpty());
    }

    void missingTabulorStartsNothing() {
        QTemporaryDir dir;
        FakeFinder finder;
        FakeLauncherProcess launcher;
        // The folder holds no "tabulor" file, so even with a caption to search there is nothing to
        // start.
        TabulorLink link(finder, launcher, dir.path(), [] { return u"x"_qs; });
        link.StartOrShow({u"a.txt"_qs});
        QVERIFY(launcher.starts.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestTabulorLink)
#include "tst_tabulor_link.moc"
