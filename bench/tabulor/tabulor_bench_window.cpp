// Tabulor's window on many record files, as a user meets it: opening with the files on the command
// line (the scan), the events page's "Составить список событий по исходным файлам", and
// "Создать таблицу" with every event and ten intervals, then "Скопировать содержимое записей". Each
// step's time is printed, with how long the window went unanswered while a text for the clipboard was
// made, and the memory the program held at its peak and at the end.
// Run by hand:  QT_QPA_PLATFORM=offscreen tabulor_bench_window RECORD_FILE...
#include "Clipboard.h"
#include "EventsPage.h"
#include "Lang.h"
#include "NullWindowFinder.h"
#include "PictureClipboard.h"
#include "Skin.h"
#include "TabulorContext.h"
#include "TabulorWindow.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

class NoClipboard final : public Clipboard, public PictureClipboard {
public:
    void setText(const QString& text) override { characters = text.size(); }
    // The benchmark opens no timeline.
    void SetPicture(const QImage&) override {}
    qsizetype characters = 0;
};

// A line of /proc/self/status ("VmHWM", "VmRSS"): its value with the unit.
QString MemoryLine(const char* name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return QString::fromLatin1(line.mid(line.indexOf(':') + 1).trimmed());
    }
    return QStringLiteral("?");
}

// When the window is first drawn.
class FirstPaint final : public QObject {
public:
    explicit FirstPaint(const QElapsedTimer& clock) : m_clock(clock) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && at < 0)
            at = m_clock.elapsed();
        return false;
    }
    qint64 at = -1;

private:
    const QElapsedTimer& m_clock;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QStringList files = app.arguments().mid(1);
    for (QString& file : files)
        file = QDir::current().absoluteFilePath(file);
    QTemporaryDir scratch;
    LanguageFile language(scratch.path());
    const Skin skin(Skin::BuiltIn::Tabulor);
    NoClipboard clipboard;
    NullWindowFinder finder;
    TabulorContext context{language, skin, clipboard, clipboard, finder, scratch.path() + u'/', QString()};

    QElapsedTimer t;
    t.start();
    TabulorWindow window(context, files);
    FirstPaint firstPaint(t);
    window.installEventFilter(&firstPaint);
    window.show();
    QCoreApplication::processEvents();
    while (window.addingStartFiles())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const double opening = t.restart() / 1000.0;
    window.eventsPage()->EventsFromRecordings();
    const double events = t.restart() / 1000.0;
    window.session().intervals.FullTimeOff();
    for (int m = 0; m < 10; ++m)
        window.session().intervals.AddInterval(QString::number(60 * m), QString::number(60 * (m + 1)));
    // The window's answer while the table is made: the longest wait of a timer due every 10 ms.
    QElapsedTimer sinceTick;
    qint64 longestWait = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout,
                     [&] { longestWait = std::max(longestWait, sinceTick.restart()); });
    tick.start(10);
    sinceTick.start();
    // Each of the two texts for the clipboard, with the window's longest wait while it was made.
    const auto timed = [&](void (TabulorWindow::*command)()) {
        clipboard.characters = 0;
        longestWait = 0;
        sinceTick.restart();
        t.restart();
        (window.*command)();
        while (window.working() || clipboard.characters == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return std::pair(t.elapsed() / 1000.0, std::exchange(longestWait, 0));
    };
    const auto [table, tableWait] = timed(&TabulorWindow::MakeTable);
    const qsizetype tableCharacters = clipboard.characters;
    const auto [rows, rowsWait] = timed(&TabulorWindow::CopySourceData);
    tick.stop();
    // What the window let go of is gone; the benchmark's clipboard keeps no text.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf("%lld recordings, %lld events: window shown %.3f s, filled %.3f s, events page %.3f s\n"
                "table %.3f s (%lld characters), window unanswered at most %.3f s\n"
                "records' rows %.3f s (%lld characters), window unanswered at most %.3f s\n"
                "memory: peak %s, now %s\n",
                qlonglong(window.session().recordings.size()), qlonglong(window.session().events.size()),
                firstPaint.at / 1000.0, opening, events, table, qlonglong(tableCharacters),
                tableWait / 1000.0, rows, qlonglong(clipboard.characters), rowsWait / 1000.0,
                qPrintable(MemoryLine("VmHWM")), qPrintable(MemoryLine("VmRSS")));
    return 0;
}
