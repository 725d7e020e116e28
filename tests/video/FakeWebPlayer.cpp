/*
 * A local HTTP server, run on its own thread, that answers each request with a settable page and
 * logs the request lines. The constructor moves a context object to that thread and creates,
 * starts and wires the server there through a blocking call, so the chosen port is known once it
 * returns. The destructor deletes the server there the same way before stopping the thread. The
 * page, mode and log are shared with the caller's thread under one mutex.
 */
#include "FakeWebPlayer.h"

#include <QHostAddress>
#include <QMetaObject>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

FakeWebPlayer::FakeWebPlayer() {
    m_context = new QObject;
    m_context->moveToThread(&m_thread);
    m_thread.start();
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            m_server = new QTcpServer;
            // Port 0 lets the system pick a free port, which serverPort then reports.
            m_server->listen(QHostAddress(QHostAddress::LocalHost), 0);
            m_port = m_server->serverPort();
            QObject::connect(m_server, &QTcpServer::newConnection, m_server, [this] { serve(*m_server); });
        },
        Qt::BlockingQueuedConnection);
}

FakeWebPlayer::~FakeWebPlayer() {
    QMetaObject::invokeMethod(
        m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

void FakeWebPlayer::setStatusPage(const QByteArray& body) {
    QMutexLocker lock(&m_mutex);
    m_body = body;
}

void FakeWebPlayer::setMode(Mode mode) {
    QMutexLocker lock(&m_mutex);
    m_mode = mode;
}

QList<QByteArray> FakeWebPlayer::requests() const {
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

void FakeWebPlayer::close() {
    QMetaObject::invokeMethod(
        m_context, [this] { m_server->close(); }, Qt::BlockingQueuedConnection);
}

// The file name is the part after the last slash, so "/v/a.mp4" gives "a.mp4"; a path without a
// slash gives lastIndexOf -1 plus 1, so the whole path.
QByteArray FakeWebPlayer::page(const QByteArray& filePath, int positionMs, int state) {
    return "<html><body>\r\n<p id=\"file\">" + filePath.mid(filePath.lastIndexOf('/') + 1) +
           "</p>\r\n<p id=\"filepath\">" + filePath + "</p>\r\n<p id=\"state\">" + QByteArray::number(state) +
           "</p>\r\n<p id=\"position\">" + QByteArray::number(positionMs) +
           "</p>\r\n<p id=\"positionstring\">00:00:12</p>\r\n<p "
           "id=\"playbackrate\">1</p>\r\n</body></html>\r\n";
}

void FakeWebPlayer::serve(QTcpServer& server) {
    while (QTcpSocket* socket = server.nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        // Bytes gather per connection until the blank line ending the headers; the log keeps what
        // precedes " HTTP/", such as "GET /status.html".
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            QByteArray& received = *buffer;
            received += socket->readAll();
            if (!received.contains("\r\n\r\n"))
                return;
            Mode mode;
            QByteArray body;
            {
                QMutexLocker lock(&m_mutex);
                m_requests << received.left(received.indexOf(" HTTP/"));
                mode = m_mode;
                body = m_body;
            }
            received.clear();
            // Hang records the request but never answers; Flood appends 4 << 20 = 4194304 bytes.
            if (mode == Mode::Hang)
                return;
            if (mode == Mode::Flood)
                body = body + QByteArray(4 << 20, 'x');
            socket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n");
            socket->write(body);
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}
