// Tabulor's window on many record files, as a user meets it: opening with the files on the command
// line (the scan), the events page's "Составить список событий по исходным файлам", and
// "Создать таблицу" with every event and ten intervals. Each step's time is printed; with progress
// shown when a step takes longer than 0.2 s.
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
#include <QTemporaryDir>

#include <cstdio>

namespace {

class NoClipboard final : public Clipboard, public PictureClipboard {
public:
    void setText(const QString& text) override { characters = text.size(); }
    // The benchmark opens no timeline.
    void SetPicture(const QImage&) override {}
    qsizetype characters = 0;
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
    window.show();
    QCoreApplication::processEvents();
    const double opening = t.restart() / 1000.0;
    window.eventsPage()->EventsFromRecordings();
    const double events = t.restart() / 1000.0;
    window.session().intervals.FullTimeOff();
    for (int m = 0; m < 10; ++m)
        window.session().intervals.AddInterval(QString::number(60 * m), QString::number(60 * (m + 1)));
    window.MakeTable();
    const double table = t.restart() / 1000.0;
    std::printf(
        "%lld recordings, %lld events: opening %.3f s, events page %.3f s, table %.3f s (%lld characters)\n",
        qlonglong(window.session().recordings.size()), qlonglong(window.session().events.size()), opening,
        events, table, qlonglong(clipboard.characters));
    return 0;
}
