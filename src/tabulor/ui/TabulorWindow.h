#pragma once

#include "TableRows.h"
#include "TabulorFeedback.h"
#include "TabulorSession.h"
#include "TabulorSettings.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class BackgroundJob;
class EventsPage;
class FilesPage;
class ImageButton;
class IntervalsPage;
class MakeButton;
class ClipboardNotice;
class PageTab;
class ProgressStrip;
class QLabel;
class TablesPage;
struct TableFileChoice;
struct TabulorContext;
struct TabulorText;

// Tabulor's main window: four pages ("Файлы", "Интервалы", "События", "Таблица") over the run's
// recordings, intervals and events, and "Создать таблицу", which puts the summary table on the clipboard.
// Settings are read when it is built and written when it closes, however it closes.
class TabulorWindow : public QWidget, public TabulorFeedback {
    Q_OBJECT
public:
    static constexpr int kPageCount = 4;

    // arguments: the command line without the program name (record files to add at once).
    TabulorWindow(TabulorContext& context, const QStringList& arguments, QWidget* parent = nullptr);
    ~TabulorWindow() override;

    // What happens whenever the window becomes the program's active window again: the "Файлы" page in
    // front, and the check boxes, option buttons and parameter list as the settings have them.
    void Activate();
    void ShowPage(int page);
    int shownPage() const { return m_shownPage; }

    // "Создать таблицу": the table is made off the window's thread, the button off until it is on the
    // clipboard.
    void MakeTable();
    // A table, a table file or the records' rows being made off the window's thread.
    bool working() const { return m_job != nullptr; }
    // The record files of the command line are added once the window shows.
    bool addingStartFiles() const { return !m_startFiles.isEmpty(); }
    // The same table saved as a file, where the save dialog says.
    void SaveTableToFile();
    // Every occurrence of the ticked events in the listed recordings, one row each, saved as a file.
    void SaveOccurrencesToFile();
    // A later start of Tabulor asked for this window: restored and brought to the front once it is shown.
    void ComeForward();
    // The rows of every listed recording to the clipboard, made off the window's thread as the table.
    void CopySourceData();
    // The source viewer on one recording, modally.
    void ShowSource(int recording);
    // The observer agreement of two recordings, modally.
    void ShowAgreement(int recordingA, int recordingB);
    // The behaviour sequences of the chosen recordings, read off the window's thread, then shown modally.
    void ShowTransitions(const QList<int>& recordings);

    TabulorSession& session() { return m_session; }
    TabulorSettings& settings() { return m_settings; }
    FilesPage* filesPage() const { return m_files; }
    IntervalsPage* intervalsPage() const { return m_intervals; }
    EventsPage* eventsPage() const { return m_events; }
    TablesPage* tablesPage() const { return m_tables; }
    MakeButton* makeButton() const { return m_make; }
    ClipboardNotice* clipNotice() const { return m_clipNotice; }
    ProgressStrip* progressStrip() const { return m_progress; }
    QWidget* page(int i) const { return m_pages[i]; }

    // TabulorFeedback: the progress strip and message boxes, with the window kept drawn meanwhile.
    void ShowProgress(double fraction) override;
    void ClearProgress() override;
    void ShowMessage(const QString& text) override;
    void ReportUnreadable(const QString& path) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // Writes a chosen file from a copy of the recordings list; returns why it failed, empty when written.
    using FileWriter = std::function<QString(TabulorSession& snapshot, const TableFileChoice& file)>;
    // Asks for a table file (suggestedName offered), writes it off the window's thread as a table is made,
    // and says how it went.
    void SaveFile(const QString& suggestedName, const TabulorText& savedText, FileWriter write);
    void BuildControls();
    void ApplySkin();
    void AddStartFiles();
    // Runs work on a copy of the recordings list off the window's thread, then whenDone on it; the
    // window's commands wait until then.
    void RunInBackground(std::function<void(TabulorSession& snapshot)> work, std::function<void()> whenDone);
    void SaveParams();
    // The table as the "Таблица" page sets it out, the kinds of its events not yet known.
    TableLayout ChosenTableLayout();
    // Keeps the settings and calls `then` with the chosen layout once every section it needs is there
    // and an "only while" event is known to be a held or toggle event; else the user is told why not.
    void WithTableLayout(std::function<void(const TableLayout& layout)> then);
    void WarnStateIsAPoint();
    void ShowMissingSections(const QStringList& missingSections);
    void PutOnClipboard(const QString& text);
    void SetBusy(bool busy);
    QString VersionText() const;

    TabulorContext& m_context;
    TabulorSession m_session;
    TabulorSettings m_settings;
    bool m_busy = false;
    BackgroundJob* m_job = nullptr; // while a table, a file or the records' rows are being made
    QStringList m_startFiles;
    bool m_activatedOnce = false;
    bool m_comeForwardWhenShown = false;
    int m_shownPage = 0;

    PageTab* m_tabs[kPageCount];
    QWidget* m_pages[kPageCount];
    FilesPage* m_files;
    IntervalsPage* m_intervals;
    EventsPage* m_events;
    TablesPage* m_tables;
    QLabel* m_version;
    ProgressStrip* m_progress;
    MakeButton* m_make;
    ImageButton* m_minimize;
    ImageButton* m_exit;
    ClipboardNotice* m_clipNotice;
};
