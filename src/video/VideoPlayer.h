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
    void Choose(const QString& executable);
    bool usesMpv() const { return m_current == &m_mpv; }
    // Starts the player: mpv with its socket, any other player as it stands, on its own.
    bool Start(const QString& executable);
    // mpv started here and still loading: its socket does not answer yet.
    bool Starting() const { return usesMpv() && m_mpv.Starting(); }
    // The part of the caption that marks the player's main window.
    QStringList WindowCaptionMarks() const;

    // The web connection of the recording window (mpv needs none).
    void OpenConnection() { m_web.OpenConnection(); }
    void CloseConnection() { m_web.CloseConnection(); }

    bool Connected() const override { return m_current->Connected(); }
    int PositionMs() const override { return m_current->PositionMs(); }
    QString FilePath() const override { return m_current->FilePath(); }
    double PositionAt(double monotonicSeconds) const override {
        return m_current->PositionAt(monotonicSeconds);
    }
    void Poll() override { m_current->Poll(); }
    void ReadWaitingReports() override { m_current->ReadWaitingReports(); }
    QString TakeOpenedFile() override { return m_current->TakeOpenedFile(); }
    void ForgetOpenedFile() override { m_current->ForgetOpenedFile(); }
    void SendCommand(int command) override { m_current->SendCommand(command); }
    bool HasOpenDialog() const override { return m_current->HasOpenDialog(); }
    void OpenFile(const QString& path) override { m_current->OpenFile(path); }

    MpvPlayer& mpv() { return m_mpv; }

private:
    ProcessLauncher& m_launcher;
    WebPlayer m_web;
    MpvPlayer m_mpv;
    Player* m_current;
};
