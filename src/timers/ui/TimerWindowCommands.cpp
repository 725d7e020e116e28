// The toolbar of the timer window and what its buttons and function keys do: profiles, export with its
// notice, clearing and ending the timers, the options, the help panel and the cell size.

#include "TimerWindow.h"

#include "Clipboard.h"
#include "ClipboardNotice.h"
#include "DialogServices.h"
#include "DialogsOnTop.h"
#include "ImageButton.h"
#include "Lang.h"
#include "QuestionBox.h"
#include "SettingsStore.h"
#include "Skin.h"
#include "TimerExport.h"
#include "TimerGrid.h"
#include "TimerHelp.h"
#include "TimerOptionsDialog.h"
#include "TimerProfile.h"
#include "TimerTable.h"
#include "TimerTexts.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

// column is the button's image column in the skin, tag gives both its tag property and its object
// name, and tip gives its tooltip.
struct ToolButton {
    int column;
    const char* tag;
    const char* tip;
};

const QString kProfileFilter = QStringLiteral("Настройки Horaplex (*.tmr);;Все файлы (*)");

} // namespace

void TimerWindow::BuildToolbar() {
    m_toolbar = new QWidget(this);
    m_toolbar->setMouseTracking(true);
    // The order here fixes the m_buttons indexes used by the connects below and by the positions
    // in LayoutWindow. Reordering one without the others sends clicks to the wrong commands.
    static const ToolButton kButtons[] = {
        {0, "LoadOptions", "Загрузить настройки таймеров (F3)"},
        {8, "SaveOptions", "Сохранить настройки таймеров (F2)"},
        {21, "ExportTable", "Скопировать показания всех таймеров (в секундах) в буфер обмена"},
        {7, "ClearTimers", "Удалить показания всех таймеров (Alt-Del)"},
        {15, "PlanOptions", "Настройки (F6)"},
        {17, "ShowHelpWindow", "Подсказка (F1)"},
        {18, "MinimizeHoraplex", "Свернуть окно Horaplex (Esc/F9) "},
        {9, "CloseHoraplex", "Закрыть Horaplex"},
    };
    for (const ToolButton& b : kButtons) {
        auto* button = new ImageButton(m_ports.skin, b.column, m_toolbar);
        button->setProperty("tag", QString::fromLatin1(b.tag));
        button->setToolTip(QString::fromUtf8(b.tip));
        button->setObjectName(QString::fromLatin1(b.tag));
        button->DrawState(0);
        m_buttons.push_back(button);
    }
    connect(m_buttons[0], &ImageButton::released, this, &TimerWindow::LoadProfile);
    connect(m_buttons[1], &ImageButton::released, this, &TimerWindow::SaveProfile);
    connect(m_buttons[2], &ImageButton::released, this, &TimerWindow::ExportTable);
    connect(m_buttons[3], &ImageButton::released, this, &TimerWindow::ClearAll);
    connect(m_buttons[4], &ImageButton::released, this, &TimerWindow::ShowOptions);
    connect(m_buttons[5], &ImageButton::released, this, [this] { SetHelpShown(!m_help->isVisible()); });
    // The minimise button closes the window, and the timers run on. Only the close button after it
    // ends the table.
    connect(m_buttons[6], &ImageButton::released, this, &TimerWindow::close);
    connect(m_buttons[7], &ImageButton::released, this, &TimerWindow::EndTimerTable);
}

// The notice after an export: what happened in large letters, and how to use the table.
void TimerWindow::BuildNotice() {
    QFont titleFont = font();
    titleFont.setPointSize(14);
    titleFont.setBold(true);
    m_msgClip =
        new ClipboardNotice({m_ports.skin.SkinColor(1), Qt::white, Qt::white, titleFont, font()}, this);
    // Each text is translated with the notice's own text as the built-in value.
    m_msgClip->title().setText(tr("0309", m_msgClip->title().text()));
    m_msgClip->description().setText(tr("0310_ClipLongDescription", m_msgClip->description().text()));
    // 6495 x 1935 twips, as tall as the texts need at that width: the title wraps rather than being cut.
    constexpr int kNoticeWidth = 433;
    m_msgClip->title().setWordWrap(true);
    // The height is 129 pixels, or what the wrapped texts need at 433 pixels, whichever is larger.
    m_msgClip->setFixedSize(kNoticeWidth, std::max(129, m_msgClip->heightForWidth(kNoticeWidth)));
    // Dismissing the notice returns the focus to the grid.
    connect(m_msgClip, &ClipboardNotice::Dismissed, m_surface, qOverload<>(&QWidget::setFocus));
}

void TimerWindow::LoadProfile() {
    QString path;
    RunDialog([&] {
        path = QFileDialog::getOpenFileName(this, QStringLiteral("Загрузить настройки Horaplex"),
                                            m_settings.TimerPath, kProfileFilter);
    });
    // An empty path means the dialog was cancelled, so nothing changes.
    if (path.isEmpty())
        return;
    ::LoadProfile(m_ports.table, path);
    m_settings.ProfileFileName = path;
    setWindowTitle(ProfileCaption(path));
    // The interval box, the grid and the cursor all take the values from the loaded profile.
    m_interval->setText(m_ports.table.settings.IntervalText);
    m_interval->setEnabled(m_ports.table.settings.NextAnimalTimer == 1);
    m_ports.grid.RedrawTable();
    MoveSelection(m_ports.table.settings.CurCol, m_ports.table.settings.CurRow);
    m_surface->setFocus();
}

void TimerWindow::SaveProfile() {
    // The name offered is the current profile's base name, without its extension, in the timer
    // folder. The dialog does not ask before overwriting.
    const QString proposed =
        QDir(m_settings.TimerPath).filePath(QFileInfo(m_settings.ProfileFileName).completeBaseName());
    QString path;
    RunDialog([&] {
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить настройки Horaplex"), proposed,
                                            kProfileFilter, nullptr, QFileDialog::DontConfirmOverwrite);
    });
    if (path.isEmpty())
        return;
    QString error;
    // The window's name and title change only after a successful write.
    if (::SaveProfile(m_ports.table, path, &error)) {
        m_settings.ProfileFileName = path;
        setWindowTitle(ProfileCaption(path));
    } else {
        ReportProfileNotSaved(path, error);
    }
    m_surface->setFocus();
}

// A profile that is not written would come back at the next opening without the user's edits.
void TimerWindow::ReportProfileNotSaved(const QString& path, const QString& error) {
    RunDialog([&] {
        // The space goes between text and path here: a language file keeps no trailing blank.
        MessageBoxNotifier(m_ports.skin, [this] { return this; })
            .ShowError(m_ports.language.Translate(TimerTexts::ProfileNotSaved) + u' ' + path + u'\n' + error,
                       QStringLiteral("Horaplex"));
    });
}

void TimerWindow::ExportTable() {
    ExportTimers(m_ports.table, m_ports.clipboard,
                 [this](const QString& k, const QString& t) { return m_ports.language.Translate(k, t); });
    // Centred in the window: at 800 x 600 with a 433 x 129 notice, it goes to (183, 235).
    m_msgClip->move((width() - m_msgClip->width()) / 2, (height() - m_msgClip->height()) / 2);
    m_msgClip->ShowNotice();
}

void TimerWindow::ClearAll() {
    TimerTable& t = m_ports.table;
    // The question is asked only when there are timers. Any answer but Yes keeps them. The
    // selection returns to cell 1, 1 in either case.
    if (t.HasTimers()) {
        const QString question = m_ports.language.Translate(TimerTexts::ClearAllTimers);
        QuestionBox::Answer answer = QuestionBox::No;
        RunDialog([&] { answer = m_ports.questions.AskQuestion(question, QuestionBox::No); });
        if (answer != QuestionBox::Yes)
            return;
        t.ClearAllTimers();
        m_ports.grid.DrawGrid();
    }
    MoveSelection(1, 1);
    m_surface->setFocus();
}

void TimerWindow::EndTimerTable() {
    bool confirmed = false;
    // The table asks for confirmation itself. The cursor is reset before close() so FinishClose
    // saves 1, 1.
    RunDialog([&] { confirmed = m_ports.table.ConfirmCloseTimerTable(); });
    if (!confirmed)
        return;
    m_ports.table.EndTimerTable();
    m_ports.table.settings.CurRow = 1;
    m_ports.table.settings.CurCol = 1;
    close();
}

void TimerWindow::ShowOptions() {
    TimerOptionsDialog options(m_ports.table.settings, m_ports.sound, m_ports.language, m_ports.skin,
                               m_ports.store.folders.programFolder, m_ports.dialogsOnTop.on(), this);
    RunDialog([&] { options.exec(); });
    // Afterwards the interval box and the grid show whatever the dialog changed.
    m_interval->setEnabled(m_ports.table.settings.NextAnimalTimer == 1);
    m_ports.grid.RedrawTable();
    m_surface->setFocus();
    m_surface->update();
}

void TimerWindow::SetHelpShown(bool shown) {
    m_help->setVisible(shown);
    // Showing or hiding the help panel changes the grid area's height, so the whole window is laid
    // out again.
    LayoutWindow();
    m_surface->setFocus();
}

void TimerWindow::SwitchCellSize() {
    TimerGrid& g = m_ports.grid;
    // Scale only toggles between 0 and 1.
    g.Scale = g.Scale == 1 ? 0 : 1;
    m_sizeButton->SetColumn(25 + g.Scale);
    // What is typed into an open editor is kept, as when the editor loses the focus.
    for (int k = 1; k <= 3; ++k)
        if (m_editors[k - 1]->isVisible())
            CommitEditor(k);
    g.SetTableSize();
    LayoutWindow();
    // Large cells show fewer of them: a selection that no longer fits comes to the middle of the view.
    const TimerSettings& s = m_ports.table.settings;
    if (g.Scale == 0) {
        if (s.CurRow >= g.FirstRow + g.VisibleRows || s.CurRow < g.FirstRow)
            g.FirstRow = std::max(0, s.CurRow - g.VisibleRows / 2);
        if (s.CurCol >= g.FirstCol + g.VisibleCols || s.CurCol < g.FirstCol)
            g.FirstCol = std::max(0, s.CurCol - (g.VisibleCols / 2 + 1));
        TimerTable& t = m_ports.table;
        // The table grows until the recentred view is full of existing cells.
        const int missingRows = std::max(0, g.FirstRow + g.VisibleRows - t.Numrows);
        const int missingCols = std::max(0, g.FirstCol + g.VisibleCols - t.Numcols);
        if (missingRows > 0 || missingCols > 0)
            t.GrowTable(missingRows, missingCols);
        UpdateScrollBars();
        g.RedrawTable();
    }
    // A final pass that scrolls, if needed, to keep the selection in view.
    MoveSelection(s.CurCol, s.CurRow);
    m_surface->setFocus();
}
