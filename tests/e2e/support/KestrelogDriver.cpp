/*
 * Drives the kestrelog program through the X helpers of an XvfbSession: it fills a private program
 * folder, starts the program, finds and focuses its windows by caption or by polling the active
 * window, and sends keys as xdotool taps held for a set time and followed by a fixed wait. The
 * scenario methods chain these steps, and each reports a bool or a window id that is empty when a
 * wait ran out. The saved record is read back from the documents folder as tab-split rows.
 */
#include "KestrelogDriver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

namespace {

// The recording window looks at Enter and Esc every 50 ms, as the keys' state at that moment: a hand
// holds them longer than that.
constexpr int kPolledKeyHoldMs = 100;

} // namespace

KestrelogDriver::KestrelogDriver(const XvfbSession& xvfb) : m_xvfb(xvfb) {}

// A run still going is killed, with up to 3 s for it to end, so the program does not outlive the
// driver.
KestrelogDriver::~KestrelogDriver() {
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

QString KestrelogDriver::programFolder() const {
    return m_dir.filePath(QStringLiteral("program"));
}

// QFile::copy refuses an existing target, so a second call on the same driver fails. The result is
// true only if the program itself was among the files copied.
bool KestrelogDriver::prepare() {
    if (!m_dir.isValid() || !QDir().mkpath(programFolder()))
        return false;
    const QDir bin(QStringLiteral(KESTREL_BIN_DIR));
    for (const QString& name : bin.entryList(
             {QStringLiteral("kestrelog"), QStringLiteral("*.key"), QStringLiteral("Kestrelog.INI")},
             QDir::Files))
        if (!QFile::copy(bin.filePath(name), QDir(programFolder()).filePath(name)))
            return false;
    return QFile::exists(QDir(programFolder()).filePath(QStringLiteral("kestrelog")));
}

QString KestrelogDriver::startAndWaitForLauncher(const QStringList& wrapper) {
    const QString kestrelog = QDir(programFolder()).filePath(QStringLiteral("kestrelog"));
    // With a wrapper, its first item is the program run, and its other items followed by the
    // kestrelog path are the arguments.
    m_process = wrapper.isEmpty() ? m_xvfb.start(kestrelog, {})
                                  : m_xvfb.start(wrapper.first(), wrapper.mid(1) << kestrelog);
    if (!m_process->waitForStarted())
        return QString();
    const QString launcher = waitForWindow(QStringLiteral("^Kestrelog$"));
    // The start-up ends with the hidden recording window made; the launcher takes keys from then on.
    for (int i = 0; i < 50 && m_xvfb.windowsNamed(QStringLiteral("^Регистрация поведения"), false).isEmpty();
         ++i)
        QThread::msleep(200);
    // Reached once the hidden window exists, or after 50 polls of 200 ms (10 s) without it; 300 ms
    // more pass before the launcher is focused.
    QThread::msleep(300);
    return !launcher.isEmpty() && m_xvfb.focusWindow(launcher.toULong()) ? launcher : QString();
}

QString KestrelogDriver::waitForWindow(const QString& captionPattern) const {
    // By _NET_WM_NAME: `xdotool search --name` also reads WM_NAME, which Qt writes garbled for Cyrillic
    // titles under the C locale.
    // 20 s: a player's window on a busy machine is slow to come.
    QDeadlineTimer deadline(20000);
    do {
        const QStringList found = m_xvfb.windowsNamed(captionPattern);
        if (!found.isEmpty())
            return found.last();
        QThread::msleep(200);
    } while (!deadline.hasExpired());
    return QString();
}

// A window is gone once xdotool can't read its name; the result is false after 50 polls 200 ms
// apart, about 10 s.
bool KestrelogDriver::waitForWindowGone(const QString& window) const {
    for (int i = 0; i < 50; ++i) {
        if (!m_xvfb.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}))
            return true;
        QThread::msleep(200);
    }
    return false;
}

QString KestrelogDriver::activeWindow() const {
    QByteArray out;
    m_xvfb.run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}, &out);
    return QString::fromLatin1(out.trimmed());
}

// Polls every 300 ms and returns an id only when two polls in a row saw it, non-empty and not
// `from`, so a window active for a single poll is passed over; the result is empty after 40 polls,
// about 12 s.
QString KestrelogDriver::waitForOtherActiveWindow(const QString& from) const {
    QString seen;
    for (int i = 0; i < 40; ++i) {
        const QString active = activeWindow();
        if (!active.isEmpty() && active != from && active == seen)
            return active;
        seen = active;
        QThread::msleep(300);
    }
    return QString();
}

QString KestrelogDriver::describeScreen() const {
    QStringList lines{QStringLiteral("active: ") + activeWindow()};
    for (const QString& window : m_xvfb.windowsNamed(QStringLiteral("."))) {
        QByteArray geometry;
        m_xvfb.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window}, &geometry);
        lines << window + QStringLiteral(" \"") + windowName(window) + QStringLiteral("\" ") +
                     QString::fromLatin1(geometry.mid(geometry.indexOf("Geometry:")).trimmed());
    }
    return lines.join(u'\n');
}

QString KestrelogDriver::windowName(const QString& window) const {
    QByteArray out;
    m_xvfb.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window}, &out);
    return QString::fromUtf8(out.trimmed());
}

// The wait follows whether or not xdotool succeeded; true means the key was sent, not that the
// program reacted.
bool KestrelogDriver::tap(int keyCode, int waitMs, int holdMs) const {
    const bool sent = m_xvfb.tapKey(keyCode, holdMs);
    QThread::msleep(static_cast<unsigned long>(waitMs));
    return sent;
}

// The first failed key stops the typing; each key is followed by 80 ms.
bool KestrelogDriver::typeKeys(std::initializer_list<int> keyCodes) const {
    for (int key : keyCodes)
        if (!tap(key, 80))
            return false;
    return true;
}

bool KestrelogDriver::tapShifted(int keyCode) const {
    const QString shift = QString::number(KeyCode::Shift);
    const bool sent =
        m_xvfb.run(QStringLiteral("xdotool"), {QStringLiteral("keydown"), shift, QStringLiteral("key"),
                                               QString::number(keyCode), QStringLiteral("keyup"), shift});
    QThread::msleep(100);
    return sent;
}

bool KestrelogDriver::click(const QString& window, int x, int y) const {
    return m_xvfb.run(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x),
                       QString::number(y), QStringLiteral("click"), QStringLiteral("1")});
}

// The point is measured back from the launcher's size: a Geometry of 400x300 puts the click at
// (375, 277). The result is false when the size can't be read.
bool KestrelogDriver::clickExit(const QString& launcher) const {
    QByteArray out;
    if (!m_xvfb.run(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), launcher}, &out))
        return false;
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Geometry: (\\d+)x(\\d+)")).match(QString::fromLatin1(out));
    return size.hasMatch() &&
           click(launcher, size.captured(1).toInt() - 9 - 16, size.captured(2).toInt() - 23);
}

QString KestrelogDriver::openChooser() const {
    const QString launcher = waitForWindow(QStringLiteral("^Kestrelog$"));
    if (launcher.isEmpty() || !m_xvfb.focusWindow(launcher.toULong()) || !tap(KeyCode::F5, 0))
        return QString();
    const QString chooser = waitForOtherActiveWindow(launcher);
    QThread::msleep(200);
    return chooser;
}

// The dialog is whichever window next becomes active in place of `before`. The result is true only
// when, after the comment and Enter, yet another window has replaced the dialog.
bool KestrelogDriver::enterComment(const QString& before, std::initializer_list<int> commentKeys) const {
    const QString comments = waitForOtherActiveWindow(before);
    if (comments.isEmpty())
        return false;
    QThread::msleep(200);
    if (!typeKeys(commentKeys) || !tap(KeyCode::Return, 0))
        return false;
    const bool left = !waitForOtherActiveWindow(comments).isEmpty();
    QThread::msleep(200);
    return left;
}

bool KestrelogDriver::openPressEnterPanel(std::initializer_list<int> commentKeys) const {
    // The chooser opens with the list of the first-run settings (or of the last run) selected.
    const QString chooser = openChooser();
    return !chooser.isEmpty() && tap(KeyCode::Return, 0) && enterComment(chooser, commentKeys);
}

bool KestrelogDriver::startCount(std::initializer_list<int> commentKeys) const {
    // Enter is held 100 ms, past one 50 ms poll of the recording window, and then 600 ms pass
    // before the count is taken as running.
    return openPressEnterPanel(commentKeys) && tap(KeyCode::Return, 600, kPolledKeyHoldMs);
}

bool KestrelogDriver::nextAnimal(std::initializer_list<int> commentKeys) const {
    // The recording window's id is read before Esc so that enterComment waits for a different
    // window.
    const QString recording = activeWindow();
    return tap(KeyCode::Esc, 0, kPolledKeyHoldMs) && enterComment(recording, commentKeys) &&
           tap(KeyCode::Return, 600, kPolledKeyHoldMs);
}

bool KestrelogDriver::saveRecord(std::initializer_list<int> nameKeys) const {
    tap(KeyCode::F2, 300); // the save dialog, the dated name selected
    const QString dialog = waitForWindow(QStringLiteral("^Сохранить результаты$"));
    if (dialog.isEmpty())
        return false;
    QThread::msleep(500);
    typeKeys(nameKeys);
    tap(KeyCode::Return, 300);
    if (!waitForWindowGone(dialog))
        return false;
    // Keys pressed before the save is over are dropped with it: the journal goes last.
    const QString journal = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                            QStringLiteral("/Kestrelog/unsaved-run.journal");
    // Waits up to 100 polls of 100 ms for the journal to go, then 300 ms more; the result is true
    // only if it is gone.
    for (int i = 0; i < 100 && QFile::exists(journal); ++i)
        QThread::msleep(100);
    QThread::msleep(300);
    return !QFile::exists(journal);
}

bool KestrelogDriver::leaveFromLauncher() const {
    // The result is true only when the program ends within 15 s of the exit click, normally and
    // with code 0.
    if (!tap(KeyCode::F5, 0))
        return false;
    const QString launcher = waitForWindow(QStringLiteral("^Kestrelog$"));
    QThread::msleep(500);
    return !launcher.isEmpty() && clickExit(launcher) && m_process->waitForFinished(15000) &&
           m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 0;
}

// The result is empty when the file can't be opened or lacks the key/event/time/dur header. Rows
// start on the line after that header, lines that are empty or start with '<' are skipped, and a
// trailing CR is cut, so "B\tx\t1.23\r" gives {"B", "x", "1.23"}.
QList<QList<QByteArray>> KestrelogDriver::recordRows(const QString& fileName) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QFile file(documents + QStringLiteral("/Kestrelog/Results/") + fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const int table = bytes.indexOf("\r\nkey\tevent\ttime\tdur\t");
    if (table < 0)
        return {};
    QList<QList<QByteArray>> rows;
    const QList<QByteArray> lines = bytes.mid(bytes.indexOf('\n', table + 2) + 1).split('\n');
    for (const QByteArray& line : lines) {
        if (line.isEmpty() || line.startsWith('<'))
            continue;
        rows << line.chopped(line.endsWith('\r') ? 1 : 0).split('\t');
    }
    return rows;
}

// Does nothing without a folder or a window; a failure of ImageMagick's import is ignored.
void KestrelogDriver::screenshot(const QString& window, const QString& folder, const QString& name) const {
    if (folder.isEmpty() || window.isEmpty())
        return;
    QDir().mkpath(folder);
    m_xvfb.run(QStringLiteral("import"), {QStringLiteral("-window"), window, QDir(folder).filePath(name)});
}
