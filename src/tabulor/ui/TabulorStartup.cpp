#include "TabulorStartup.h"

#include "KL_Tables.h"
#include "Lang.h"
#include "TabulorContext.h"
#include "TabulorInstance.h"
#include "WindowFinder.h"

#include <QApplication>

QString TabulorCaption(LanguageFile& language) {
    return language.Translate(QStringLiteral("c_1330"), QStringLiteral("Обработка записей - Kestrelog"));
}

bool RaiseRunningTabulor(LanguageFile& language, WindowFinder& finder) {
    const WindowFinder::WindowId running = finder.findWindow(TabulorCaption(language));
    if (running == WindowFinder::NoWindow)
        return false;
    finder.activateWindow(running);
    return true;
}

void RestoreKestrelogWindow(WindowFinder& finder) {
    const WindowFinder::WindowId launcher = finder.findWindow(QStringLiteral("Kestrelog"));
    if (launcher != WindowFinder::NoWindow)
        finder.activateWindow(launcher);
}

int RunTabulorWindow(TabulorContext& context, const QStringList& arguments) {
    TabulorInstance instance;
    if (!instance.claim()) {
        // The running one was asked to come forward; the window search reaches one that predates
        // the lock.
        RaiseRunningTabulor(context.language, context.windowFinder);
        return 0;
    }
    KL_Tables window(context, arguments);
    QObject::connect(&instance, &TabulorInstance::comeForwardRequested, &window, &KL_Tables::comeForward);
    window.show();
    return QApplication::exec();
}
