#include "ButtonKeyboard.h"
#include "KestrelogContext.h"
#include "LauncherWindow.h"
#include "QtRussianTexts.h"
#include "SystemPlatform.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrelog"));
    QApplication::setApplicationVersion(QStringLiteral("1.30"));
    LoadQtRussianTexts(app);
    InstallButtonKeyboard(app);
    InstallFrameButtons(&app);
    // The recording windows hide and show again; only the launcher's exit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    KestrelogContext context(QApplication::applicationFilePath(), CreateKeyboardState(&app),
                             CreateWindowFinder());
    context.launcher().show();
    return app.exec();
}
