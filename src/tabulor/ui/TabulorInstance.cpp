#include "TabulorInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace {

constexpr int kConnectTries = 30;
constexpr int kConnectWaitMs = 100;
const QByteArray kComeForward = "come forward\n";

QString InstanceFolder(const QString& folder) {
    if (!folder.isEmpty())
        return folder;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

TabulorInstance::TabulorInstance(const QString& folder)
    : m_socketPath(QDir(InstanceFolder(folder)).filePath(QStringLiteral("kestrelog-tabulor.socket"))),
      m_lock(QDir(InstanceFolder(folder)).filePath(QStringLiteral("kestrelog-tabulor.lock"))) {
    // A lock is stale only when the process that took it has gone, however long it has run.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, &TabulorInstance::TakeRequest);
}

bool TabulorInstance::Claim() {
    if (m_lock.tryLock(0)) {
        // A socket left by a Tabulor that stopped without cleaning up is the lock holder's to replace.
        QLocalServer::removeServer(m_socketPath);
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        m_server.listen(m_socketPath);
        return true;
    }
    // The running one may have taken the lock a moment ago and not yet opened its socket.
    for (int i = 0; i < kConnectTries; ++i) {
        QLocalSocket socket;
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(kConnectWaitMs)) {
            socket.write(kComeForward);
            socket.waitForBytesWritten(kConnectWaitMs);
            socket.disconnectFromServer();
            return false;
        }
        QThread::msleep(kConnectWaitMs);
    }
    return false;
}

void TabulorInstance::TakeRequest() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Any start of a second Tabulor asks the same: the request needs no reading.
        Q_EMIT ComeForwardRequested();
    }
}
