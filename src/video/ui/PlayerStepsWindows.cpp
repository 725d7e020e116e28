/*
 * Serves the player steps' view on the recording window. Captions, the check timer and notices are
 * passed straight to the window. Wait runs a local event loop for the given time. Both dialogs run
 * modally with command keys resting. After a dialog closes, the code waits until Enter and Esc are
 * released and clears pending keys before the previous key state returns.
 */
#include "PlayerStepsWindows.h"

#include "DialogsOnTop.h"
#include "FindAPlayer.h"
#include "KeyboardHelpers.h"
#include "KeyboardState.h"
#include "RecordingEngine.h"
#include "RecordingWindow.h"
#include "SettingsStore.h"
#include "VideoTexts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

namespace {

// Command keys rest while a dialog of the player's steps is up, and the Enter or Esc that closed it
// is let go before they come back: it must not start the count or end the animal.
template <typename Dialog>
auto WithKeysResting(RecordingEngine& engine, KeyboardState& keyboard, Dialog dialog) {
    // The earlier state is restored afterwards, so a dialog opened while keys were off leaves them
    // off.
    const bool wasActive = engine.state().keysActive;
    engine.SetKeysActive(false);
    auto result = dialog();
    // This checks every 10 ms, while processing events, until both keys are up; a key held down
    // keeps it waiting.
    while (keyboard.SyncKeyDown(VirtualKeyCode::Return) || keyboard.SyncKeyDown(VirtualKeyCode::Escape)) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    // Keys pressed while the dialog was up are discarded so they never reach the engine.
    ClearPendingKeys(keyboard);
    engine.SetKeysActive(wasActive);
    return result;
}

} // namespace

PlayerStepsWindows::PlayerStepsWindows(RecordingWindow& window, RecordingEngine& engine,
                                       KeyboardState& keyboard, SettingsStore& store, const Skin& skin,
                                       QString programFolder, DialogsOnTop& dialogsOnTop,
                                       Translator translate)
    : m_window(window), m_engine(engine), m_keyboard(keyboard), m_store(store), m_skin(skin),
      m_programFolder(std::move(programFolder)), m_dialogsOnTop(dialogsOnTop),
      m_translate(std::move(translate)) {}

void PlayerStepsWindows::SetLoadingCaption(const QString& caption) {
    // An empty caption restores the normal title, which the window chooses from the current video
    // mode.
    if (caption.isEmpty())
        m_window.SetVideoCaption(m_engine.state().videoMode);
    else
        m_window.setWindowTitle(caption);
}

void PlayerStepsWindows::SetCheckTimerRunning(bool running) {
    m_window.SetCheckTimerRunning(running);
}

void PlayerStepsWindows::Wait(int ms) {
    // The local loop keeps the windows and timers running. Other handlers, including timer
    // callbacks, may therefore run before Wait returns.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

bool PlayerStepsWindows::LocatePlayer(const QString& problem) {
    return WithKeysResting(m_engine, m_keyboard, [this, &problem] {
        // The dialog lives on the stack, so its destructor clears the dialogs-on-top flag as soon
        // as the lambda returns.
        FindAPlayer dialog(m_store.settings, m_skin, m_programFolder, m_dialogsOnTop, m_translate, &m_window);
        dialog.SetProblem(problem);
        // This is true only when FindPlayer accepted, and by then the chosen path is already in
        // the settings.
        return dialog.exec() == QDialog::Accepted;
    });
}

void PlayerStepsWindows::ShowPlayerNotice(const QString& notice) {
    m_window.ShowPlayerNotice(notice);
}

QString PlayerStepsWindows::AskVideoFile() {
    return WithKeysResting(m_engine, m_keyboard, [this] {
        QFileDialog dialog(&m_window, Translated(m_translate, VideoTexts::OpenVideoFile),
                           QStandardPaths::writableLocation(QStandardPaths::MoviesLocation));
        dialog.setObjectName(QStringLiteral("OpenVideoFile"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setNameFilters(
            {Translated(m_translate, VideoTexts::VideoFiles) +
                 QStringLiteral(" (*.avi *.mp4 *.m4v *.mkv *.mov *.mpg *.mpeg *.wmv *.webm *.flv *.ts)"),
             Translated(m_translate, VideoTexts::AllFiles) + QStringLiteral(" (*)")});
        m_dialogsOnTop.Set(true);
        // A cancel, or an accept with no selection, gives the empty text that stands for a
        // cancelled dialog.
        const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
        return chosen ? dialog.selectedFiles().constFirst() : QString();
    });
}
