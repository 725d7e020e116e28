#pragma once

#include "OpenedFileWatch.h"
#include "Player.h"

#include <QByteArray>

#include <optional>

class Clock;

// A player with MPC-HC's web interface on this computer: plain HTTP GET to 127.0.0.1, the status page
// "/variables.html" and "/command.html?wm_command=N". Requests are synchronous, as the recording expects
// them, but each is bounded by a short time-out: a player that takes the connection and never answers
// reads as not connected instead of freezing the key poll. A status reply is read up to 8,192 bytes of
// its body; the rest is never taken from the socket.
class WebPlayer final : public Player {
public:
    static constexpr quint16 PlayerPort = 13579;
    static constexpr int TimeoutMs = 300;
    static constexpr int ReplyLimit = 8192;

    // Tests serve the player's pages on a port of their own.
    explicit WebPlayer(const Clock& clock, quint16 port = PlayerPort);

    // The connection of a recording window: no request is made while it is closed.
    void OpenConnection() { m_open = true; }
    void CloseConnection();

    bool Connected() const override { return m_connected; }
    int PositionMs() const override { return m_status.positionMs; }
    QString FilePath() const override { return m_status.filePath; }
    double PositionAt(double monotonicSeconds) const override;
    void Poll() override;
    QString TakeOpenedFile() override { return m_files.take(); }
    void ForgetOpenedFile() override { m_files.Forget(); }
    void SendCommand(int command) override;
    bool HasOpenDialog() const override { return true; }
    void OpenFile(const QString&) override {}

private:
    // The body of the reply, or null when the player did not answer in time.
    std::optional<QByteArray> Request(const QByteArray& target, bool readReply) const;

    const Clock& m_clock;
    quint16 m_port;
    bool m_open = false;
    bool m_connected = false;
    struct Status {
        QString filePath;
        int positionMs = 0;
        bool playing = false;
        double rate = 1;
        double answeredAt = 0;
    } m_status;
    OpenedFileWatch m_files;
};
