/*
 * Builds Tabulor's fixed-size main window and sends its long operations through one background
 * path. The constructor loads the settings, builds the four pages and their tabs at fixed pixel
 * positions, translates and skins them, then fills the pages' lists; the command-line files wait
 * for the first show. The table, table file, occurrences file, source copy and transitions each
 * hand RunInBackground work on a copy of the recordings list. While that work runs, m_busy is set
 * and the make button is off; the job's Finished handler then replays its reports and runs the
 * follow-up on the window's thread. Settings are written in closeEvent.
 */
#include "TabulorWindow.h"

#include "AgreementDialog.h"
#include "AnalysisTexts.h"
#include "BackgroundJob.h"
#include "Clipboard.h"
#include "ClipboardNotice.h"
#include "EventsPage.h"
#include "FilesPage.h"
#include "ImageButton.h"
#include "IntervalsPage.h"
#include "Lang.h"
#include "MakeButton.h"
#include "MessageBoxes.h"
#include "MissingSectionsNotice.h"
#include "ModelTexts.h"
#include "OccurrencesFile.h"
#include "Paths.h"
#include "RecordNames.h"
#include "RecordingsSurvey.h"
#include "Skin.h"
#include "SourceViewer.h"
#include "TableAssembly.h"
#include "TableFileDialog.h"
#include "TableFileOfSession.h"
#include "TablesPage.h"
#include "TabulorContext.h"
#include "TabulorControls.h"
#include "TabulorLook.h"
#include "TabulorStartup.h"
#include "TabulorTexts.h"
#include "TransitionsDialog.h"
#include "WindowFinder.h"
#include "WindowIcon.h"
#include "WindowLanguage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSet>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

using namespace TabulorLook;

namespace {

constexpr int kExitColumn = 9;
constexpr int kMinimizeColumn = 18;
// The window keeps this client size, and every control is placed at pixel positions inside it;
// each page covers kPageArea, just below the tab row (tabs from y 6 to 32, pages from y 31).
const QSize kClientSize(690, 424);
const QRect kPageArea(8, 31, 674, 345);

// For each page, tag is set on its tab through SetTag and caption is the text the tab is built
// with.
struct PageSpec {
    const char* name;
    const char* tag;
    const char16_t* caption;
};
// Indexed by page number, in the same order as m_pages in BuildControls, so tab i opens page i.
const PageSpec kPages[TabulorWindow::kPageCount] = {
    {"Files", "1309", u"Файлы"},
    {"Intervals", "1310", u"Интервалы"},
    {"Events", "1311", u"События"},
    {"Tables", "1312", u"Таблица"},
};

// Some recordings of the list, each told apart by its file and the line it begins at, and their files in
// list order: what the analyses read.
struct RecordingChoice {
    // The files in first-seen order, with no duplicates; adding (a,1), (a,50), (b,1) gives [a, b].
    QStringList paths;
    // Keyed by file and start line, so two recordings in one file stay apart: the example above
    // gives three keys.
    QSet<QPair<QString, qint64>> recordings;

    void Add(const RecordingEntry& recording) {
        if (!paths.contains(recording.path))
            paths.append(recording.path);
        recordings.insert({recording.path, recording.startLine});
    }
    bool Contains(const QString& path, qint64 startLine) const {
        return recordings.contains({path, startLine});
    }
};

// The events ticked on the events page, as the table takes them.
QStringList TickedEvents(const EventList& events) {
    // Empty when no event is ticked.
    QStringList ticked;
    for (const EventEntry& event : events) {
        if (event.selected)
            ticked.append(event.MatchText());
    }
    return ticked;
}

} // namespace

// The order of the steps matters: settings are loaded before the pages are built with them, the
// skin is applied after the controls exist, and the page lists are filled last. The start files
// are only stored here; showEvent adds them.
TabulorWindow::TabulorWindow(TabulorContext& context, const QStringList& arguments, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_context(context), m_session(this) {
    setObjectName(QStringLiteral("KL_Tables"));
    setFixedSize(kClientSize);
    setMouseTracking(true);
    setFont(Font(9));
    m_settings = LoadTabulorSettings(context.settingsFolder);
    // Set before BuildControls, so the pages built on this session already see it.
    m_session.noCommentsText = Translated(context.language, TabulorTexts::NoComments);
    BuildControls();
    ApplyCharset(*this, context.language);
    TranslateWindow(*this, context.language);
    setWindowTitle(TabulorCaption(context.language));
    SetWindowIcon(*this, QStringLiteral("AAC"), true);
    ApplySkin();
    m_intervals->ListIntervalSets();
    m_tables->MakeOutParamList();
    m_events->FillKestrelogKeyFiles();
    m_startFiles = CommandLineNames(arguments);
    m_version->setText(VersionText());
    // Centred in the primary screen's available area; with no screen, the window stays where Qt
    // puts it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TabulorWindow::~TabulorWindow() = default;

// Every page gets the same context and settings objects, and all but the tables page get the
// window's own session. The rest of the window reaches the pages both through the typed members
// and through m_pages.
void TabulorWindow::BuildControls() {
    LanguageFile& language = m_context.language;
    const Skin& skin = m_context.skin;
    m_files = new FilesPage(m_context, m_session, m_settings, this);
    m_intervals = new IntervalsPage(m_context, m_session, m_settings, this);
    m_events = new EventsPage(m_context, m_session, m_settings, this);
    m_tables = new TablesPage(m_context, m_settings, this);
    m_pages[0] = m_files;
    m_pages[1] = m_intervals;
    m_pages[2] = m_events;
    m_pages[3] = m_tables;
    const auto text = [&language](const char* key, const QString& builtIn) {
        return language.Translate(QLatin1String(key), builtIn);
    };
    const QString help[kPageCount] = {
        text("c_1300",
             QStringLiteral("Выберите файлы с результатами тестирования. В одном файле могут находиться "
                            "две и более последовательные записи, как правило принадлежащие разным "
                            "животным.")),
        text("c_1302", QStringLiteral("Кроме подсчёта событий по всему времени регистрации, можно задать "
                                      "несколько временных интервалов, в пределах каждого из которых будут "
                                      "сделаны независимые расчёты.")) +
            u'\n' +
            text("c_1303", QStringLiteral("Набор интервалов можно сохранить, чтобы использовать в будущем.")),
        text("c_1301",
             QStringLiteral("Загрузите и отметьте названия событий (меток, введённых в эксперименте при "
                            "регистрации поведения), которые нужно подсчитать и внести в итоговую "
                            "таблицу.")),
        text("c_1304", QStringLiteral("Выберите, по какому параметру нужно оценить события при составлении "
                                      "итоговой Таблицы.")) +
            u'\n' +
            text("c_1305",
                 QStringLiteral("Выберите из двух предложенных вариантов более подходящий формат Таблицы.")) +
            u'\n' + text("c_1306", QStringLiteral("Готовая Таблица будет помещена в буфер обмена.")),
    };
    // Help frame heights in pixels: pages 1 and 3 join two and three texts with newlines, so their
    // frames are taller.
    const int helpHeight[kPageCount] = {48, 58, 48, 74};
    for (int i = 0; i < kPageCount; ++i) {
        m_pages[i]->setGeometry(kPageArea);
        SetColours(*m_pages[i], skin.SkinColor(PagePanel), skin.SkinColor(LightText));
        HelpFrame(help[i], skin, m_pages[i], {8, 6, kPageArea.width() - 16, helpHeight[i]})
            ->setObjectName(QStringLiteral("HelpText%1").arg(i));
        m_tabs[i] = new PageTab(i, QString::fromUtf16(kPages[i].caption), this);
        m_tabs[i]->setObjectName(QStringLiteral("cmdFrame%1").arg(i));
        SetTag(*m_tabs[i], QLatin1String(kPages[i].tag));
        // Tab i starts at x 8 + 122·i (8, 130, 252, 374); each is 120 wide, which leaves a 2 px
        // gap between tabs.
        m_tabs[i]->setGeometry(8 + 122 * i, 6, 120, 26);
        connect(m_tabs[i], &PageTab::clicked, this, &TabulorWindow::ShowPage);
    }
    // A records folder chosen on the files page refills the events page's key files from that
    // folder.
    connect(m_files, &FilesPage::RecordsFolderChosen, m_events, &EventsPage::FillRecordsFolderKeyFiles);
    connect(m_files, &FilesPage::CopyListClicked, this, &TabulorWindow::CopySourceData);
    connect(m_files, &FilesPage::ShowSourceClicked, this, &TabulorWindow::ShowSource);
    connect(m_files, &FilesPage::AgreementRequested, this, &TabulorWindow::ShowAgreement);
    connect(m_files, &FilesPage::TransitionsRequested, this, &TabulorWindow::ShowTransitions);
    connect(m_tables, &TablesPage::SaveFileClicked, this, &TabulorWindow::SaveTableToFile);
    connect(m_tables, &TablesPage::SaveOccurrencesClicked, this, &TabulorWindow::SaveOccurrencesToFile);

    // QRect::bottom() is top + height − 1 = 375, so bottom is 384: the version label sits at y
    // 392, the progress strip at 394, the make button at 386 and the image buttons at 385.
    const int bottom = kPageArea.bottom() + 9;
    m_version = new QLabel(this);
    m_version->setObjectName(QStringLiteral("Label16"));
    m_version->setGeometry(8, bottom + 8, 210, 18);
    m_progress = new ProgressStrip(skin.SkinColor(WindowBackground), this);
    m_progress->setObjectName(QStringLiteral("Progress"));
    m_progress->setGeometry(222, bottom + 10, 176, 14);
    m_make = new MakeButton(skin, QStringLiteral("Создать таблицу"), this);
    m_make->setObjectName(QStringLiteral("cmdMake"));
    m_make->move(408, bottom + 2);
    connect(m_make, &MakeButton::clicked, this, &TabulorWindow::MakeTable);
    m_minimize = new ImageButton(skin, kMinimizeColumn, this);
    m_minimize->setObjectName(QStringLiteral("cmdMinimize"));
    m_minimize->move(612, bottom + 1);
    // Shows the button's pressed look, minimises, then brings Kestrelog's launcher forward in
    // place of this window.
    connect(m_minimize, &ImageButton::MouseUp, this, [this] {
        m_minimize->DrawState(1);
        showMinimized();
        RestoreKestrelogWindow(m_context.windowFinder);
    });
    m_exit = new ImageButton(skin, kExitColumn, this);
    m_exit->setObjectName(QStringLiteral("cmdExit"));
    m_exit->move(650, bottom + 1);
    // The pages' parameters go into m_settings first, so the settings written by closeEvent
    // include them.
    connect(m_exit, &ImageButton::released, this, [this] {
        SaveParams();
        close();
    });

    m_clipNotice = new ClipboardNotice({skin.SkinColor(WindowBackground), skin.SkinColor(LightText),
                                        skin.SkinColor(ButtonFace), Font(11, true), Font(9)},
                                       this);
    SetTag(m_clipNotice->title(), QStringLiteral("0309"));
    SetTag(m_clipNotice->description(), QStringLiteral("0310_ClipLongDescription"));
    // Centred in the page area: x = 8 + (674 − 433) / 2 = 128 and y = 31 + (345 − 129) / 2 = 139.
    m_clipNotice->setGeometry(kPageArea.x() + (kPageArea.width() - 433) / 2,
                              kPageArea.y() + (kPageArea.height() - 129) / 2, 433, 129);
    // Once the notice is dismissed, keyboard focus goes back to the make button.
    connect(m_clipNotice, &ClipboardNotice::Dismissed, this, [this] { m_make->setFocus(); });
}

void TabulorWindow::ApplySkin() {
    const Skin& skin = m_context.skin;
    SetColours(*this, skin.SkinColor(WindowBackground), skin.SkinColor(LightText));
    SetTextColour(*m_version, skin.SkinColor(ButtonFace));
    m_files->DrawButtonsNormal();
    m_tables->DrawButtonsNormal();
    m_minimize->DrawState(0);
    m_exit->DrawState(0);
}

// The program file's modification time in Russian short date form; when the file is missing, only
// the prefix is shown.
QString TabulorWindow::VersionText() const {
    const QFileInfo program(m_context.programFile);
    const QString when = program.exists() ? QLocale(QLocale::Russian, QLocale::Russia)
                                                .toString(program.lastModified(), QLocale::ShortFormat)
                                          : QString();
    return QStringLiteral("Версия от ") + when;
}

// Cleared after use, so a second call does nothing and addingStartFiles() turns false; the events
// page is rebuilt from the recordings just added.
void TabulorWindow::AddStartFiles() {
    if (m_startFiles.isEmpty())
        return;
    m_files->AddFromCommandLine(m_startFiles);
    m_events->EventsFromRecordings();
    m_startFiles.clear();
}

void TabulorWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Activate runs only on the first show; a later show, such as a restore from minimised, keeps
    // the page the user was on.
    if (!m_activatedOnce) {
        m_activatedOnce = true;
        Activate();
        // The window shows at once and fills with the files it was started on, the progress strip
        // running, as when files are added through the dialog.
        if (!m_startFiles.isEmpty())
            QTimer::singleShot(0, this, &TabulorWindow::AddStartFiles);
    }
    // A come-forward request that arrived while hidden is queued, so it runs after the show has
    // finished and isVisible() is true.
    if (m_comeForwardWhenShown) {
        m_comeForwardWhenShown = false;
        QMetaObject::invokeMethod(this, &TabulorWindow::ComeForward, Qt::QueuedConnection);
    }
}

// A request before the window is visible is only remembered for showEvent. Otherwise the window is
// restored if minimised, raised, then activated through WindowFinder by its own title, or through
// Qt when the finder does not find it.
void TabulorWindow::ComeForward() {
    if (!isVisible()) {
        m_comeForwardWhenShown = true;
        return;
    }
    if (isMinimized())
        showNormal();
    raise();
    const WindowFinder::WindowId self = m_context.windowFinder.FindWindow(windowTitle());
    if (self != WindowFinder::NoWindow)
        m_context.windowFinder.ActivateWindow(self);
    else
        activateWindow();
}

// Also called after each modal dialog closes, so the window is back on the "Файлы" page with its
// controls matching the settings.
void TabulorWindow::Activate() {
    ShowPage(0);
    m_tables->ApplySettings();
    m_files->ApplyPreviewSetting();
    m_intervals->ApplyFullTimeSetting();
}

// Raising the chosen page puts it over the other pages; the tabs are raised after it so they stay
// above every page, and a visible clipboard notice is raised last so it stays on top.
void TabulorWindow::ShowPage(int page) {
    const Skin& skin = m_context.skin;
    m_shownPage = page;
    m_pages[page]->raise();
    for (int i = 0; i < kPageCount; ++i) {
        const bool active = i == page;
        // The active tab takes the ActiveTab swatch with light text; the others take the button
        // face with black text.
        SetColours(*m_tabs[i], skin.SkinColor(active ? ActiveTab : ButtonFace),
                   active ? skin.SkinColor(LightText) : QColor(Qt::black));
        m_tabs[i]->raise();
    }
    if (m_clipNotice->isVisible())
        m_clipNotice->raise();
    // The "Таблица" page's state-event list is rebuilt from the session's current event codes each
    // time the page is opened.
    if (page == 3) {
        QStringList codes;
        for (const EventEntry& event : m_session.events)
            codes.append(event.code.trimmed());
        m_tables->ListStateEvents(codes);
    }
    if (page == 0 && m_files->previewWindow()->isEnabled())
        m_files->ShowPreviewInfo();
}

// Every command that builds a layout or a choice from m_settings calls this first, so the pages'
// current values are used.
void TabulorWindow::SaveParams() {
    m_events->SaveParams();
    m_tables->SaveParams();
}

void TabulorWindow::SetBusy(bool busy) {
    m_busy = busy;
    // The file watch is off while busy, so the recordings list doesn't change while a job reads
    // its copy.
    m_files->SetWatching(!busy);
}

void TabulorWindow::PutOnClipboard(const QString& text) {
    m_context.clipboard.setText(text);
    m_clipNotice->ShowNotice();
}

TableLayout TabulorWindow::ChosenTableLayout() {
    // A tableType of 0 sets the table out by intervals; any other value sets it out by events.
    TableLayout layout =
        LayoutOf(m_session, m_settings.outParam,
                 m_settings.tableType == 0 ? TableStructure::ByIntervals : TableStructure::ByEvents);
    // The first cell is the parameter as the list shows it, in the language of the run.
    layout.parameterText = m_tables->ParameterText(m_settings.outParam);
    // An empty StateChoice means no "only while" filter. Otherwise a temporary EventEntry turns
    // the chosen code into the same match text that TickedEvents gives.
    if (const std::optional<bool> whileActive = m_tables->StateChoice()) {
        EventEntry state;
        state.code = m_tables->StateEvent();
        layout.filter = StateFilter{state.MatchText(), *whileActive};
    }
    return layout;
}

void TabulorWindow::WithTableLayout(std::function<void(const TableLayout& layout)> then) {
    SaveParams();
    TableLayout layout = ChosenTableLayout();
    const auto checked = [this, then = std::move(then)](const TableLayout& layout) {
        const QStringList missingSections = MissingSections(layout, m_session.recordings.isEmpty());
        if (missingSections.isEmpty())
            then(layout);
        else
            ShowMissingSections(missingSections);
    };
    // Without a filter there is no state event to check, and without recordings there is nothing
    // to survey, so the sections are checked at once.
    if (!layout.filter || m_session.recordings.isEmpty()) {
        checked(layout);
        return;
    }
    // A point event must be refused before a file is asked for, so the files are surveyed for the
    // events' kinds first, off the window's thread.
    auto kinds = std::make_shared<EventKinds>();
    // kinds is shared by the work and the follow-up, so the survey's result crosses from the job
    // to the window's thread. The missing-sections check waits until the kinds are known.
    RunInBackground(
        [kinds](TabulorSession& snapshot) { *kinds = SurveyFiles(FilesOf(snapshot.recordings)).kinds; },
        [this, layout = std::move(layout), kinds, checked]() mutable {
            layout.kinds = std::move(*kinds);
            if (layout.StateIsAPoint(*layout.kinds))
                WarnStateIsAPoint();
            else
                checked(layout);
        });
}

void TabulorWindow::WarnStateIsAPoint() {
    QMessageBox::warning(
        this, QStringLiteral("Tabulor"),
        Translated(m_context.language, AnalysisTexts::StateNotHeld).arg(m_tables->StateEvent()));
}

// Ignored while a job runs. Missing sections are refused before any file is read.
void TabulorWindow::MakeTable() {
    if (m_busy)
        return;
    SaveParams();
    const TableLayout layout = ChosenTableLayout();
    const QStringList missingSections = MissingSections(layout, m_session.recordings.isEmpty());
    if (!missingSections.isEmpty()) {
        ShowMissingSections(missingSections);
        return;
    }
    // An "only while" table learns the events' kinds from the rows it reads, so the files are read once;
    // a point event as the state leaves the table unwritten.
    auto text = std::make_shared<QString>();
    auto refused = std::make_shared<bool>(false);
    RunInBackground(
        [layout, locale = QLocale::system(), text, refused](TabulorSession& snapshot) {
            WriteTable(
                snapshot, layout, locale, [&text](QString&& piece) { *text += piece; },
                [&layout, &refused](const EventKinds& kinds) {
                    *refused = layout.StateIsAPoint(kinds);
                    return !*refused;
                });
            // Gives back the spare capacity the appended pieces left, before the text is copied to
            // the clipboard.
            text->squeeze();
        },
        [this, text, refused] {
            if (*refused)
                WarnStateIsAPoint();
            else
                PutOnClipboard(*text);
        });
}

// Only one job is tracked at a time; the window's commands check m_busy before they call this.
void TabulorWindow::RunInBackground(std::function<void(TabulorSession& snapshot)> work,
                                    std::function<void()> whenDone) {
    // The work reads the list as it is now: files added, removed or grown meanwhile are for the next
    // table.
    m_job = new BackgroundJob(
        [recordings = m_session.recordings, work = std::move(work)](TabulorFeedback& feedback) {
            // The snapshot reports through the job's feedback, not through the window, while it
            // runs off the window's thread.
            TabulorSession snapshot(&feedback);
            snapshot.recordings = recordings;
            work(snapshot);
        },
        this);
    connect(m_job, &BackgroundJob::Progress, m_progress, &ProgressStrip::SetFraction);
    connect(m_job, &BackgroundJob::Finished, this, [this, whenDone = std::move(whenDone)] {
        // m_job is cleared before whenDone runs, so a follow-up that starts another job (as
        // SaveTableToFile's does after the kinds survey) keeps that job. deleteLater keeps this
        // job alive for ReplayReports.
        BackgroundJob* job = std::exchange(m_job, nullptr);
        job->deleteLater();
        m_progress->SetFraction(0);
        m_make->setEnabled(true);
        // Busy is cleared before whenDone, so the follow-up can start new work and the file watch
        // is back on.
        SetBusy(false);
        // Given this window as the feedback to replay its reports on, on the window's thread.
        job->ReplayReports(*this);
        whenDone();
        // What was built up and let go (hundreds of megabytes for the rows of many files) goes back to
        // the system, not only to this program's heap.
        malloc_trim(0);
    });
    // Busy is set before the job starts, so the file watch is already off when it begins reading.
    SetBusy(true);
    m_make->setEnabled(false);
    m_job->Start();
}

void TabulorWindow::SaveTableToFile() {
    if (m_busy)
        return;
    // Example for the name: two recordings both in a.txt suggest a.txt's title; recordings from
    // a.txt and b.txt suggest the translated default name.
    WithTableLayout([this](const TableLayout& layout) {
        // The first record file names the table when all recordings come from it.
        const QString firstFile = m_session.recordings.first().path;
        const bool oneFile =
            std::all_of(m_session.recordings.begin(), m_session.recordings.end(),
                        [&firstFile](const RecordingEntry& r) { return r.path == firstFile; });
        SaveFile(oneFile ? FileTitle(firstFile) : Translated(m_context.language, TabulorTexts::TableFileName),
                 TabulorTexts::TableFileSaved,
                 [layout, locale = QLocale::system()](TabulorSession& snapshot, const TableFileChoice& file) {
                     return WriteTableFile(snapshot, layout, locale, file.path, file.format);
                 });
    });
}

// Ignored while busy or when the list is empty.
void TabulorWindow::SaveOccurrencesToFile() {
    if (m_busy || m_session.recordings.isEmpty())
        return;
    SaveParams();
    // The choice is taken from the list as it is now: the writer gets the files in list order and
    // keeps only rows whose file and start line were listed.
    RecordingChoice listed;
    for (const RecordingEntry& recording : m_session.recordings)
        listed.Add(recording);
    OccurrenceChoice choice;
    choice.recordings = [listed](const QString& path, const RecordingEntry& recording) {
        return listed.Contains(path, recording.startLine);
    };
    // Comments come always.
    choice.events = TickedEvents(m_session.events);
    SaveFile(Translated(m_context.language, TabulorTexts::OccurrencesFileName),
             TabulorTexts::OccurrencesFileSaved,
             [paths = listed.paths, choice](TabulorSession& snapshot, const TableFileChoice& file) {
                 return WriteOccurrencesFile(paths, choice, file.path, file.format, *snapshot.feedback);
             });
}

void TabulorWindow::SaveFile(const QString& suggestedName, const TabulorText& savedText, FileWriter write) {
    // The folder is the last table folder, else the last used path, else the results path.
    const QString folder = !m_settings.tablePath.isEmpty()  ? m_settings.tablePath
                           : !m_settings.lastPath.isEmpty() ? m_settings.lastPath
                                                            : m_settings.resultsPath;
    const std::optional<TableFileChoice> choice =
        AskTableFile(this, m_context.language, folder, suggestedName);
    // When the dialog is cancelled, nothing is written and no job is started.
    if (!choice)
        return;
    auto error = std::make_shared<QString>();
    RunInBackground(
        [write = std::move(write), file = *choice, error](TabulorSession& snapshot) {
            *error = write(snapshot, file);
        },
        [this, path = choice->path, savedText, error] {
            // An empty error means the file was written; otherwise the model's error text is
            // translated and shown under the path.
            if (!error->isEmpty()) {
                QMessageBox::warning(this, QStringLiteral("Tabulor"),
                                     Translated(m_context.language, TabulorTexts::CantWriteFile) + u'\n' +
                                         path + u'\n' + TranslatedModelText(m_context.language, *error));
                return;
            }
            m_settings.tablePath = FolderOf(path); // only a folder the table could go to is offered again
            ::ShowMessage(FileNameOf(path), Translated(m_context.language, savedText), m_context.skin, this);
        });
}

void TabulorWindow::ShowMissingSections(const QStringList& missingSections) {
    QStringList sections;
    for (const QString& section : missingSections)
        sections.append(TranslatedModelText(m_context.language, section));
    // Shown modally with the translated section names; Activate then resets the pages as after any
    // dialog.
    MissingSectionsNotice missing(m_context.skin, this);
    missing.SetSections(sections);
    missing.exec();
    Activate();
}

void TabulorWindow::CopySourceData() {
    // Ignored while busy or when there is nothing to copy.
    if (m_busy || m_session.recordings.isEmpty())
        return;
    auto text = std::make_shared<QString>();
    RunInBackground([locale = QLocale::system(),
                     text](TabulorSession& snapshot) { *text = ::CopySourceData(snapshot, locale); },
                    [this, text] { PutOnClipboard(*text); });
}

void TabulorWindow::ShowSource(int recording) {
    // An index outside the list is ignored. The viewer reads the live session, not a snapshot, and
    // doesn't wait for a job.
    if (recording < 0 || recording >= m_session.recordings.size())
        return;
    SourceViewer viewer(m_session, recording, m_context.language, m_context.skin, m_context.pictureClipboard,
                        this);
    viewer.exec();
    Activate();
}

void TabulorWindow::ShowAgreement(int recordingA, int recordingB) {
    const qsizetype count = m_session.recordings.size();
    // Both indices must be in range, and no job may be running.
    if (m_busy || recordingA < 0 || recordingB < 0 || recordingA >= count || recordingB >= count)
        return;
    AgreementDialog dialog(ObserverPairOf(m_session, recordingA, recordingB), m_settings.agreement, m_context,
                           this);
    dialog.exec();
    Activate();
}

void TabulorWindow::ShowTransitions(const QList<int>& recordings) {
    if (m_busy)
        return;
    RecordingChoice chosen;
    // One index out of range drops the whole request before any work starts.
    for (int recording : recordings) {
        if (recording < 0 || recording >= m_session.recordings.size())
            return;
        chosen.Add(m_session.recordings[recording]);
    }
    // The ticked events, or all when none is.
    const QStringList events = TickedEvents(m_session.events);
    // The work reads every event sequence from the chosen files, then keeps only the recordings
    // chosen by file and start line, so other recordings in the same file are left out.
    auto sequences = std::make_shared<EventSequences>();
    RunInBackground(
        [events, chosen, sequences](TabulorSession& snapshot) {
            *sequences = ChosenRecordings(
                ReadEventSequences(chosen.paths, events, *snapshot.feedback),
                [&chosen](const RecordingSequence& r) { return chosen.Contains(r.file, r.startLine); });
        },
        [this, sequences] {
            // Opened once the work has let go of the window, not from inside its end.
            QMetaObject::invokeMethod(
                this,
                [this, sequences] {
                    TransitionsDialog dialog(std::move(*sequences), m_context, this);
                    dialog.exec();
                    Activate();
                },
                Qt::QueuedConnection);
        });
}

// Called from the job's reporting while work runs.
void TabulorWindow::ShowProgress(double fraction) {
    m_progress->SetFraction(fraction);
    // Keep the window drawn; clicks, keys and the file watch wait until the operation is over, so nothing
    // changes the lists it walks through.
    const bool watching = m_files->isWatching();
    m_files->SetWatching(false);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_files->SetWatching(watching);
}

void TabulorWindow::ClearProgress() {
    m_progress->SetFraction(0);
}

void TabulorWindow::ShowMessage(const QString& text) {
    QMessageBox::warning(this, QStringLiteral("Tabulor"), TranslatedModelText(m_context.language, text));
}

void TabulorWindow::ReportUnreadable(const QString& path) {
    QMessageBox::warning(this, QStringLiteral("Tabulor"),
                         Translated(m_context.language, TabulorTexts::CantOpenFile) + u'\n' + path);
}

void TabulorWindow::closeEvent(QCloseEvent* event) {
    // Written on every close, from the exit button or the window frame; Kestrelog's launcher is
    // then brought back.
    SaveTabulorSettings(m_context.settingsFolder, m_settings);
    RestoreKestrelogWindow(m_context.windowFinder);
    QWidget::closeEvent(event);
    event->accept();
}

// Mouse tracking, set in the constructor, sends moves without a pressed button here too; each move
// puts the image buttons and the make button back to their resting looks.
void TabulorWindow::mouseMoveEvent(QMouseEvent* event) {
    m_exit->DrawState(0);
    m_minimize->DrawState(0);
    m_make->ShowAway();
    QWidget::mouseMoveEvent(event);
}
