#pragma once

// A player's web interface for the tests: an HTTP server on 127.0.0.1 in a thread of its own (the client
// under test blocks its own thread while it waits), serving a status page the test sets and recording
// every request line. It can also take a connection and never answer, or send a reply far longer than
// any client should read.

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QThread>

class QTcpServer;

class FakeWebPlayer {
public:
    enum class Mode { Answer, Hang, Flood };

    FakeWebPlayer();
    ~FakeWebPlayer();

    quint16 port() const { return m_port; }
    void setStatusPage(const QByteArray& body);
    void setMode(Mode mode);
    // "GET /path" of every request so far.
    QList<QByteArray> requests() const;
    // Stops listening, as when the player is closed.
    void close();

    // A status page as the player writes it.
    static QByteArray page(const QByteArray& filePath, int positionMs, int state = 1);

private:
    void serve(QTcpServer& server);

    QThread m_thread;
    QObject* m_context;
    QTcpServer* m_server = nullptr;
    quint16 m_port = 0;
    mutable QMutex m_mutex;
    QByteArray m_body;
    Mode m_mode = Mode::Answer;
    QList<QByteArray> m_requests;
};
