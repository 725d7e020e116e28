/*
 * Drives the sway desktop for tests through two channels. Keys go to a virtual-keyboard helper
 * started by open, one text command per line on its stdin, and each key call waits for its
 * one-line reply. Focus, starting and closing programs go through swaymsg commands. Focus is
 * confirmed by polling xdotool's active window, and the focused shell by walking swaymsg's
 * get_tree JSON. Key calls return false until open has started the helper.
 */
#include "SwaySession.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The node of sway's tree that has the focus.
QJsonObject FocusedNode(const QJsonObject& node) {
    // Depth-first: a focused node is returned before its children, tiled "nodes" before
    // "floating_nodes"; an empty object means none in this subtree.
    if (node.value(QStringLiteral("focused")).toBool())
        return node;
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue& child : node.value(QLatin1String(children)).toArray()) {
            const QJsonObject found = FocusedNode(child.toObject());
            if (!found.isEmpty())
                return found;
        }
    return {};
}

} // namespace

SwaySession::~SwaySession() {
    if (m_keyboard) {
        m_keyboard->closeWriteChannel(); // the keyboard ends at the end of its input
        // After stdin closes the helper gets 3 s to exit before it is killed.
        if (!m_keyboard->waitForFinished(3000))
            m_keyboard->kill();
    }
}

bool SwaySession::open() {
    if (!attach(qEnvironmentVariable("DISPLAY")))
        return false;
    m_keyboard = std::make_unique<QProcess>();
    m_keyboard->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The helper's stderr is forwarded to the test's own.
    m_keyboard->start(QStringLiteral(KESTREL_WAYLAND_KEYBOARD), {});
    return m_keyboard->waitForStarted(5000);
}

bool SwaySession::sendKey(const QByteArray& command) const {
    if (!m_keyboard || m_keyboard->state() != QProcess::Running)
        return false;
    // A stopped helper, 10 s without a full line, or any reply but "ok" gives false.
    m_keyboard->write(command + '\n');
    // The keyboard answers once the compositor has taken the key.
    while (!m_keyboard->canReadLine())
        if (!m_keyboard->waitForReadyRead(10000))
            return false;
    return m_keyboard->readLine().trimmed() == "ok";
}

bool SwaySession::keyDown(int keyCode) const {
    return sendKey("down " + QByteArray::number(keyCode));
}

bool SwaySession::keyUp(int keyCode) const {
    return sendKey("up " + QByteArray::number(keyCode));
}

bool SwaySession::tapKey(int keyCode, int holdMs) const {
    // For example, tapKey(30, 20) sends "tap 30 20".
    return sendKey("tap " + QByteArray::number(keyCode) + ' ' + QByteArray::number(holdMs));
}

bool SwaySession::focusWindow(unsigned long windowId) const {
    if (!swaymsg(QStringLiteral("[id=%1] focus").arg(windowId)))
        return false;
    // sway's focus takes effect asynchronously, so the X11 active window is polled for up to 10 s
    // until it equals windowId.
    return waitUntil(
        [&] {
            QByteArray active;
            return run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}, &active) &&
                   active.trimmed().toULong() == windowId;
        },
        10000);
}

bool SwaySession::startInSession(const QString& commandLine) const {
    return swaymsg(QStringLiteral("exec ") + commandLine);
}

bool SwaySession::closeInSession(const QString& criteria) const {
    return swaymsg(criteria + QStringLiteral(" kill"));
}

bool SwaySession::waitForFocusedShell(const QString& shell, QString* title) const {
    QJsonObject focused;
    const bool found = waitUntil(
        [&] {
            QByteArray tree;
            if (!run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), QStringLiteral("get_tree")}, &tree))
                return false;
            // Unparsable output gives an empty object, so the wait simply goes on.
            focused = FocusedNode(QJsonDocument::fromJson(tree).object());
            return focused.value(QStringLiteral("shell")).toString() == shell;
        },
        10000);
    // Set even after a timeout, to the last focused node's name, which may be empty.
    if (title != nullptr)
        *title = focused.value(QStringLiteral("name")).toString();
    return found;
}

bool SwaySession::swaymsg(const QString& command, QByteArray* output) const {
    return run(QStringLiteral("swaymsg"), {command}, output);
}
