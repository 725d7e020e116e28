/*
 * Finds, raises and starts the Tabulor window by its caption. WindowFinder looks up windows by
 * title, and the main window takes TabulorCaption as its title, so a second start and the launcher
 * find it by that caption. RunTabulorWindow claims the instance before it builds the window, then
 * passes later come-forward requests to that window.
 */
#include "TabulorStartup.h"

#include "Lang.h"
#include "TabulorContext.h"
#include "TabulorInstance.h"
#include "TabulorWindow.h"
#include "WindowFinder.h"

#include <QApplication>

QString TabulorCaption(LanguageFile& language) {
    return language.Translate(QStringLiteral("c_1330"), QStringLiteral("Обработка записей - Kestrelog"));
}

bool RaiseRunningTabulor(LanguageFile& language, WindowFinder& finder) {
    const WindowFinder::WindowId running = finder.FindWindow(TabulorCaption(language));
    if (running == WindowFinder::NoWindow)
        return false;
    finder.ActivateWindow(running);
    return true;
}

void RestoreKestrelogWindow(WindowFinder& finder) {
    const WindowFinder::WindowId launcher = finder.FindWindow(QStringLiteral("Kestrelog"));
    if (launcher != WindowFinder::NoWindow)
        finder.ActivateWindow(launcher);
}

int RunTabulorWindow(TabulorContext& context, const QStringList& arguments) {
    TabulorInstance instance;
    if (!instance.Claim()) {
        // The running one was asked to come forward; the window search reaches one that predates
        // the lock.
        RaiseRunningTabulor(context.language, context.windowFinder);
        return 0;
    }
    TabulorWindow window(context, arguments);
    // Each later start reaches the window through this signal; a request that arrives before the
    // window is shown is held until showEvent.
    QObject::connect(&instance, &TabulorInstance::ComeForwardRequested, &window, &TabulorWindow::ComeForward);
    window.show();
    return QApplication::exec();
}
