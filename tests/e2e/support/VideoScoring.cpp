/*
 * Helpers for video-scoring tests: an mpv IPC client that sends JSON commands and matches replies
 * by request id, a lookup of the players' sockets, edits to the program's settings and to mpv's
 * config, and a generated test video. QuitPlayers runs an MpvProbe on each socket that
 * PlayerSockets finds.
 */
#include "VideoScoring.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

bool MpvProbe::ConnectTo(const QString& path) {
    m_socket.connectToServer(path);
    return m_socket.waitForConnected(20000);
}

QJsonValue MpvProbe::get(const char* property) {
    return request({QStringLiteral("get_property"), QLatin1String(property)});
}

// Each request gets the next id, from 1 up; lines that carry another id, or none (read as 0), are
// skipped. After up to 200 waits of 10 ms, about 2 s, a null QJsonValue is returned.
QJsonValue MpvProbe::request(const QJsonArray& command) {
    const int id = ++m_id;
    m_socket.write(
        QJsonDocument(QJsonObject{{QStringLiteral("command"), command}, {QStringLiteral("request_id"), id}})
            .toJson(QJsonDocument::Compact) +
        '\n');
    m_socket.flush();
    for (int waited = 0; waited < 200; ++waited) {
        while (m_socket.canReadLine()) {
            const QJsonObject reply = QJsonDocument::fromJson(m_socket.readLine()).object();
            if (reply.value(QStringLiteral("request_id")).toInt() == id)
                return reply.value(QStringLiteral("data"));
        }
        m_socket.waitForReadyRead(10);
    }
    return QJsonValue();
}

// QDir::System is needed because sockets are not regular files; every file named ipc below the
// runtime folder counts, at any depth.
QStringList PlayerSockets() {
    QStringList sockets;
    QDirIterator it(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation),
                    {QStringLiteral("ipc")}, QDir::System | QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        sockets << it.next();
    return sockets;
}

void QuitPlayers() {
    for (const QString& socket : PlayerSockets()) {
        MpvProbe probe;
        if (probe.ConnectTo(socket))
            probe.request({QStringLiteral("quit")});
    }
}

bool ShowVideoPanelAtFirstStart(const QString& programFolder) {
    QFile settings(QDir(programFolder).filePath(QStringLiteral("Kestrelog.INI")));
    if (!settings.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = settings.readAll();
    settings.close();
    // The result is false when the line is not there exactly as VideoPanel=0 between CR LF pairs,
    // including when it already reads 1.
    if (!bytes.contains("\r\nVideoPanel=0\r\n"))
        return false;
    bytes.replace("\r\nVideoPanel=0\r\n", "\r\nVideoPanel=1\r\n");
    return settings.open(QIODevice::WriteOnly | QIODevice::Truncate) && settings.write(bytes) == bytes.size();
}

bool WriteMpvConfig(const QByteArray& more) {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + u"/mpv"_qs;
    QFile config(folder + u"/mpv.conf"_qs);
    // This overwrites any mpv.conf the user had.
    const QByteArray text = "ao=null\n" + more;
    return QDir().mkpath(folder) && config.open(QIODevice::WriteOnly) && config.write(text) == text.size();
}

QString MakeTestVideo() {
    // In the videos folder, where the program's file dialog opens, so that its name is all a test types.
    const QString videos = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    const QString video = QDir(videos).filePath(u"rat1.mp4"_qs);
    QFile::remove(video);
    QProcess ffmpeg;
    ffmpeg.start(u"ffmpeg"_qs, {u"-loglevel"_qs, u"error"_qs, u"-f"_qs, u"lavfi"_qs, u"-i"_qs,
                                u"testsrc=duration=30:size=320x240:rate=25"_qs, u"-pix_fmt"_qs, u"yuv420p"_qs,
                                u"-c:v"_qs, u"libx264"_qs, u"-g"_qs, u"25"_qs, video});
    // -g 25 puts a keyframe every 25 frames, one a second at rate 25; the result is empty unless
    // ffmpeg ends with code 0 within 120 s.
    return QDir().mkpath(videos) && ffmpeg.waitForFinished(120000) && ffmpeg.exitCode() == 0 ? video
                                                                                             : QString();
}
