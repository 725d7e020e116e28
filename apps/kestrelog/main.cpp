#include "ButtonKeyboard.h"
#include "InputDeviceKeyboardState.h"
#include "KestrelogContext.h"
#include "LauncherWindow.h"
#include "QtRussianTexts.h"
#include "SystemPlatform.h"
#include "X11PlatformChoice.h"

#include <QApplication>

#include <cstdio>
#include <cstring>

namespace {
constexpr const char* kVersion = "1.30";
}

int main(int argc, char* argv[]) {
    // Answered before any window system is opened, so it works on a terminal and in install checks.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Kestrelog %s\n", kVersion);
        return 0;
    }
    PreferX11Platform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrelog"));
    QApplication::setApplicationVersion(QString::fromLatin1(kVersion));
    LoadQtRussianTexts(app);
    InstallButtonKeyboard(app);
    InstallFrameButtons(&app);
    // The recording windows hide and show again; only the launcher's exit ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    auto keyboard = std::make_unique<InputDeviceKeyboardState>(CreateKeyboardState(&app));
    InputDeviceKeyboardState& keyboardOption = *keyboard;
    KestrelogContext context(QApplication::applicationFilePath(), std::move(keyboard), CreateWindowFinder());
    keyboardOption.FollowOption([&context] { return context.store().settings.ReadInputDevices == 1; });
    context.launcher().show();
    return app.exec();
}
