#pragma once

#include "OpenedFileWatch.h"
#include "Player.h"

#include <QByteArray>
#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>

class Clock;
class QJsonArray;
class QJsonObject;
class QLocalSocket;
class QTemporaryDir;

// The mpv player driven through its JSON IPC socket. The program starts mpv itself, with an argument
// list and the socket in a folder of its own under the user's runtime folder, so no other user and no
// other program's player answers in its place. The position is not polled: mpv reports `time-pos` with
// every frame it shows, and each report is kept with the moment it arrived, so the position at a key's
// press is known to the frame.
class MpvPlayer final : public QObject, public Player {
    Q_OBJECT
public:
    // The window caption mpv is given: its file name, then this.
    static constexpr const char* CaptionMark = "mpv (Kestrelog)";

    explicit MpvPlayer(const Clock& clock, QObject* parent = nullptr);
    ~MpvPlayer() override;

    // The arguments mpv is started with, the IPC socket at `socketPath`.
    static QStringList Arguments(const QString& socketPath);
    // The environment mpv is started in: on a Wayland desktop with an X display it is kept from the
    // Wayland socket, so it opens an X11 window (through Xwayland) whose keys the program sees and which
    // it can find and raise; mpv still picks its own accelerated output on X11.
    static QProcessEnvironment Environment(QProcessEnvironment environment);
    // Starts `executable` paused, idle and with a window; false when it cannot be started. Connects as
    // soon as its socket appears (see poll).
    bool Start(const QString& executable);
    qint64 processId() const { return m_processId; }
    // A player started here whose socket does not answer yet while its process still runs: it is
    // loading, however long that takes on a busy machine.
    bool Starting() const;
    // Talks to an mpv that listens on `socketPath` already (tests).
    bool ConnectTo(const QString& socketPath, int timeoutMs);

    bool Connected() const override;
    int PositionMs() const override;
    QString FilePath() const override { return m_path; }
    double PositionAt(double monotonicSeconds) const override;
    // Connects to the started player once its socket is there, and takes every report that arrived.
    void Poll() override;
    void ReadWaitingReports() override;
    QString TakeOpenedFile() override { return m_files.take(); }
    void ForgetOpenedFile() override { m_files.Forget(); }
    void SendCommand(int command) override;
    bool HasOpenDialog() const override { return false; }
    void OpenFile(const QString& path) override;

    bool paused() const { return m_paused; }
    double speed() const { return m_speed; }

Q_SIGNALS:
    // The player's socket closed by itself: its window was closed, it quit or it crashed. Its last
    // position is stale from this moment on.
    void Ended();

private:
    struct PositionReport {
        double monotonicSeconds;
        double position;
    };
    void Send(const QJsonArray& command);
    void ReadReports();
    void Report(const QJsonObject& message);
    void Disconnected();

    const Clock& m_clock;
    std::unique_ptr<QTemporaryDir> m_folder;
    QString m_socketPath;
    qint64 m_processId = 0;
    QLocalSocket* m_socket = nullptr;
    QByteArray m_pending;
    // The recent `time-pos` reports, oldest first; a key's press is looked up among them.
    std::deque<PositionReport> m_positions;
    QString m_path;
    bool m_paused = true;
    double m_speed = 1;
    double m_framesPerSecond = 0;
    int m_requestId = 0;
    OpenedFileWatch m_files;
};
