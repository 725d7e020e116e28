#pragma once

#include "MpvPlayer.h"
#include "Player.h"
#include "WebPlayer.h"

class ProcessLauncher;

// The player of a recording run: mpv over its socket or a player with MPC-HC's web interface, chosen
// by the executable the player is started from (IsMpvExecutable). The recording talks to whichever is
// chosen through the Player port.
class VideoPlayer final : public Player {
public:
    VideoPlayer(const Clock& clock, ProcessLauncher& launcher, quint16 webPort = WebPlayer::PlayerPort);

    // Takes the client for this executable; the other one is closed.
    void choose(const QString& executable);
    bool usesMpv() const { return m_current == &m_mpv; }
    // Starts the player: mpv with its socket, any other player as it stands, on its own.
    bool start(const QString& executable);
    // The part of the caption that marks the player's main window.
    QStringList windowCaptionMarks() const;

    // The web connection of the recording window (mpv needs none).
    void openConnection() { m_web.openConnection(); }
    void closeConnection() { m_web.closeConnection(); }

    bool connected() const override { return m_current->connected(); }
    int positionMs() const override { return m_current->positionMs(); }
    QString filePath() const override { return m_current->filePath(); }
    double positionAt(double monotonicSeconds) const override {
        return m_current->positionAt(monotonicSeconds);
    }
    void poll() override { m_current->poll(); }
    QString takeOpenedFile() override { return m_current->takeOpenedFile(); }
    void sendCommand(int command) override { m_current->sendCommand(command); }
    bool hasOpenDialog() const override { return m_current->hasOpenDialog(); }
    void openFile(const QString& path) override { m_current->openFile(path); }

    MpvPlayer& mpv() { return m_mpv; }

private:
    ProcessLauncher& m_launcher;
    WebPlayer m_web;
    MpvPlayer m_mpv;
    Player* m_current;
};
