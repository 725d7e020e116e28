#pragma once

#include <QDialog>

class PictureClipboard;
class ImageButton;
class LanguageFile;
class QListView;
class QPushButton;
class QStringListModel;
class Skin;
class TimelineView;
struct TabulorSession;

// The rows of one recording as the record file holds them, under a fixed header line, one column stop
// per cell. Opened modally from the main window over its top left corner; it has no language tags of
// its own, only the header and nothing else is translated. A second view shows the recording as a
// timeline picture, which can be copied to the clipboard as an image.
class SourceViewer : public QDialog {
    Q_OBJECT
public:
    SourceViewer(TabulorSession& session, int recording, LanguageFile& language, const Skin& skin,
                 PictureClipboard& clipboard, QWidget* mainWindow);

    // The lists' font size in points for a list this many pixels wide.
    static int ListFontPoints(int listWidth);

    QListView* eventHeader() const { return m_header; }
    QListView* eventTable() const { return m_table; }
    QStringListModel* rows() const { return m_rows; }
    TimelineView* timelineView() const { return m_timeline; }
    QPushButton* viewSwitch() const { return m_switch; }
    QPushButton* copyPicture() const { return m_copy; }

    // Switches between the rows and the timeline picture.
    void ShowTimeline(bool shown);

protected:
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void LayOut();
    void CopyTimeline();

    QListView* m_header;
    QListView* m_table;
    QStringListModel* m_headerLine;
    QStringListModel* m_rows;
    ImageButton* m_exit;
    TimelineView* m_timeline;
    QPushButton* m_switch;
    QPushButton* m_copy;
    TabulorSession& m_session;
    int m_recording;
    LanguageFile& m_language;
    PictureClipboard& m_clipboard;
    bool m_timelineBuilt = false;
};
