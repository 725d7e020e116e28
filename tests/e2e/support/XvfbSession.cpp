#include "XvfbSession.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace {

constexpr int LastDisplayTried = 40; // displays tried after the first

// The child gets SIGTERM when the test process dies, however it dies.
void DieWithParent(QProcess& process) {
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

void Stop(std::unique_ptr<QProcess>& process) {
    if (!process)
        return;
    if (process->state() != QProcess::NotRunning) {
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(2000);
        }
    }
    process.reset();
}

// xdotool reads a lone digit as the key with that digit on it ("9" is the 9 key, not Esc); a leading zero
// keeps it a keycode.
QString KeyCodeArgument(int keyCode) {
    return QStringLiteral("%1").arg(keyCode, 2, 10, QLatin1Char('0'));
}

QString LockFile(int number) {
    return QStringLiteral("/tmp/.X%1-lock").arg(number);
}

QString SocketFile(int number) {
    return QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
}

} // namespace

XvfbSession::XvfbSession(int firstDisplay) : m_firstDisplay(firstDisplay) {}

XvfbSession::~XvfbSession() {
    stop();
}

bool XvfbSession::start() {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        m_error = QStringLiteral("Xvfb is not installed (Debian package xvfb; scripts/setup.sh installs it)");
        return false;
    }
    for (int number = m_firstDisplay; number <= m_firstDisplay + LastDisplayTried; ++number) {
        // Another server, or the leftovers of one, hold this number.
        if (QFile::exists(LockFile(number)) || QFile::exists(SocketFile(number)))
            continue;
        if (startServer(number))
            return true;
    }
    if (m_error.isEmpty())
        m_error = QStringLiteral("no free X display from :%1 on").arg(m_firstDisplay);
    return false;
}

bool XvfbSession::startServer(int number) {
    auto server = std::make_unique<QProcess>();
    DieWithParent(*server);
    server->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server->setStandardOutputFile(QProcess::nullDevice());
    server->start(QStringLiteral("Xvfb"),
                  {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                   QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                   QStringLiteral("-noreset")});
    if (!server->waitForStarted(5000)) {
        m_error = QStringLiteral("Xvfb does not start: ") + server->errorString();
        return false;
    }
    // Ready when its lock file names this very process (a racing test may have taken the number) and
    // a client can talk to it.
    const QByteArray pid = QByteArray::number(server->processId());
    m_display = QStringLiteral(":%1").arg(number);
    m_server = std::move(server);
    const bool ready = waitUntil(
        [&] {
            if (m_server->state() != QProcess::Running)
                return true;
            QFile lock(LockFile(number));
            return lock.open(QIODevice::ReadOnly) && lock.readAll().trimmed() == pid &&
                   QFile::exists(SocketFile(number)) && run(QStringLiteral("xdpyinfo"), {}, nullptr, 5000);
        },
        10000);
    if (ready && m_server->state() == QProcess::Running)
        return true;
    Stop(m_server);
    m_display.clear();
    return false;
}

bool XvfbSession::attach(const QString& display) {
    m_display = display;
    if (!display.isEmpty() && run(QStringLiteral("xdpyinfo"), {}, nullptr, 5000))
        return true;
    m_error = QStringLiteral("the X server %1 does not answer").arg(display);
    m_display.clear();
    return false;
}

void XvfbSession::stop() {
    Stop(m_windowManager);
    Stop(m_server);
    m_display.clear();
}

void XvfbSession::exportToEnvironment() const {
    qputenv("DISPLAY", m_display.toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
}

QProcessEnvironment XvfbSession::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    return env;
}

bool XvfbSession::startWindowManager() {
    if (m_windowManager)
        return true;
    auto manager = std::make_unique<QProcess>();
    DieWithParent(*manager);
    manager->setProcessEnvironment(environment());
    manager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    manager->setStandardOutputFile(QProcess::nullDevice());
    manager->start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    if (!manager->waitForStarted(5000)) {
        m_error = QStringLiteral("openbox does not start: ") + manager->errorString();
        return false;
    }
    m_windowManager = std::move(manager);
    // openbox names its check window on the root early in its start-up; windows mapped before it manages
    // clients can stay unmanaged. The client stacking list comes later; a short grace covers the rest.
    const bool ready = waitUntil(
        [&] {
            QByteArray out;
            return m_windowManager->state() != QProcess::Running ||
                   (run(QStringLiteral("xprop"),
                        {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}, &out) &&
                    out.contains("_NET_CLIENT_LIST_STACKING("));
        },
        10000);
    QThread::msleep(300);
    if (ready && m_windowManager->state() == QProcess::Running)
        return true;
    m_error = QStringLiteral("openbox did not take over the screen");
    Stop(m_windowManager);
    return false;
}

void XvfbSession::stopWindowManager() {
    Stop(m_windowManager);
}

std::unique_ptr<QProcess> XvfbSession::start(const QString& program, const QStringList& arguments) const {
    auto process = std::make_unique<QProcess>();
    DieWithParent(*process);
    process->setProcessEnvironment(environment());
    process->start(program, arguments);
    return process;
}

bool XvfbSession::run(const QString& program, const QStringList& arguments, QByteArray* output,
                      int timeoutMs) const {
    QProcess process;
    // Helpers run in a UTF-8 locale whatever the test's: xdotool matches window titles through the C
    // library's multibyte conversion, which finds no Cyrillic title in the C locale, and it reads
    // "sleep 0.040" with the locale's decimal point, which is a comma under ru_RU.
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(2000);
        return false;
    }
    if (output != nullptr)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QStringList XvfbSession::windowsNamed(const QString& pattern, bool onlyVisible) const {
    QStringList search{QStringLiteral("search"), QStringLiteral("--name"), QStringLiteral(".")};
    if (onlyVisible)
        search.insert(1, QStringLiteral("--onlyvisible"));
    // xdotool walks the window tree and stops with an X error when a window goes away under it, as the
    // program's windows do while they hand over; it fails the same way when nothing matches. Either
    // way the walk is tried again, a few times.
    QByteArray found;
    for (int attempt = 0; attempt < 3 && !run(QStringLiteral("xdotool"), search, &found); ++attempt)
        QThread::msleep(50);
    const QRegularExpression title(pattern);
    QStringList ids;
    for (const QByteArray& id : found.split('\n')) {
        if (id.trimmed().isEmpty())
            continue;
        QByteArray name;
        if (run(QStringLiteral("xdotool"),
                {QStringLiteral("getwindowname"), QString::fromLatin1(id.trimmed())}, &name) &&
            title.match(QString::fromUtf8(name.trimmed())).hasMatch())
            ids << QString::fromLatin1(id.trimmed());
    }
    return ids;
}

bool XvfbSession::keyDown(int keyCode) const {
    return run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), KeyCodeArgument(keyCode)});
}

bool XvfbSession::keyUp(int keyCode) const {
    return run(QStringLiteral("xdotool"), {QStringLiteral("keyup"), KeyCodeArgument(keyCode)});
}

bool XvfbSession::tapKey(int keyCode, int holdMs) const {
    const QString code = KeyCodeArgument(keyCode);
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("keydown"), code, QStringLiteral("sleep"),
                QString::number(holdMs / 1000.0, 'f', 3), QStringLiteral("keyup"), code});
}

bool XvfbSession::focusWindow(unsigned long windowId) const {
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(windowId)});
}

bool XvfbSession::waitUntil(const std::function<bool()>& ready, int timeoutMs) const {
    QDeadlineTimer deadline(timeoutMs);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}
