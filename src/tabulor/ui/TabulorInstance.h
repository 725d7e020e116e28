#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// The one Tabulor of a user's session. The first start claims it (a lock file in the runtime folder)
// before it reads a single record file, so a second start a moment later, while the first still scans
// and has no window yet, finds it; the second hands its request over a local socket and ends.
class TabulorInstance : public QObject {
    Q_OBJECT
public:
    // folder: where the lock and the socket live; by default the user's runtime folder.
    explicit TabulorInstance(const QString& folder = QString());

    // True when this process is now the running Tabulor. False when another one runs: it has been
    // asked to come forward (as far as it could be reached).
    bool Claim();

Q_SIGNALS:
    // A later start asked this one to come forward.
    void ComeForwardRequested();

private:
    void TakeRequest();

    QString m_socketPath;
    QLockFile m_lock;
    QLocalServer m_server;
};
