#pragma once

// What an end-to-end test of scoring from a video needs beside the program: its own connection to the
// mpv the program started (the truth of the video's position), the players' sockets, the video panel
// shown from the first start, and a short test video in the folder the program's file dialog opens.

#include <QJsonArray>
#include <QJsonValue>
#include <QLocalSocket>
#include <QString>
#include <QStringList>

// A connection of the test's own to mpv's socket.
class MpvProbe {
public:
    bool ConnectTo(const QString& path);
    QJsonValue get(const char* property);
    QJsonValue request(const QJsonArray& command);

private:
    QLocalSocket m_socket;
    int m_id = 0;
};

// The sockets of the players the program started, in its private folders of the runtime folder.
QStringList PlayerSockets();
// Asks every player the program started to quit: they outlive it, as a player the user opened would.
void QuitPlayers();

// The program folder's Kestrelog.INI shows the video panel from the first start; false when it could
// not be changed.
bool ShowVideoPanelAtFirstStart(const QString& programFolder);
// mpv's own settings for the test's user: no sound (the machine may have none), and `more` lines.
bool WriteMpvConfig(const QByteArray& more = {});
// A 30 s test picture at 25 frames a second, rat1.mp4 in the videos folder; its path, or empty.
QString MakeTestVideo();
