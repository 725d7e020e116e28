#pragma once

#include <QWidget>

class QListWidget;
class QPushButton;
struct TabulorContext;
struct TabulorSession;
struct TabulorSettings;

// The "События" page: the event list with a tick per event, the buttons that tick all or none, and the
// ways to build the list: from the listed record files, from a command-list file of the records folder
// or of Kestrelog's command-list folder, or from one chosen in a file dialog.
class EventsPage : public QWidget {
    Q_OBJECT
public:
    EventsPage(TabulorContext& context, TabulorSession& session, TabulorSettings& settings, QWidget* parent);

    void EventsFromRecordings();
    void ShowEventList();
    // The ticks become the events' selected flags.
    void SaveParams();
    // The command-list files of the records folder (the list above) and of Kestrelog's folder (below).
    void FillRecordsFolderKeyFiles(const QString& folder);
    void FillKestrelogKeyFiles();

    QListWidget* eventsList() const { return m_events; }
    QPushButton* allEventsButton() const { return m_all; }
    QPushButton* noEventsButton() const { return m_none; }
    QListWidget* recordsFolderKeyFiles() const { return m_keyFiles1; }
    QListWidget* kestrelogKeyFiles() const { return m_keyFiles2; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadKeyFile(QListWidget* list, QListWidget* other, const QString& folder);
    void ChooseKeyFile();
    void TickAll(bool ticked);

    TabulorContext& m_context;
    TabulorSession& m_session;
    TabulorSettings& m_settings;
    QListWidget* m_events;
    QPushButton* m_all;
    QPushButton* m_none;
    QListWidget* m_keyFiles1;
    QListWidget* m_keyFiles2;
};
