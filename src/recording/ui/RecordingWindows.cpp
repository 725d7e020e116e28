/*
 * Owns the recording engine, the key poll, the recording window and, while loaded, the background
 * window, and answers the engine's view and dialog calls by passing them on to those windows. The
 * constructor builds them in dependency order: the engine, given this object twice among its
 * ports, then the key poll over the engine, then the recording window over both. The background
 * window is made on the first ShowBackgroundWindow, wired to the recording window by signals, and
 * unloaded when a run is closed or abandoned. Every call that needs it checks for null first.
 */
#include "RecordingWindows.h"

#include "BackgroundWindow.h"
#include "CommentsDialog.h"
#include "DialogsOnTop.h"
#include "KeyPoll.h"
#include "Lang.h"
#include "RecordingActions.h"
#include "RecordingEngine.h"
#include "RecordingWindow.h"
#include "RunCompanions.h"
#include "SettingsStore.h"

#include <QFileDialog>

RecordingWindows::RecordingWindows(RecordingWindowsPorts ports) : m_ports(ports) {
    LanguageFile& language = ports.language;
    // The engine's text lookups go through this lambda to the language file's Translate.
    m_engine = std::make_unique<RecordingEngine>(
        ports.store, ports.commands,
        RecordingPorts{
            ports.clock, ports.keyboard, ports.pump, *this, *this, ports.notifier, ports.player,
            [&language](const QString& key, const QString& text) { return language.Translate(key, text); }});
    m_keyPoll = std::make_unique<KeyPoll>(*m_engine, ports.keyboard, ports.pump, *this, ports.launcher,
                                          ports.timerTable);
    m_recordingWindow = std::make_unique<RecordingWindow>(
        RecordingWindowPorts{*m_engine, *m_keyPoll, ports.store, ports.language, ports.skin, ports.keyboard,
                             ports.player, ports.companions, ports.launcher, ports.timerTable,
                             ports.urgentTimers, ports.sound, ports.dialogsOnTop});
}

RecordingWindows::~RecordingWindows() {
    // The background window goes first, while the recording window that its signal connections use
    // as context still exists.
    m_backgroundWindow.reset();
    m_recordingWindow.reset();
}

// --- RecordingView -----------------------------------------------------------------------------------

void RecordingWindows::ShowEventLine(const QString&) {
    // The line's text is not used; the recording window's ShowEventLine takes no argument.
    m_recordingWindow->ShowEventLine();
}

void RecordingWindows::RemoveEventRow(int n) {
    m_recordingWindow->RemoveEventRow(n);
}

void RecordingWindows::ClearEventRows() {
    m_recordingWindow->ClearEventRows();
}

void RecordingWindows::ShowKeyMarker(bool visible) {
    m_recordingWindow->ShowKeyMarker(visible);
}

void RecordingWindows::ShowCommandPressed(int k, bool down) {
    // Command presses, toggles and the angle are drawn only on the background window; with none
    // loaded they show nowhere.
    if (m_backgroundWindow)
        m_backgroundWindow->ShowKeyPress(k, down);
}

void RecordingWindows::ShowCommandToggle(int k, bool on) {
    if (m_backgroundWindow)
        m_backgroundWindow->ShowKeyState(k, on);
}

void RecordingWindows::ShowAngle(int) {
    // The angle value is ignored; DrawArrow redraws the arrow on its own.
    if (m_backgroundWindow)
        m_backgroundWindow->DrawArrow();
}

void RecordingWindows::ShowPressEnterPanel(const QString& nextComment) {
    m_recordingWindow->ShowPressEnterPanel(nextComment);
}

void RecordingWindows::HidePressEnterPanel() {
    m_recordingWindow->HidePressEnterPanel();
}

void RecordingWindows::SwitchTimeDisplayOn() {
    // The engine asks for it at every restart of the clock: a new count begins.
    m_recordingWindow->CountRestarted();
}

void RecordingWindows::ShowKeysHidden(bool hidden) {
    // The hidden-keys state is shown in both windows, the background one only while loaded.
    m_recordingWindow->ShowKeysHidden(hidden);
    if (m_backgroundWindow)
        m_backgroundWindow->ShowKeysHidden(hidden);
}

void RecordingWindows::SetVideoCaption(bool videoMode) {
    m_recordingWindow->SetVideoCaption(videoMode);
}

void RecordingWindows::SetKeyPollRunning(bool running) {
    m_recordingWindow->SetKeyPollRunning(running);
}

void RecordingWindows::SetCheckTimerRunning(bool running) {
    m_recordingWindow->SetCheckTimerRunning(running);
}

void RecordingWindows::ShowBackgroundWindow(bool full) {
    if (!m_backgroundWindow) {
        m_backgroundWindow = std::make_unique<BackgroundWindow>(*m_engine, m_ports.store, m_ports.language,
                                                                m_ports.skin, m_ports.urgentTimers);
        BackgroundWindow* big = m_backgroundWindow.get();
        // Each connection has the recording window as context, so it ends when that window is
        // destroyed. A click on the background raises and activates the recording window, and that
        // activation reopens the player connection through its changeEvent.
        QObject::connect(big, &BackgroundWindow::BackgroundClicked, m_recordingWindow.get(), [this] {
            m_recordingWindow->raise();
            m_recordingWindow->activateWindow();
        });
        QObject::connect(big, &BackgroundWindow::activated, m_recordingWindow.get(),
                         [this] { m_ports.companions.ShowPlayerWindow(); });
        // The background window's button number is cast to RecordingButton and handled as a
        // release.
        QObject::connect(big, &BackgroundWindow::RecordingButtonClicked, m_recordingWindow.get(),
                         [this](int n) { m_recordingWindow->ButtonUP(RecordingButton(n)); });
        QObject::connect(big, &BackgroundWindow::TimerTableClicked, m_recordingWindow.get(),
                         [this] { m_keyPoll->SwitchToTimerTable(); });
        m_recordingWindow->SetBackgroundWindow(big);
    }
    // A background window that already exists is reused; only the full or strip view changes.
    if (full)
        m_backgroundWindow->ShowFull();
    else
        m_backgroundWindow->ShowStrip();
}

void RecordingWindows::FillCommandPanel() {
    if (m_backgroundWindow)
        m_backgroundWindow->ShowCommandsInfo();
}

void RecordingWindows::ShowHelpPanel() {
    if (m_backgroundWindow)
        m_backgroundWindow->ShowHelpPanel();
}

void RecordingWindows::ShowRecordingWindow() {
    m_recordingWindow->show();
    // The angle window is shown before sizing when the run is in angle mode.
    if (m_engine->state().angleMode)
        m_recordingWindow->ShowAngleWindow();
    m_recordingWindow->SizeByOption();
    m_recordingWindow->raise();
    m_recordingWindow->activateWindow();
}

void RecordingWindows::UnloadBackgroundWindow() {
    // The pointer is cleared before the window is destroyed, so the recording window never holds
    // it afterwards.
    m_recordingWindow->SetBackgroundWindow(nullptr);
    m_backgroundWindow.reset();
}

void RecordingWindows::AbandonRun() {
    // An abandoned run skips ExitReg: no position is stored, the clock is not reset and the window
    // is not hidden by it.
    UnloadBackgroundWindow();
    m_ports.companions.RestoreLauncher();
}

void RecordingWindows::CloseRun() {
    m_recordingWindow->ExitReg();
    UnloadBackgroundWindow();
    m_ports.companions.RestoreLauncher();
}

void RecordingWindows::MinimizeRun() {
    if (m_backgroundWindow)
        m_backgroundWindow->hide();
    m_recordingWindow->hide();
    // Dialogs leave the top while minimized; after ResumeRun they return to it through changeEvent
    // once the recording window is next activated.
    m_ports.dialogsOnTop.Set(false);
    m_ports.companions.RestoreLauncher();
}

void RecordingWindows::ResumeRun() {
    if (m_backgroundWindow)
        m_backgroundWindow->show();
    m_recordingWindow->show();
    m_recordingWindow->raise();
}

// --- RunDialogs --------------------------------------------------------------------------------------

RunDialogs::ChooserResult RecordingWindows::ChooseCommandList() {
    return m_ports.companions.ChooseCommandList();
}

RunDialogs::CommentsResult RecordingWindows::AskComments(bool unsaved, QString& comment) {
    // The dialog is modal over the recording window and shares the recent comments; its comment is
    // copied out whatever the result.
    CommentsDialog dialog({m_recentComments, m_ports.store, m_ports.keyboard, m_ports.pump, m_ports.language,
                           m_ports.skin, m_ports.dialogsOnTop},
                          unsaved, m_recordingWindow.get());
    const int result = dialog.exec();
    comment = dialog.Comment();
    // Ok and SaveAndExit map to their answers; any other result, a plain close included, counts as
    // cancel.
    switch (result) {
    case CommentsDialog::Ok:
        return CommentsOk;
    case CommentsDialog::SaveAndExit:
        return SaveAndEnd;
    default:
        return CommentsCancel;
    }
}

QuestionBox::Answer RecordingWindows::AskQuestion(const QString& text, Answer focus) {
    return m_ports.questions.AskQuestion(text, focus);
}

QString RecordingWindows::ChooseRecordFile(const QString& defaultName, const QString& startFolder) {
    // With no start folder the file name stands alone; with folder "runs" and name "rat1.txt" the
    // dialog opens at "runs/rat1.txt".
    const QString start = startFolder.isEmpty() ? defaultName : startFolder + u'/' + defaultName;
    // The saver asks its own overwrite question, with "Нет" marked; Qt's would come first and ask twice.
    return QFileDialog::getSaveFileName(m_recordingWindow.get(), QStringLiteral("Сохранить результаты"),
                                        start, QStringLiteral("Text table (*.txt);;Все файлы (*)"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}
