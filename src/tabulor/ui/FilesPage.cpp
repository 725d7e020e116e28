/*
 * Builds and runs the files page: image buttons, the list of the session's recordings, the name
 * and comments of the chosen one, and an optional detailed preview. Adding files scans them into
 * the session and rebuilds the list from the session, so a list row is the index of a recording.
 * Removing, clearing and the watch keep rows and recordings in step. A timer checks the files
 * while watching is on, but skips any tick under a modal window. Actions that belong to the main
 * window leave the page as signals carrying row numbers.
 */
#include "FilesPage.h"

#include "AgreementTexts.h"
#include "AnalysisTexts.h"
#include "ImageButton.h"
#include "Lang.h"
#include "ModelTexts.h"
#include "Paths.h"
#include "PreviewInfo.h"
#include "RecordNames.h"
#include "RecordScan.h"
#include "Skin.h"
#include "TabulorContext.h"
#include "TabulorLook.h"
#include "TabulorSession.h"
#include "TabulorSettings.h"
#include "TabulorTexts.h"
#include "WindowLanguage.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include <algorithm>

using namespace TabulorLook;

namespace {

// One image button: its object name, the column handed to ImageButton with the skin, its tag and
// its tooltip.
struct ButtonSpec {
    const char* name;
    int column;
    const char* tag;
    const char16_t* tooltip;
};
const ButtonSpec kButtons[] = {
    {"AddFile", 0, "AddFiles", u"Добавить файлы"},
    {"clear_list", 7, "ClearList", u"Очистить список записей"},
    {"copy_list", 21, "CopyList", u"Скопировать содержимое записей в буфер обмена"},
    {"ShowSource", 22, "ShowSource", u"Просмотреть исходные данные"},
};

QLabel* InfoField(const Skin& skin, QWidget* parent, const QRect& geometry) {
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setMargin(2);
    SetColours(*label, skin.SkinColor(ButtonFace), Qt::black);
    return label;
}

} // namespace

FilesPage::FilesPage(TabulorContext& context, TabulorSession& session, TabulorSettings& settings,
                     QWidget* parent)
    : QWidget(parent), m_context(context), m_session(session), m_settings(settings) {
    setObjectName(QStringLiteral("FrameFiles"));
    setMouseTracking(true);
    const Skin& skin = context.skin;
    const QColor light = skin.SkinColor(LightText);

    // Buttons stand 40 pixels apart, so button i sits at x = 8 + 40·i, putting the last at 128.
    // m_buttons keeps the spec order that the connects below index into.
    for (int i = 0; i < 4; ++i) {
        auto* button = new ImageButton(skin, kButtons[i].column, this);
        button->setObjectName(QLatin1String(kButtons[i].name));
        SetTag(*button, QLatin1String(kButtons[i].tag));
        button->setToolTip(QString::fromUtf16(kButtons[i].tooltip));
        button->move(8 + 40 * i, 64);
        m_buttons.append(button);
    }
    connect(m_buttons[0], &ImageButton::released, this, &FilesPage::AddFiles);
    connect(m_buttons[1], &ImageButton::released, this, &FilesPage::ClearList);
    // Copy and show-source signal only when there is something to act on: a recording, or a
    // current row.
    connect(m_buttons[2], &ImageButton::released, this, [this] {
        if (!m_session.recordings.isEmpty())
            Q_EMIT CopyListClicked();
    });
    connect(m_buttons[3], &ImageButton::released, this, [this] {
        if (m_fileList->currentRow() >= 0)
            Q_EMIT ShowSourceClicked(m_fileList->currentRow());
    });

    SetTextColour(*Caption(QStringLiteral("Записи"), this, {8, 104, 200, 16}), light);
    m_fileList = new QListWidget(this);
    m_fileList->setObjectName(QStringLiteral("FileList"));
    m_fileList->setToolTip(QStringLiteral("Список записей, подлежащих обработке"));
    m_fileList->setGeometry(8, 122, 316, 192);
    m_fileList->setUniformItemSizes(true);
    SetColours(*m_fileList, skin.SkinColor(ListBackground), Qt::black);
    // The filter catches Delete on the list to remove the chosen recording.
    m_fileList->installEventFilter(this);
    // Ctrl+click adds a second recording, for the observer agreement of the list's menu.
    m_fileList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A fresh menu is built on each right click, in ShowListMenu.
    m_fileList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_fileList, &QWidget::customContextMenuRequested, this, &FilesPage::ShowListMenu);
    connect(m_fileList, &QListWidget::currentRowChanged, this, &FilesPage::ShowSelected);
    m_filesInfo = Caption(QString(), this, {8, 318, 316, 18});
    m_filesInfo->setObjectName(QStringLiteral("FilesInfo"));
    SetTextColour(*m_filesInfo, light);

    SetTextColour(*Caption(QStringLiteral("Файл"), this, {336, 60, 200, 16}), light);
    m_fileName = InfoField(skin, this, {336, 77, 330, 20});
    m_fileName->setObjectName(QStringLiteral("filename_Label"));
    SetTextColour(*Caption(QStringLiteral("Комментарии"), this, {336, 101, 200, 16}), light);
    m_comments = InfoField(skin, this, {336, 118, 330, 36});
    m_comments->setObjectName(QStringLiteral("Comments_Label"));
    m_comments->setWordWrap(true);
    m_comments->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_previewCheck = new QCheckBox(QStringLiteral("Подробная информация"), this);
    m_previewCheck->setObjectName(QStringLiteral("previewCheck"));
    m_previewCheck->setGeometry(336, 158, 330, 20);
    SetColours(*m_previewCheck, skin.SkinColor(PagePanel), light);
    connect(m_previewCheck, &QCheckBox::clicked, this, &FilesPage::PreviewClicked);
    m_preview = new QPlainTextEdit(this);
    m_preview->setObjectName(QStringLiteral("FilePreviewWindow"));
    m_preview->setGeometry(336, 180, 330, 156);
    m_preview->setReadOnly(true);
    m_preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_preview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setPointSize(9);
    m_preview->setFont(mono);
    SetColours(*m_preview, skin.SkinColor(ButtonFace), Qt::black);

    // The watch starts as soon as the page exists; SetWatching stops and restarts it.
    m_checkTimer.setInterval(kCheckIntervalMs);
    connect(&m_checkTimer, &QTimer::timeout, this, &FilesPage::CheckFiles);
    m_checkTimer.start();
}

void FilesPage::DrawButtonsNormal() {
    for (ImageButton* button : m_buttons)
        button->DrawState(0);
}

// With mouse tracking on, the page gets moves whenever the pointer is over it and not over a
// child. Leaving a button therefore redraws every button in state 0.
void FilesPage::mouseMoveEvent(QMouseEvent* event) {
    DrawButtonsNormal();
    QWidget::mouseMoveEvent(event);
}

void FilesPage::SetWatching(bool watching) {
    if (watching)
        m_checkTimer.start();
    else
        m_checkTimer.stop();
}

// Only unreadable files are reported. Recordings left empty are dropped before the list is
// rebuilt, so rows still match the session.
void FilesPage::ScanAll(const QStringList& paths) {
    // Files that do not exist are passed over without a word; one that changed while it was read is
    // read again by the watch.
    for (const FileNotRead& file : ScanRecordFiles(m_session, paths)) {
        if (file.outcome == RecordFilePass::Outcome::Unreadable)
            m_session.feedback->ReportUnreadable(file.path);
    }
    DropEmptyRecordings(m_session);
    RefreshFileList();
}

void FilesPage::AddFromCommandLine(const QStringList& names) {
    if (names.isEmpty())
        return;
    QStringList paths;
    for (const QString& name : names)
        paths.append(CommandLinePath(name, m_settings.resultsPath));
    // lastPath becomes the folder of a single named file and is emptied for several. Only a single
    // file announces its folder.
    m_settings.lastPath = paths.size() == 1 ? FolderOf(paths.first()) : QString();
    ScanAll(paths);
    if (paths.size() == 1)
        Q_EMIT RecordsFolderChosen(m_settings.lastPath);
}

void FilesPage::AddFromDialog(const QStringList& chosenPaths) {
    if (chosenPaths.isEmpty())
        return;
    // The choice gives both the folder kept as lastPath and the paths to scan, in the order given.
    const DialogChoice choice = DialogReadOrder(chosenPaths);
    m_settings.lastPath = choice.folder;
    ScanAll(choice.paths);
    if (choice.paths.size() == 1)
        Q_EMIT RecordsFolderChosen(m_settings.lastPath);
}

void FilesPage::AddFiles() {
    m_fileList->setFocus();
    // Only .txt files are offered, starting in the last folder used. A cancel gives an empty list,
    // which AddFromDialog ignores, but the preview is still cleared.
    const QStringList chosen =
        QFileDialog::getOpenFileNames(window(), Translated(m_context.language, TabulorTexts::ChooseFiles),
                                      m_settings.lastPath, QStringLiteral("Text files (*.txt)"));
    AddFromDialog(chosen);
    m_preview->clear();
}

void FilesPage::RefreshFileList() {
    QStringList names;
    names.reserve(m_session.recordings.size());
    for (const RecordingEntry& r : m_session.recordings)
        names.append(r.displayName);
    // The whole list is rebuilt from the session's display names with a single redraw, and no row
    // is current afterwards.
    m_fileList->setUpdatesEnabled(false);
    m_fileList->clear();
    m_fileList->addItems(names);
    m_fileList->setUpdatesEnabled(true);
    SetCountInfo(TabulorTexts::RecordingCount);
}

// The label reads the translated caption, a space and the number of recordings, so three
// recordings end it with " 3".
void FilesPage::SetCountInfo(const TabulorText& count) {
    m_filesInfo->setText(Translated(m_context.language, count) + u' ' +
                         QString::number(m_session.recordings.size()));
}

void FilesPage::ClearList() {
    // An empty list is left alone, so clicking again on an empty list changes nothing.
    if (m_session.recordings.isEmpty())
        return;
    m_session.recordings.clear();
    // The session's table is told to forget whenever recordings leave the session, here and in
    // RemoveSelected.
    m_session.table.Forget();
    m_fileList->clear();
    m_preview->clear();
    m_comments->clear();
    m_fileName->clear();
    m_fileName->setToolTip(QString());
    SetCountInfo(TabulorTexts::FileCount);
    m_fileList->setFocus();
}

void FilesPage::RemoveSelected() {
    const int row = m_fileList->currentRow();
    // Only a current row that is also selected is removed. After a Ctrl+click that unselects the
    // current row, Delete does nothing.
    if (row < 0 || !m_fileList->item(row)->isSelected())
        return;
    // The recording goes first and then the row of the same index, keeping rows and recordings
    // aligned.
    RemoveRecording(m_session, row);
    m_session.table.Forget();
    {
        // The list would otherwise choose the next line and show its details from the shortened list;
        // after a removal nothing is chosen.
        const QSignalBlocker quiet(m_fileList);
        delete m_fileList->takeItem(row);
        m_fileList->setCurrentRow(-1);
        m_fileList->clearSelection();
    }
    m_preview->clear();
    SetCountInfo(TabulorTexts::FileCount);
    m_fileList->setFocus();
}

// Selected items come in the order they were picked; sorting puts the upper row first, so picking
// 5 then 2 gives 2, 5.
QList<int> FilesPage::ChosenRows() const {
    QList<int> rows;
    for (const QListWidgetItem* item : m_fileList->selectedItems())
        rows.append(m_fileList->row(item));
    std::sort(rows.begin(), rows.end());
    return rows;
}

void FilesPage::ShowListMenu(const QPoint& position) {
    QMenu menu(this);
    QAction* agreement = menu.addAction(Translated(m_context.language, AgreementTexts::Command));
    agreement->setObjectName(QStringLiteral("AgreementCommand"));
    // Agreement needs exactly two chosen rows; transitions needs at least one.
    agreement->setEnabled(ChosenRows().size() == 2);
    QAction* transitions = menu.addAction(Translated(m_context.language, AnalysisTexts::TransitionsCommand));
    transitions->setObjectName(QStringLiteral("TransitionsCommand"));
    transitions->setEnabled(!ChosenRows().isEmpty());
    const QAction* picked = menu.exec(m_fileList->viewport()->mapToGlobal(position));
    // Read again: the watch may have refilled the list while the menu was open.
    const QList<int> chosen = ChosenRows();
    // A command whose condition no longer holds after the menu closes is dropped without a word.
    if (picked == agreement && chosen.size() == 2)
        Q_EMIT AgreementRequested(chosen[0], chosen[1]);
    else if (picked == transitions && !chosen.isEmpty())
        Q_EMIT TransitionsRequested(chosen);
}

bool FilesPage::eventFilter(QObject* watched, QEvent* event) {
    // Delete is consumed here, so the list never handles that key itself; every other event passes
    // on.
    if (watched == m_fileList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        RemoveSelected();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void FilesPage::ShowSelected() {
    const int row = m_fileList->currentRow();
    // No current row, or a row with no recording behind it, leaves the fields as they are.
    if (row < 0 || row >= m_session.recordings.size())
        return;
    const RecordingEntry& r = m_session.recordings[row];
    m_comments->setText(r.comments);
    m_fileName->setText(FileNameOf(r.path).toUpper());
    m_fileName->setToolTip(r.path);
    // Here the preview's enabled state stands for the checkbox; PreviewClicked keeps the two
    // together.
    if (m_preview->isEnabled())
        ShowPreviewInfo();
}

void FilesPage::ShowPreviewInfo() {
    const int row = m_fileList->currentRow();
    if (row < 0 || row >= m_session.recordings.size())
        return;
    QString text = PreviewInfo(m_session, row, m_context.language);
    // Carriage returns are removed, so CRLF line ends show as single line breaks.
    m_preview->setPlainText(text.remove(u'\r'));
}

void FilesPage::PreviewClicked(bool ticked) {
    m_preview->setEnabled(ticked);
    if (ticked)
        ShowPreviewInfo();
    else
        m_preview->clear();
    // Stored as 1 or 0, which ApplyPreviewSetting reads back.
    m_settings.filePreview = ticked ? 1 : 0;
    m_fileList->setFocus();
}

void FilesPage::ApplyPreviewSetting() {
    const bool ticked = m_settings.filePreview != 0;
    // Acts only when the box or the preview differ from the setting, so a second apply does
    // nothing. setChecked does not emit clicked, which is why PreviewClicked is called directly.
    if (m_previewCheck->isChecked() != ticked || m_preview->isEnabled() != ticked) {
        m_previewCheck->setChecked(ticked);
        PreviewClicked(ticked);
    }
}

void FilesPage::CheckFiles() {
    // Nothing may change the list under an open dialog or message box: the operation that opened it
    // may still be walking through the list.
    if (QApplication::activeModalWidget())
        return;
    // When the check reports a change, the list is rebuilt and the chosen file's fields are
    // emptied, since no row is current any more.
    if (CheckFileList(m_session)) {
        RefreshFileList();
        m_preview->clear();
        m_comments->clear();
        m_fileName->clear();
        m_fileName->setToolTip(QString());
    }
}
