/*
 * Chooses a client by the executable and then starts the player through it. An mpv executable
 * takes the mpv client, which starts its own process. Any other executable takes the web client
 * and is launched detached with no arguments. The caption marks used to find the window follow the
 * client that was chosen.
 */
#include "VideoPlayer.h"

#include "PlayerLocation.h"
#include "ProcessLauncher.h"

VideoPlayer::VideoPlayer(const Clock& clock, ProcessLauncher& launcher, quint16 webPort)
    : m_launcher(launcher), m_web(clock, webPort), m_mpv(clock), m_current(&m_mpv) {}

void VideoPlayer::Choose(const QString& executable) {
    m_current = IsMpvExecutable(executable) ? static_cast<Player*>(&m_mpv) : &m_web;
}

bool VideoPlayer::Start(const QString& executable) {
    Choose(executable);
    if (usesMpv())
        return m_mpv.Start(executable);
    // The web client starts no process of its own, so the launcher's result stands for the start.
    return m_launcher.StartDetached(executable, {});
}

QStringList VideoPlayer::WindowCaptionMarks() const {
    if (m_current == &m_mpv)
        return {QLatin1String(MpvPlayer::CaptionMark)};
    return {QStringLiteral("Media Player Classic"), QStringLiteral("Media Player Classic Home Cinema"),
            QStringLiteral("MPC-HC")};
}
