#include "ButtonKeyboard.h"
#include "Lang.h"
#include "PlotCommandLine.h"
#include "QtClipboard.h"
#include "QtRussianTexts.h"
#include "Skin.h"
#include "SystemPlatform.h"
#include "TabulorCommandLine.h"
#include "TabulorContext.h"
#include "TabulorSettings.h"
#include "TabulorStartup.h"
#include "UserFolders.h"
#include "X11PlatformChoice.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

namespace {

// Qt's own notices (no XDG_RUNTIME_DIR under cron, a font it could not find) mean nothing to a script
// that reads a command line's stderr; its messages and exit codes are Tabulor's alone.
void DropQtNotices(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (IsPlotCommandLine(arguments) || IsTabulorCommandLine(arguments))
        qInstallMessageHandler(DropQtNotices);
    if (IsPlotCommandLine(arguments)) {
        // Pictures are drawn off screen: the command line needs no display, whatever the session has.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        QFile out, err;
        out.open(stdout, QIODevice::WriteOnly);
        err.open(stderr, QIODevice::WriteOnly);
        return RunPlotCommandLine(app.arguments().mid(1), out, err);
    }
    if (IsTabulorCommandLine(arguments)) {
        // No display needed: the command line works on a terminal or in a pipeline.
        QCoreApplication app(argc, argv);
        QFile out, err;
        out.open(stdout, QIODevice::WriteOnly);
        err.open(stderr, QIODevice::WriteOnly);
        return RunTabulorCommandLine(app.arguments().mid(1), out, err);
    }
    PreferX11Platform();
    QApplication app(argc, argv);
    LoadQtRussianTexts(app);
    InstallButtonKeyboard(app);
    LanguageFile language(LanguageFoldersOf(QCoreApplication::applicationDirPath(), DefaultSettingsFolder()));
    const Skin skin(Skin::BuiltIn::Tabulor);
    QtClipboard clipboard;
    const std::unique_ptr<WindowFinder> windowFinder = CreateWindowFinder();
    TabulorContext context{language,
                           skin,
                           clipboard,
                           clipboard,
                           *windowFinder,
                           DefaultSettingsFolder(),
                           QCoreApplication::applicationFilePath()};
    return RunTabulorWindow(context, app.arguments().mid(1));
}
