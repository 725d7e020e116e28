#include "PlayerSteps.h"

#include "Paths.h"
#include "PlayerLocation.h"
#include "RecordingEngine.h"
#include "SettingsStore.h"
#include "VideoPlayer.h"
#include "VideoTexts.h"

#include <algorithm>

namespace {
constexpr int StartWaitMs = 500;
constexpr int ConnectChecks = 11;
constexpr int ConnectCheckMs = 100;
// mpv that is still loading is waited for as long as its process runs: a busy lab computer may take
// many seconds. This bound only keeps a player hung before its socket from holding the open forever.
constexpr int StartingPatienceMs = 120000;
// A player that stopped answering is asked again after 1, 2, 4 … screen ticks, at most every 3.2 s:
// each unanswered request holds the windows for its time-out.
constexpr int LongestRetryTicks = 16;
} // namespace

PlayerSteps::PlayerSteps(RecordingEngine& engine, VideoPlayer& player, WindowFinder& windows,
                         SettingsStore& store, QString programFolder, PlayerStepsView& view,
                         Translator translate)
    : m_engine(engine), m_player(player), m_windows(windows), m_store(store),
      m_programFolder(std::move(programFolder)), m_view(view), m_translate(std::move(translate)) {
    m_mpvEnded = QObject::connect(&m_player.mpv(), &MpvPlayer::Ended, [this] {
        if (m_player.usesMpv())
            PlayerEnded();
    });
}

PlayerSteps::~PlayerSteps() {
    QObject::disconnect(m_mpvEnded);
}

void PlayerSteps::OpenPlayerConnection() {
    // The client for the player the settings name, or the one that would be started.
    m_player.Choose(LocatePlayer(m_store.settings.VideoPlayerEXE, m_programFolder).executable);
    m_player.OpenConnection();
}

void PlayerSteps::ClosePlayerConnection() {
    m_player.CloseConnection();
}

void PlayerSteps::PollPlayer() {
    m_player.Poll();
    const QString opened = m_player.TakeOpenedFile();
    if (!opened.isEmpty())
        m_engine.VideoFileOpened(opened);
}

WindowFinder::WindowId PlayerSteps::FindPlayerWindow() {
    for (const QString& mark : m_player.WindowCaptionMarks()) {
        if (const WindowFinder::WindowId window = m_windows.FindWindowContaining(mark))
            return window;
    }
    QString path = m_player.FilePath();
    while (path.endsWith(u' '))
        path.chop(1);
    if (m_player.usesMpv() || !m_player.Connected() || path.isEmpty())
        return WindowFinder::NoWindow;
    if (const WindowFinder::WindowId window = m_windows.FindWindow(path))
        return window;
    return m_windows.FindWindow(FileNameOf(path));
}

void PlayerSteps::ShowPlayerWindow() {
    if (const WindowFinder::WindowId window = FindPlayerWindow())
        m_windows.RaiseWindow(window);
}

QString PlayerSteps::PlayerExecutable(QString problem) {
    QString named = m_store.settings.VideoPlayerEXE;
    while (named.endsWith(u' '))
        named.chop(1);
    const LocatedPlayer located = LocatePlayer(named, m_programFolder);
    // The player the settings name is gone: another one is not taken behind the user's back.
    if (problem.isEmpty() && !named.isEmpty() && located.executable != named)
        problem = Translated(m_translate, VideoTexts::PlayerMissing).arg(named);
    if (problem.isEmpty() && located.fromFallback)
        m_store.settings.VideoPlayerEXE = located.executable;
    if (problem.isEmpty() && !located.executable.isEmpty())
        return located.executable;
    if (!m_view.LocatePlayer(problem))
        return QString();
    return LocatePlayer(m_store.settings.VideoPlayerEXE, m_programFolder).executable;
}

void PlayerSteps::StartPlayer() {
    QString problem;
    for (;;) {
        const QString executable = PlayerExecutable(problem);
        if (executable.isEmpty())
            return;
        const PlayerStart start = StartPlayer(executable);
        if ((start != PlayerStart::NotStarted && WaitForAnswer()) || start == PlayerStart::Running)
            return;
        // Not a program, one that cannot run, or one that runs but never answers (no player, or its
        // link switched off): the user is told and asked again.
        problem = start == PlayerStart::Started
                      ? Translated(m_translate, VideoTexts::PlayerDoesNotAnswer).arg(executable)
                      : Translated(m_translate, VideoTexts::PlayerDoesNotStart).arg(executable);
    }
}

PlayerSteps::PlayerStart PlayerSteps::StartPlayer(const QString& executable) {
    m_player.Choose(executable);
    // mpv is known by its socket, which answers whether or not its window can be seen (a native Wayland
    // window cannot): one that answers or is still loading is not started twice.
    if (m_player.Starting() || (m_player.usesMpv() && m_player.Connected()) ||
        FindPlayerWindow() != WindowFinder::NoWindow)
        return PlayerStart::Running;
    m_view.SetCheckTimerRunning(false);
    m_view.SetLoadingCaption(m_player.usesMpv() ? Translated(m_translate, VideoTexts::LoadingMpv)
                                                : Translated(m_translate, VideoTexts::LoadingWebPlayer));
    const bool started = m_player.Start(executable);
    if (started)
        m_view.Wait(StartWaitMs);
    m_view.SetLoadingCaption(QString());
    m_view.SetCheckTimerRunning(true);
    return started ? PlayerStart::Started : PlayerStart::NotStarted;
}

bool PlayerSteps::WaitForAnswer() {
    for (int check = 0; check < ConnectChecks && !m_player.Connected(); ++check) {
        m_view.Wait(ConnectCheckMs);
        CheckVideoMode();
    }
    WaitWhileStarting();
    return m_player.Connected();
}

void PlayerSteps::CheckVideoMode() {
    if (m_player.usesMpv() || FindPlayerWindow() != WindowFinder::NoWindow) {
        if (!m_player.Connected())
            PollPlayer();
        if (m_player.Connected() && !m_engine.state().videoMode) {
            m_engine.SwitchVideoModeOn();
            m_view.ShowPlayerNotice(QString());
        }
    }
    if (m_player.Connected())
        SetNoAnswer(false);
    else if (m_engine.state().videoMode && !PlayerStillThere())
        PlayerEnded();
}

void PlayerSteps::FollowPlayer() {
    const bool wasAnswering = m_player.Connected();
    if (!wasAnswering && !m_engine.state().videoMode)
        return;
    if (!wasAnswering && --m_ticksToRetry > 0) {
        if (!PlayerStillThere())
            PlayerEnded();
        return;
    }
    PollPlayer();
    if (m_player.Connected()) {
        m_retryTicks = 0;
        SetNoAnswer(false);
        return;
    }
    if (!m_engine.state().videoMode)
        return;
    if (!PlayerStillThere()) {
        PlayerEnded();
        return;
    }
    m_retryTicks = std::clamp(m_retryTicks * 2, 1, LongestRetryTicks);
    m_ticksToRetry = m_retryTicks;
    SetNoAnswer(true);
}

void PlayerSteps::PlayerEnded() {
    m_retryTicks = 0;
    m_noAnswer = false;
    if (!m_engine.state().videoMode)
        return;
    m_engine.SwitchVideoModeOff(m_player.FilePath());
    m_player.ForgetOpenedFile();
    m_view.ShowPlayerNotice(Translated(m_translate, VideoTexts::PlayerClosed));
}

bool PlayerSteps::PlayerStillThere() {
    if (m_player.usesMpv())
        return m_player.Connected();
    return FindPlayerWindow() != WindowFinder::NoWindow;
}

void PlayerSteps::SetNoAnswer(bool noAnswer) {
    if (noAnswer == m_noAnswer)
        return;
    m_noAnswer = noAnswer;
    m_view.ShowPlayerNotice(noAnswer ? Translated(m_translate, VideoTexts::PlayerNoAnswer) : QString());
}

void PlayerSteps::OpenVideo() {
    CheckVideoMode();
    if (!m_player.Connected())
        StartPlayer();
    if (!m_player.Connected())
        return;
    ShowPlayerWindow();
    if (m_player.HasOpenDialog()) {
        m_engine.SendPlayerCommand(Player::QuickOpen);
    } else {
        const QString path = m_view.AskVideoFile();
        if (!path.isEmpty()) {
            m_player.OpenFile(path);
            WaitForFile(path);
        }
    }
    m_engine.SendPlayerCommand(Player::Stop);
    m_engine.RestartClock();
}

void PlayerSteps::WaitWhileStarting() {
    if (!m_player.Starting())
        return;
    m_view.ShowPlayerNotice(Translated(m_translate, VideoTexts::PlayerStarting));
    for (int waited = 0; waited < StartingPatienceMs && m_player.Starting(); waited += ConnectCheckMs) {
        m_view.Wait(ConnectCheckMs);
        CheckVideoMode();
    }
    m_view.ShowPlayerNotice(QString());
}

void PlayerSteps::WaitForFile(const QString& path) {
    for (int check = 0; check < 10 && m_player.FilePath() != path; ++check) {
        m_view.Wait(ConnectCheckMs);
        PollPlayer();
    }
}
