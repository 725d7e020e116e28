// The source viewer on the first recording of one record file, as a user meets it: opening it, clicking
// each of its first rows, switching to the timeline. Each step's time is printed, the slowest click, and
// the memory the program held at its peak. Made for files with very long lines.
// Run by hand:  QT_QPA_PLATFORM=offscreen tabulor_bench_viewer RECORD_FILE
#include "Lang.h"
#include "PictureClipboard.h"
#include "RecordScan.h"
#include "Skin.h"
#include "SourceViewer.h"
#include "TabulorSession.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>

namespace {

class NoClipboard final : public PictureClipboard {
public:
    void SetPicture(const QImage&) override {}
};

QString PeakMemory() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return QStringLiteral("?");
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM"))
            return QString::fromLatin1(line.mid(line.indexOf(':') + 1).trimmed());
    }
    return QStringLiteral("?");
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (app.arguments().size() != 2) {
        std::fprintf(stderr, "usage: tabulor_bench_viewer RECORD_FILE\n");
        return 2;
    }
    QTemporaryDir scratch;
    LanguageFile language(scratch.path());
    const Skin skin(Skin::BuiltIn::Tabulor);
    NoClipboard clipboard;
    TabulorSession session;
    ScanRecordFile(session, app.arguments()[1]);
    if (session.recordings.isEmpty()) {
        std::fprintf(stderr, "no recording\n");
        return 3;
    }

    QElapsedTimer t;
    t.start();
    SourceViewer viewer(session, 0, language, skin, clipboard, nullptr);
    viewer.show();
    QCoreApplication::processEvents();
    const double opening = t.restart() / 1000.0;
    QListView* rows = viewer.eventTable();
    const int clicks = std::min(20, viewer.rows()->rowCount());
    qint64 slowest = 0;
    for (int row = 0; row < clicks; ++row) {
        t.restart();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                          rows->visualRect(rows->model()->index(row, 0)).center());
        QCoreApplication::processEvents();
        slowest = std::max(slowest, t.elapsed());
    }
    t.restart();
    QTest::mouseClick(viewer.viewSwitch(), Qt::LeftButton);
    QCoreApplication::processEvents();
    const double timeline = t.elapsed() / 1000.0;
    std::printf(
        "%d rows: viewer shown %.3f s, slowest of %d clicks %.3f s, timeline %.3f s, peak memory %s\n",
        viewer.rows()->rowCount(), opening, clicks, slowest / 1000.0, timeline, qPrintable(PeakMemory()));
    return 0;
}
