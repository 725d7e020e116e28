/*
 * Talks to a player's HTTP web interface on localhost. Poll fetches the status page and merges
 * each field that was parsed into a cached status. PositionAt projects the cached position forward
 * between polls. SendCommand requests a command page without reading the reply. Each request opens
 * a new socket under a single deadline, so a player that stays silent costs at most TimeoutMs per
 * call. Nothing is requested before OpenConnection, and commands also wait until a poll has
 * reached the player.
 */
#include "WebPlayer.h"

#include "Clock.h"
#include "WebStatus.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>

namespace {

// The length the headers announce; a reply without one ends when the player closes the connection.
qsizetype ContentLength(const QByteArray& headers) {
    // Headers are split on LF only, and trimmed() removes the CR that remains. For example,
    // "Content-Length: 512" gives 512.
    for (const QByteArray& line : headers.split('\n')) {
        const QByteArray header = line.trimmed();
        if (header.toLower().startsWith("content-length:")) {
            bool ok = false;
            // mid(15) skips the fifteen characters of "content-length:". A negative or non-numeric
            // value falls through to the next line.
            const qsizetype length = header.mid(15).trimmed().toLongLong(&ok);
            if (ok && length >= 0)
                return length;
        }
    }
    // Without a usable length, the body is read until ReplyLimit bytes or until the player closes
    // the connection.
    return WebPlayer::ReplyLimit;
}

} // namespace

WebPlayer::WebPlayer(const Clock& clock, quint16 port) : m_clock(clock), m_port(port) {}

void WebPlayer::CloseConnection() {
    m_open = false;
    m_connected = false;
}

double WebPlayer::PositionAt(double monotonicSeconds) const {
    const double position = m_status.positionMs / 1000.0;
    // The page is at most a poll old; while playing, the video went on at its rate since (or before).
    if (!m_status.playing)
        return position;
    // Example: a position of 10000 ms read at 5.0 s with rate 1.5 and asked for at 7.0 s gives 10
    // + 2 × 1.5 = 13 s.
    return position + (monotonicSeconds - m_status.answeredAt) * m_status.rate;
}

void WebPlayer::Poll() {
    if (!m_open)
        return;
    const std::optional<QByteArray> body = Request("/variables.html", true);
    // Connected means only that a body arrived; a body that cannot be parsed still counts as
    // connected.
    m_connected = body.has_value();
    if (!body)
        return;
    const std::optional<WebStatus> status = ParseWebStatus(*body);
    if (!status)
        return;
    // A field the parse did not return keeps its last value. answeredAt moves only with a new
    // position, so the projection always starts from the moment that position was read.
    if (status->positionMs) {
        m_status.positionMs = *status->positionMs;
        m_status.answeredAt = m_clock.MonotonicSeconds();
    }
    if (status->state)
        m_status.playing = *status->state == 2;
    if (status->rate)
        m_status.rate = *status->rate;
    if (status->filePath) {
        m_status.filePath = *status->filePath;
        m_files.Seen(*status->filePath);
    }
}

void WebPlayer::SendCommand(int command) {
    // Commands are dropped until a poll has reached the player.
    if (!m_open || !m_connected)
        return;
    Request("/command.html?wm_command=" + QByteArray::number(command), false);
}

std::optional<QByteArray> WebPlayer::Request(const QByteArray& target, bool readReply) const {
    // One deadline covers connecting, writing and reading, so the three steps share TimeoutMs
    // between them.
    const QDeadlineTimer deadline(TimeoutMs);
    QTcpSocket socket;
    // Headers and the first 8,192 bytes of the body; the socket takes no more than that from the system.
    socket.setReadBufferSize(2 * ReplyLimit);
    socket.connectToHost(QHostAddress(QHostAddress::LocalHost), m_port);
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return std::nullopt;
    socket.write("GET " + target +
                 " HTTP/1.0\r\nHost: 127.0.0.1\r\nUser-Agent: Kestrelog\r\n"
                 "Cache-Control: no-cache\r\nPragma: no-cache\r\n\r\n");
    if (!socket.waitForBytesWritten(int(deadline.remainingTime())))
        return std::nullopt;
    // A command's reply is not read; the socket closes when it goes out of scope on return.
    if (!readReply)
        return QByteArray();

    QByteArray reply;
    qsizetype bodyStart = -1;
    qsizetype bodyLength = ReplyLimit; // until the headers say less
    // The loop runs until the headers have ended and the body has reached its length, which is
    // Content-Length or ReplyLimit, whichever is smaller.
    while (bodyStart < 0 || reply.size() - bodyStart < bodyLength) {
        // This branch is taken when nothing is buffered and either the peer has gone or no data
        // came before the deadline. A socket that is still connected means the deadline ran out. A
        // closed socket ends the reply normally.
        if (socket.bytesAvailable() == 0 && (socket.state() != QAbstractSocket::ConnectedState ||
                                             !socket.waitForReadyRead(int(deadline.remainingTime())))) {
            if (socket.state() == QAbstractSocket::ConnectedState)
                return std::nullopt; // no end of the reply in time
            break;
        }
        // Before the headers end, reading stops at 2 × ReplyLimit bytes in all. For example, with
        // no blank line after 16384 bytes, room is 0, the loop breaks with bodyStart still -1, and
        // the request yields null.
        const qsizetype room =
            bodyStart < 0 ? 2 * ReplyLimit - reply.size() : ReplyLimit - (reply.size() - bodyStart);
        if (room <= 0)
            break;
        reply += socket.read(room);
        if (bodyStart < 0) {
            const qsizetype end = reply.indexOf("\r\n\r\n");
            if (end >= 0) {
                bodyStart = end + 4;
                bodyLength = qMin(bodyLength, ContentLength(reply.left(end)));
            }
        }
    }
    // Headers must be complete and the reply must look like HTTP. A body cut short by the limit or
    // by the closed connection is still returned.
    if (!reply.startsWith("HTTP/") || bodyStart < 0)
        return std::nullopt;
    return reply.mid(bodyStart, ReplyLimit);
}
