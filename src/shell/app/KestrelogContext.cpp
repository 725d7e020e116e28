/*
 * Owns every service and window of one program run and wires them together, acting itself as the
 * launcher's tools, the recording run's companions, the options dialog's effects and the timer
 * table's window and urgent view. The constructor builds the folders, language, timers and
 * launcher; Initialise loads settings and builds the recording windows, then the player windows
 * and steps that hold references into them. Most calls forward to a member, and several that can
 * run before Initialise or after ShutDown test m_recording or m_playerSteps first.
 */
#include "KestrelogContext.h"

#include "BackgroundWindow.h"
#include "CommandListChooser.h"
#include "CommandListEditorDialog.h"
#include "CommandListFileDialogs.h"
#include "KestrelogIni.h"
#include "KeyboardState.h"
#include "LauncherWindow.h"
#include "MessageBoxes.h"
#include "Paths.h"
#include "PlayerSteps.h"
#include "PlayerStepsWindows.h"
#include "RecordingActions.h"
#include "RecordingEngine.h"
#include "RecordingWindow.h"
#include "RecordingWindows.h"
#include "TimerWindow.h"
#include "WindowFinder.h"

#include <QFileInfo>

namespace {

// The key is looked up in the language file with the built-in caption as fallback, so a language
// file can rename the window searched for.
QString TabulorCaption(LanguageFile& language) {
    return language.Translate(QStringLiteral("c_1330"), QStringLiteral("Обработка записей - Kestrelog"));
}

} // namespace

// Members are built in declaration order: m_store is ready before m_language reads its config
// root, and m_windowFinder before m_tabulor takes it. The caption lambda captures this, so it asks
// the current language at each call.
KestrelogContext::KestrelogContext(QString executablePath, std::unique_ptr<KeyboardState> keyboard,
                                   std::unique_ptr<WindowFinder> windowFinder)
    : m_executablePath(std::move(executablePath)),
      m_store{UserFolders::FromSystem(LocateProgramFolder(FolderOf(m_executablePath))), {}, {}},
      m_language(
          LanguageFoldersOf(FolderOf(m_executablePath), KestrelogIni::FolderIn(m_store.folders.configRoot))),
      m_keyboard(std::move(keyboard)), m_windowFinder(std::move(windowFinder)),
      m_tabulor(*m_windowFinder, m_processLauncher, FolderOf(m_executablePath),
                [this] { return TabulorCaption(m_language); }) {
    m_timers.PrepareTimerTable();
    m_timerGrid.SetTableSize();
    // The launcher gets this context as its tools, with the timer table and grid already prepared.
    m_launcher = std::make_unique<LauncherWindow>(m_language, m_skin, *this, m_executablePath);
}

KestrelogContext::~KestrelogContext() {
    // Reverse order of building: the player steps refer to the player windows and engine, the
    // player windows to the recording window, and the recording windows to the launcher, so each
    // goes before what it refers to.
    m_playerSteps.reset();
    m_playerWindows.reset();
    m_recording.reset();
    m_launcher.reset();
}

// --- LauncherTools ------------------------------------------------------------------------------------

void KestrelogContext::Initialise() {
    // Settings come first since the skin is chosen by settings.Skin.
    LoadSettings(m_store);
    m_skin.LoadSkin(m_store.settings.Skin);
    m_fileDialogs = std::make_unique<CommandListFileDialogs>(m_launcher.get());
    // This context fills three ports at once, as TimerTableWindow, UrgentTimers and RunCompanions.
    m_recording = std::make_unique<RecordingWindows>(RecordingWindowsPorts{
        m_store, m_commands, m_language, m_skin, m_clock, *m_keyboard, m_player, m_sound, *m_launcher, *this,
        *this, *this, m_pump, m_notifier, m_questions, m_dialogsOnTop});
    const Translator translate = [this](const QString& key, const QString& text) {
        return m_language.Translate(key, text);
    };
    // The player windows and steps take the recording window and engine, so they need m_recording
    // built; the engine is told the program started only once all are wired.
    m_playerWindows = std::make_unique<PlayerStepsWindows>(
        m_recording->recordingWindow(), m_recording->engine(), *m_keyboard, m_store, m_skin,
        m_store.folders.programFolder, m_dialogsOnTop, translate);
    m_playerSteps = std::make_unique<PlayerSteps>(m_recording->engine(), m_player, *m_windowFinder, m_store,
                                                  m_store.folders.programFolder, *m_playerWindows, translate);
    m_recording->engine().ProgramStarted();
}

bool KestrelogContext::RecordingLoaded() const {
    return m_recording && m_recording->bigWindowLoaded();
}

bool KestrelogContext::RecordingWindowVisible() const {
    return m_recording && m_recording->recordingWindow().isVisible();
}

void KestrelogContext::StartOrResumeRecording() {
    if (!m_recording)
        return;
    // A loaded background window means a run is open, so it is resumed rather than restarted.
    if (m_recording->bigWindowLoaded())
        m_recording->engine().ResumeRecording();
    else
        m_recording->engine().StartRecording();
}

void KestrelogContext::ExitRecording() {
    // Dereferences m_recording unguarded, so Initialise must have run.
    RecordingWindow& window = m_recording->recordingWindow();
    window.show();
    window.ButtonUP(RecordingButton::ExitRecording);
}

void KestrelogContext::SetKeysActive(bool active) {
    if (m_recording)
        m_recording->engine().SetKeysActive(active);
}

bool KestrelogContext::TimerTableActive() const {
    return m_timers.TimerTableActive;
}

void KestrelogContext::ShowTimerTable() {
    ShowModal();
}

bool KestrelogContext::ConfirmCloseTimerTable() {
    return m_timers.ConfirmCloseTimerTable();
}

bool KestrelogContext::TabulorRunning() {
    return m_tabulor.CheckTablesLoaded();
}

void KestrelogContext::StartOrShowTabulor() {
    m_tabulor.StartOrShow(m_recording ? m_recording->engine().savedRecordNames() : QStringList());
}

void KestrelogContext::ShutDown() {
    // Settings are saved only once Initialise has built the recording windows; the launcher
    // outlives this call and goes in the destructor.
    if (m_recording) {
        m_recording->recordingWindow().hide();
        SaveSettings(m_store, m_commands.listPath, m_notifier);
    }
    m_playerSteps.reset();
    m_playerWindows.reset();
    m_recording.reset();
}

// --- The timer table -----------------------------------------------------------------------------------

// The launcher's timer row, its F9, and F9 or the timer button during a recording all come here.
void KestrelogContext::ShowModal() {
    // Keeps a second timer window from opening while one is shown.
    if (m_timers.TimerWindowOpen)
        return;
    QWidget* owner = DialogOwner();
    // The owner is the recording window while visible, otherwise the launcher; exec blocks until
    // the window closes.
    TimerWindow window({m_timers, m_timerGrid, m_store, m_language, m_skin, m_questions, m_clipboard, m_sound,
                        m_dialogsOnTop, *m_keyboard, m_pump},
                       owner ? owner : m_launcher.get());
    window.exec();
}

bool KestrelogContext::HasUrgentTimer() const {
    return m_timers.UrgentTimer > 0 || m_timers.UrgentNextAnimalTimer > 0;
}

void KestrelogContext::DrawUrgentOverlay(QPainter& painter) {
    m_timerGrid.DrawUrgentOverlay(painter, 0, 0);
}

// --- RunCompanions ------------------------------------------------------------------------------------

QWidget* KestrelogContext::DialogOwner() {
    // Null before Initialise or while the recording window is hidden.
    if (m_recording && m_recording->recordingWindow().isVisible())
        return &m_recording->recordingWindow();
    return nullptr;
}

RunDialogs::ChooserResult KestrelogContext::ChooseCommandList() {
    // The chooser gets a callback that opens the command-list editor over whatever owner it
    // passes.
    CommandListChooser chooser({m_commands, m_store, m_language, m_skin, *m_keyboard, m_pump, m_dialogsOnTop,
                                [this](QWidget* owner) { ShowKeys(owner); }},
                               DialogOwner());
    // Any exec result other than Chosen counts as cancelled.
    return chooser.exec() == CommandListChooser::Chosen ? RunDialogs::Chosen : RunDialogs::ChooserCancelled;
}

void KestrelogContext::ShowKeys(QWidget* owner) {
    CommandListEditorDialog editor({m_commands, m_store, m_language, m_skin, *m_keyboard, m_pump,
                                    *m_fileDialogs, m_notifier, m_questions, m_dialogsOnTop},
                                   owner);
    editor.exec();
}

void KestrelogContext::EditCommandList() {
    ShowKeys(DialogOwner());
}

void KestrelogContext::EditOptions() {
    OptionsDialog options({m_store, m_language, m_skin, *m_keyboard, m_pump, *this, m_dialogsOnTop},
                          DialogOwner());
    options.exec();
}

void KestrelogContext::RestoreLauncher() {
    m_launcher->RestoreStartForm();
}

void KestrelogContext::OpenPlayerConnection() {
    // Dereferences m_playerSteps unguarded, unlike ClosePlayerConnection, which checks it first.
    m_playerSteps->OpenPlayerConnection();
}

void KestrelogContext::ClosePlayerConnection() {
    if (m_playerSteps)
        m_playerSteps->ClosePlayerConnection();
}

void KestrelogContext::OpenVideo() {
    m_playerSteps->OpenVideo();
}

void KestrelogContext::StartPlayer() {
    m_playerSteps->StartPlayer();
}

void KestrelogContext::FollowPlayer() {
    m_playerSteps->FollowPlayer();
}

void KestrelogContext::ShowPlayerWindow() {
    // Nothing is shown while the player is not connected.
    if (m_player.Connected())
        m_playerSteps->ShowPlayerWindow();
}

// --- OptionsEffects -----------------------------------------------------------------------------------

void KestrelogContext::ApplyWindowSize() {
    if (m_recording)
        m_recording->recordingWindow().SizeByOption();
}

bool KestrelogContext::BackgroundLoaded() const {
    return RecordingLoaded();
}

void KestrelogContext::ShowBackgroundFull() {
    // No background window exists before Initialise or between runs; the call then does nothing.
    if (BackgroundWindow* big = m_recording ? m_recording->backgroundWindow() : nullptr)
        big->ShowFull();
}

void KestrelogContext::ShowBackgroundStrip() {
    if (BackgroundWindow* big = m_recording ? m_recording->backgroundWindow() : nullptr)
        big->ShowStrip();
}

void KestrelogContext::SetSoundOwner(QWidget* owner) {
    // The widget's address is passed as an integer handle.
    m_sound.SetSoundWindow(reinterpret_cast<std::uintptr_t>(owner));
}

void KestrelogContext::PlaySound(const QString& path) {
    // The sound is opened or rewound before each play.
    m_sound.OpenOrRewindSound(path);
    m_sound.PlaySound();
}

QString KestrelogContext::ChooseSoundFile(QWidget* owner, const QString& startFolder) {
    return OpenSoundFileDialog(owner, startFolder);
}
