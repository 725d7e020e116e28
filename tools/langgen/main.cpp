// langgen <folder>: writes <folder>/Kestrelog_ru.lng afresh with every key Kestrelog and Tabulor can ask
// for. The programs write it themselves: each of their windows loads offscreen and translates itself
// (window and control tags, empty), and each keyed text the code can build is asked for once (with its
// built-in text). The file is in the bytes the programs read and write.

#include "CommentsDialog.h"
#include "DialogCloser.h"
#include "FindAPlayer.h"
#include "KestrelogContext.h"
#include "KeyedTexts.h"
#include "Lang.h"
#include "LauncherWindow.h"
#include "QtClipboard.h"
#include "QtSoundDevice.h"
#include "QuestionWindow.h"
#include "RecentComments.h"
#include "RecordingWindows.h"
#include "Skin.h"
#include "SoundService.h"
#include "SystemPlatform.h"
#include "TabulorContext.h"
#include "TabulorWindow.h"
#include "TimerHelp.h"
#include "TimerOptionsDialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Kestrelog's windows, from a first start with fresh user folders: the launcher, the recording window its
// start-up loads, the background window of the first count, then every dialog it can open.
bool LoadKestrelogWindows(const QString& folder) {
    KestrelogContext context(folder + QStringLiteral("/kestrelog"), CreateKeyboardState(qApp),
                             CreateWindowFinder());
    context.launcher().show();
    QCoreApplication::processEvents();
    if (!context.recording()) {
        std::fprintf(stderr, "langgen: Kestrelog's start-up did not run\n");
        return false;
    }
    context.recording()->ShowBackgroundWindow(true);
    DialogCloser closer;
    context.EditOptions();
    context.EditCommandList();
    context.ChooseCommandList();
    context.ShowTimerTable();

    const Skin skin(Skin::BuiltIn::Kestrelog);
    QtSoundDevice device;
    SoundService sound(device);
    TimerOptionsDialog(context.timers().settings, sound, context.language(), skin, folder, false, nullptr);
    RecentComments recent;
    const std::unique_ptr<KeyboardState> keyboard = CreateKeyboardState(qApp);
    CommentsDialog({recent, context.store(), *keyboard, context.pump(), context.language(), skin,
                    context.dialogsOnTop()},
                   true);
    QuestionWindow(context.language(), skin);
    FindAPlayer(context.store().settings, skin, folder, context.dialogsOnTop(),
                [&context](const QString& key, const QString& text) {
                    return context.language().Translate(key, text);
                });
    // The timer help asks for its later texts only once the first is there: every one is listed.
    for (int n = 1; n <= kPlanHelpTexts; ++n)
        context.language().Translate(PlanHelpKey(n), QString());
    context.ShutDown();
    return true;
}

void LoadTabulorWindow(LanguageFile& language, const QString& settingsFolder) {
    const Skin skin(Skin::BuiltIn::Tabulor);
    QtClipboard clipboard;
    const std::unique_ptr<WindowFinder> finder = CreateWindowFinder();
    TabulorContext context{language,
                           skin,
                           clipboard,
                           clipboard,
                           *finder,
                           settingsFolder,
                           QCoreApplication::applicationFilePath()};
    TabulorWindow window(context, {});
}

// Qt's notices about the offscreen platform (no window raising, no size hints) mean nothing in a build.
void DropQtNotices(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: langgen <folder for Kestrelog_ru.lng>\n");
        return 2;
    }
    // The first start must not see or touch the user's own settings and documents.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", home.filePath(QStringLiteral("Documents")).toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(DropQtNotices);
    QApplication app(argc, argv);

    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    LanguageFile language(folder);
    QFile::remove(language.path());

    for (const LangText& text : KeyedTexts())
        language.Translate(text);
    if (!LoadKestrelogWindows(folder))
        return 1;
    LoadTabulorWindow(language, home.filePath(QStringLiteral("tabulor")));

    if (!QFile::exists(language.path())) {
        std::fprintf(stderr, "langgen: could not write %s\n", qPrintable(language.path()));
        return 1;
    }
    return 0;
}
