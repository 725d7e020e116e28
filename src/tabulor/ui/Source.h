#pragma once

#include <QDialog>

class ImageButton;
class LanguageFile;
class QListView;
class QStringListModel;
class Skin;
struct TabulorSession;

// The rows of one recording as the record file holds them, under a fixed header line, one column stop
// per cell. Opened modally from the main window over its top left corner; it has no language tags of
// its own, only the header and nothing else is translated.
class Source : public QDialog {
    Q_OBJECT
public:
    Source(TabulorSession& session, int recording, LanguageFile& language, const Skin& skin,
           QWidget* mainWindow);

    // The lists' font size in points for a list this many pixels wide.
    static int ListFontPoints(int listWidth);

    QListView* eventHeader() const { return m_header; }
    QListView* eventTable() const { return m_table; }
    QStringListModel* rows() const { return m_rows; }

protected:
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void layOut();

    QListView* m_header;
    QListView* m_table;
    QStringListModel* m_headerLine;
    QStringListModel* m_rows;
    ImageButton* m_exit;
};
