#include "MpvPlayer.h"

#include "Clock.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cerrno>
#include <cmath>

#include <signal.h>

namespace {

// Observed properties, by the id mpv repeats in each change.
enum Observed { ObservedTimePos = 1, ObservedPath, ObservedPause, ObservedSpeed, ObservedFramesPerSecond };

// Reports older than this are not needed: a key is stamped at the next poll of the keyboard.
constexpr std::size_t PositionHistory = 256;

} // namespace

MpvPlayer::MpvPlayer(const Clock& clock, QObject* parent) : QObject(parent), m_clock(clock) {}

MpvPlayer::~MpvPlayer() = default;

QStringList MpvPlayer::Arguments(const QString& socketPath) {
    return {QStringLiteral("--input-ipc-server=") + socketPath,
            QStringLiteral("--idle=yes"),
            QStringLiteral("--keep-open=yes"),
            QStringLiteral("--force-window=yes"),
            QStringLiteral("--hr-seek=yes"),
            QStringLiteral("--pause"),
            QStringLiteral("--title=${?filename:${filename} - }") + QLatin1String(CaptionMark)};
}

QProcessEnvironment MpvPlayer::Environment(QProcessEnvironment environment) {
    if (!environment.value(QStringLiteral("DISPLAY")).isEmpty())
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

bool MpvPlayer::Start(const QString& executable) {
    // A folder only this user can enter: the socket takes commands from whoever can open it. A socket's
    // path has room for 107 bytes; a runtime folder too deep for that gives way to the temporary folder.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString pattern = QStringLiteral("kestrelog-mpv-XXXXXX");
    const bool roomy = QDir(runtime).filePath(pattern + QStringLiteral("/ipc")).toLocal8Bit().size() <= 107;
    auto folder = std::make_unique<QTemporaryDir>(QDir(roomy ? runtime : QDir::tempPath()).filePath(pattern));
    if (!folder->isValid())
        return false;
    QFile::setPermissions(folder->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString socketPath = folder->filePath(QStringLiteral("ipc"));
    QProcess process;
    process.setProgram(executable);
    process.setArguments(Arguments(socketPath));
    process.setProcessEnvironment(Environment(QProcessEnvironment::systemEnvironment()));
    qint64 processId = 0;
    if (!process.startDetached(&processId))
        return false;
    if (m_socket != nullptr)
        Disconnected();
    m_folder = std::move(folder);
    m_socketPath = socketPath;
    m_processId = processId;
    m_files.Forget();
    return true;
}

bool MpvPlayer::ConnectTo(const QString& socketPath, int timeoutMs) {
    if (m_socket != nullptr)
        Disconnected();
    m_socketPath = socketPath;
    m_socket = new QLocalSocket(this);
    m_socket->connectToServer(socketPath);
    if (!m_socket->waitForConnected(timeoutMs)) {
        delete m_socket;
        m_socket = nullptr;
        return false;
    }
    connect(m_socket, &QLocalSocket::readyRead, this, &MpvPlayer::ReadReports);
    connect(
        m_socket, &QLocalSocket::disconnected, this,
        [this, socket = m_socket] {
            // A report of a socket already given up for a new player's is no news.
            if (socket != m_socket)
                return;
            Disconnected();
            Q_EMIT Ended();
        },
        Qt::QueuedConnection);
    const std::pair<Observed, const char*> observed[] = {{ObservedTimePos, "time-pos"},
                                                         {ObservedPath, "path"},
                                                         {ObservedPause, "pause"},
                                                         {ObservedSpeed, "speed"},
                                                         {ObservedFramesPerSecond, "container-fps"}};
    for (const auto& [id, name] : observed)
        Send({QStringLiteral("observe_property"), int(id), QLatin1String(name)});
    return true;
}

bool MpvPlayer::Starting() const {
    if (Connected() || m_socketPath.isEmpty() || m_processId <= 0)
        return false;
    // The process was started detached: it is no child of this one, and only a signal probe tells
    // whether it still runs.
    return ::kill(pid_t(m_processId), 0) == 0 || errno == EPERM;
}

bool MpvPlayer::Connected() const {
    return m_socket != nullptr && m_socket->state() == QLocalSocket::ConnectedState;
}

int MpvPlayer::PositionMs() const {
    if (m_positions.empty())
        return 0;
    return int(std::lround(m_positions.back().position * 1000));
}

double MpvPlayer::PositionAt(double monotonicSeconds) const {
    if (m_positions.empty())
        return 0;
    // The frame on screen at that moment is the last one reported before it.
    auto report = m_positions.rbegin();
    while (std::next(report) != m_positions.rend() && report->monotonicSeconds > monotonicSeconds)
        ++report;
    if (m_paused || monotonicSeconds <= report->monotonicSeconds)
        return report->position;
    // Between two frames the video runs on at its speed, never past the next frame.
    double ahead = (monotonicSeconds - report->monotonicSeconds) * m_speed;
    if (m_framesPerSecond > 0)
        ahead = std::min(ahead, 1 / m_framesPerSecond);
    const double onFromBefore = report->position + ahead;
    if (report == m_positions.rbegin())
        return onFromBefore;
    // Reports are stamped when they are read. On a busy machine they wait in the socket and come in a
    // batch, all stamped at once, so the report before the moment is older than its stamp says. The
    // newest report of the first batch after the moment was current when it was read: counted back
    // from it at the video's speed, the position at the moment is closer, though never past that
    // report. A jump back (a seek) between the two leaves only the report before to go by.
    auto later = std::prev(report);
    while (later != m_positions.rbegin() && std::prev(later)->monotonicSeconds == later->monotonicSeconds)
        --later;
    if (later->position < report->position)
        return onFromBefore;
    const double backFromAfter = later->position - (later->monotonicSeconds - monotonicSeconds) * m_speed;
    return std::min(std::max(onFromBefore, backFromAfter), later->position);
}

void MpvPlayer::Poll() {
    if (!Connected() && !m_socketPath.isEmpty() && QFile::exists(m_socketPath))
        ConnectTo(m_socketPath, 100);
    if (Connected())
        ReadReports();
}

void MpvPlayer::ReadWaitingReports() {
    // Whatever reached the socket is read now, not when the event loop comes to it; reading it signals
    // readyRead, which takes the reports.
    if (Connected())
        m_socket->waitForReadyRead(0);
}

void MpvPlayer::SendCommand(int command) {
    if (!Connected())
        return;
    switch (command) {
    case Play:
        Send({QStringLiteral("set_property"), QStringLiteral("pause"), false});
        break;
    case Pause:
        Send({QStringLiteral("set_property"), QStringLiteral("pause"), true});
        break;
    case PlayPause:
        Send({QStringLiteral("cycle"), QStringLiteral("pause")});
        break;
    case Stop:
        // mpv's own stop would unload the file: back to its start, paused, like MPC-HC's stop.
        Send({QStringLiteral("set_property"), QStringLiteral("pause"), true});
        Send({QStringLiteral("seek"), 0, QStringLiteral("absolute+exact")});
        break;
    case NextFrame:
        Send({QStringLiteral("frame-step")});
        break;
    case PreviousFrame:
        Send({QStringLiteral("frame-back-step")});
        break;
    case Slower:
        Send({QStringLiteral("multiply"), QStringLiteral("speed"), 0.5});
        break;
    case Faster:
        Send({QStringLiteral("multiply"), QStringLiteral("speed"), 2});
        break;
    default:
        // QuickOpen: mpv has no open dialog; the program asks for the file and calls openFile.
        break;
    }
}

void MpvPlayer::OpenFile(const QString& path) {
    if (Connected())
        Send({QStringLiteral("loadfile"), path, QStringLiteral("replace")});
}

void MpvPlayer::Send(const QJsonArray& command) {
    QJsonObject message{{QStringLiteral("command"), command}, {QStringLiteral("request_id"), ++m_requestId}};
    m_socket->write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    m_socket->flush();
}

void MpvPlayer::ReadReports() {
    if (m_socket == nullptr)
        return;
    m_pending += m_socket->readAll();
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QJsonDocument line = QJsonDocument::fromJson(m_pending.left(end));
        m_pending.remove(0, end + 1);
        if (line.isObject())
            Report(line.object());
    }
}

void MpvPlayer::Report(const QJsonObject& message) {
    if (message.value(QStringLiteral("event")).toString() != u"property-change")
        return;
    const QJsonValue data = message.value(QStringLiteral("data"));
    switch (message.value(QStringLiteral("id")).toInt()) {
    case ObservedTimePos:
        // No file, or none loaded yet: the last position stays.
        if (data.isDouble()) {
            m_positions.push_back({m_clock.MonotonicSeconds(), data.toDouble()});
            if (m_positions.size() > PositionHistory)
                m_positions.pop_front();
        }
        break;
    case ObservedPath:
        m_path = data.toString();
        m_files.Seen(m_path);
        break;
    case ObservedPause:
        m_paused = data.toBool(true);
        break;
    case ObservedSpeed:
        m_speed = data.toDouble(1);
        break;
    case ObservedFramesPerSecond:
        m_framesPerSecond = data.toDouble(0);
        break;
    default:
        break;
    }
}

void MpvPlayer::Disconnected() {
    if (m_socket == nullptr)
        return;
    m_socket->disconnect(this);
    m_socket->deleteLater();
    m_socket = nullptr;
    m_pending.clear();
    // Its window closed: the started player is gone for good, and its socket with it.
    m_socketPath.clear();
    m_folder.reset();
}
