#pragma once

#include <QTimer>
#include <QWidget>

class ImageButton;
class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
struct TabulorContext;
struct TabulorSession;
struct TabulorSettings;
struct TabulorText;

// The "Файлы" page: the recordings list with its detailed information, the four image buttons, and the
// watch that re-reads a listed record file once it has grown.
class FilesPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCheckIntervalMs = 500;

    FilesPage(TabulorContext& context, TabulorSession& session, TabulorSettings& settings, QWidget* parent);

    // Record files named on the command line (bare names of Kestrelog's results folder, or paths).
    void AddFromCommandLine(const QStringList& names);
    // Record files chosen together in the add-files dialog.
    void AddFromDialog(const QStringList& chosenPaths);

    void RefreshFileList();
    void ShowPreviewInfo();
    // The preview check box as the settings have it (its handler runs when that changes it).
    void ApplyPreviewSetting();
    // Draws the four image buttons in their normal state.
    void DrawButtonsNormal();
    // No re-reading of grown files while a table is being built from the list.
    void SetWatching(bool watching);
    bool isWatching() const { return m_checkTimer.isActive(); }

    QListWidget* fileList() const { return m_fileList; }
    QLabel* filesInfo() const { return m_filesInfo; }
    QLabel* fileNameLabel() const { return m_fileName; }
    QLabel* commentsLabel() const { return m_comments; }
    QCheckBox* previewCheck() const { return m_previewCheck; }
    QPlainTextEdit* previewWindow() const { return m_preview; }

Q_SIGNALS:
    // Exactly one record file was added: its folder is now the records folder.
    void RecordsFolderChosen(const QString& folder);
    void CopyListClicked();
    void ShowSourceClicked(int recording);
    // Two recordings chosen together (list order: A, then B) and the observer agreement asked for.
    void AgreementRequested(int recordingA, int recordingB);
    // The transitions between the events of the recordings in these rows.
    void TransitionsRequested(const QList<int>& recordings);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void AddFiles();
    void ScanAll(const QStringList& paths);
    void ClearList();
    void RemoveSelected();
    void ShowListMenu(const QPoint& position);
    // The selected recordings in list order.
    QList<int> ChosenRows() const;
    void ShowSelected();
    void PreviewClicked(bool ticked);
    void CheckFiles();
    void SetCountInfo(const TabulorText& count);

    TabulorContext& m_context;
    TabulorSession& m_session;
    TabulorSettings& m_settings;
    QList<ImageButton*> m_buttons;
    QListWidget* m_fileList;
    QLabel* m_filesInfo;
    QLabel* m_fileName;
    QLabel* m_comments;
    QCheckBox* m_previewCheck;
    QPlainTextEdit* m_preview;
    QTimer m_checkTimer;
};
