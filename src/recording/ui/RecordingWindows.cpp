#include "RecordingWindows.h"

#include "BigWindow.h"
#include "DialogsOnTop.h"
#include "InputComments.h"
#include "KeyPoll.h"
#include "Lang.h"
#include "LittleWindow.h"
#include "RecordingActions.h"
#include "RecordingEngine.h"
#include "RunCompanions.h"
#include "SettingsStore.h"

#include <QFileDialog>

RecordingWindows::RecordingWindows(RecordingWindowsPorts ports) : m_ports(ports) {
    LanguageFile& language = ports.language;
    m_engine = std::make_unique<RecordingEngine>(
        ports.store, ports.commands,
        RecordingPorts{
            ports.clock, ports.keyboard, ports.pump, *this, *this, ports.notifier, ports.player,
            [&language](const QString& key, const QString& text) { return language.Translate(key, text); }});
    m_keyPoll = std::make_unique<KeyPoll>(*m_engine, ports.keyboard, ports.pump, *this, ports.launcher,
                                          ports.timerTable);
    m_little = std::make_unique<LittleWindow>(
        LittleWindowPorts{*m_engine, *m_keyPoll, ports.store, ports.language, ports.skin, ports.keyboard,
                          ports.player, ports.companions, ports.launcher, ports.timerTable,
                          ports.urgentTimers, ports.sound, ports.dialogsOnTop});
}

RecordingWindows::~RecordingWindows() {
    m_big.reset();
    m_little.reset();
}

// --- RecordingView -----------------------------------------------------------------------------------

void RecordingWindows::showEventLine(const QString&) {
    m_little->showEventLine();
}

void RecordingWindows::removeEventRow(int n) {
    m_little->removeEventRow(n);
}

void RecordingWindows::clearEventRows() {
    m_little->clearEventRows();
}

void RecordingWindows::showKeyMarker(bool visible) {
    m_little->showKeyMarker(visible);
}

void RecordingWindows::showCommandPressed(int k, bool down) {
    if (m_big)
        m_big->ShowKeyPress(k, down);
}

void RecordingWindows::showCommandToggle(int k, bool on) {
    if (m_big)
        m_big->ShowKeyState(k, on);
}

void RecordingWindows::showAngle(int) {
    if (m_big)
        m_big->DrawArrow();
}

void RecordingWindows::showPressEnterPanel(const QString& nextComment) {
    m_little->showPressEnterPanel(nextComment);
}

void RecordingWindows::hidePressEnterPanel() {
    m_little->hidePressEnterPanel();
}

void RecordingWindows::switchTimeDisplayOn() {
    // The engine asks for it at every restart of the clock: a new count begins.
    m_little->countRestarted();
}

void RecordingWindows::setVideoCaption(bool videoMode) {
    m_little->setVideoCaption(videoMode);
}

void RecordingWindows::setKeyPollRunning(bool running) {
    m_little->setKeyPollRunning(running);
}

void RecordingWindows::setCheckTimerRunning(bool running) {
    m_little->setCheckTimerRunning(running);
}

void RecordingWindows::showBackgroundWindow(bool full) {
    if (!m_big) {
        m_big = std::make_unique<BigWindow>(*m_engine, m_ports.store, m_ports.language, m_ports.skin,
                                            m_ports.urgentTimers);
        BigWindow* big = m_big.get();
        QObject::connect(big, &BigWindow::backgroundClicked, m_little.get(), [this] {
            m_little->raise();
            m_little->activateWindow();
        });
        QObject::connect(big, &BigWindow::activated, m_little.get(),
                         [this] { m_ports.companions.showPlayerWindow(); });
        QObject::connect(big, &BigWindow::recordingButtonClicked, m_little.get(),
                         [this](int n) { m_little->ButtonUP(RecordingButton(n)); });
        QObject::connect(big, &BigWindow::timerTableClicked, m_little.get(),
                         [this] { m_keyPoll->SwitchToTimerTable(); });
        m_little->setBigWindow(big);
    }
    if (full)
        m_big->ShowFull();
    else
        m_big->ShowStrip();
}

void RecordingWindows::fillCommandPanel() {
    if (m_big)
        m_big->ShowCommandsInfo();
}

void RecordingWindows::showHelpPanel() {
    if (m_big)
        m_big->showHelpPanel();
}

void RecordingWindows::showRecordingWindow() {
    m_little->show();
    if (m_engine->state().angleMode)
        m_little->ShowAngleWindow();
    m_little->SizeByOption();
    m_little->raise();
    m_little->activateWindow();
}

void RecordingWindows::unloadBigWindow() {
    m_little->setBigWindow(nullptr);
    m_big.reset();
}

void RecordingWindows::abandonRun() {
    unloadBigWindow();
    m_ports.companions.restoreLauncher();
}

void RecordingWindows::closeRun() {
    m_little->ExitReg();
    unloadBigWindow();
    m_ports.companions.restoreLauncher();
}

void RecordingWindows::minimizeRun() {
    if (m_big)
        m_big->hide();
    m_little->hide();
    m_ports.dialogsOnTop.set(false);
    m_ports.companions.restoreLauncher();
}

void RecordingWindows::resumeRun() {
    if (m_big)
        m_big->show();
    m_little->show();
    m_little->raise();
}

// --- RunDialogs --------------------------------------------------------------------------------------

RunDialogs::ChooserResult RecordingWindows::chooseCommandList() {
    return m_ports.companions.chooseCommandList();
}

RunDialogs::CommentsResult RecordingWindows::askComments(bool unsaved, QString& comment) {
    InputComments dialog({m_recentComments, m_ports.store, m_ports.keyboard, m_ports.pump, m_ports.language,
                          m_ports.skin, m_ports.dialogsOnTop},
                         unsaved, m_little.get());
    const int result = dialog.exec();
    comment = dialog.comment();
    switch (result) {
    case InputComments::Ok:
        return CommentsOk;
    case InputComments::SaveAndExit:
        return SaveAndEnd;
    default:
        return CommentsCancel;
    }
}

QuestionBox::Answer RecordingWindows::askQuestion(const QString& text, Answer focus) {
    return m_ports.questions.askQuestion(text, focus);
}

QString RecordingWindows::chooseRecordFile(const QString& defaultName, const QString& startFolder) {
    const QString start = startFolder.isEmpty() ? defaultName : startFolder + u'/' + defaultName;
    // The saver asks its own overwrite question, with "Нет" marked; Qt's would come first and ask twice.
    return QFileDialog::getSaveFileName(m_little.get(), QStringLiteral("Сохранить результаты"), start,
                                        QStringLiteral("Text table (*.txt);;Все файлы (*)"), nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}
