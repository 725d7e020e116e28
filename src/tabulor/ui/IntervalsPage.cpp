/*
 * Builds the intervals page and keeps its two lists in step with the session and the settings
 * file. The interval list shows the session's intervals row for row. The saved-set list shows the
 * sets read from the settings file, and m_setSections holds each row's section so that a row maps
 * back to the file. FullTimeOn and FullTimeOff switch whole-recording mode and keep the check box,
 * the session, the settings value, the entry colours and the Add and Save buttons in agreement.
 * Pressing in the bound boxes or the lists, picking an interval or set, and splitting into bins
 * all switch that mode off first.
 */
#include "IntervalsPage.h"

#include "AnalysisTexts.h"
#include "IniFile.h"
#include "IntervalSets.h"
#include "Lang.h"
#include "ModelTexts.h"
#include "Paths.h"
#include "RecordingsSurvey.h"
#include "Skin.h"
#include "TabulorContext.h"
#include "TabulorLook.h"
#include "TabulorSession.h"
#include "TabulorSettings.h"
#include "TabulorTexts.h"
#include "TimeBins.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

using namespace TabulorLook;

namespace {

// A line edit with the given object name and a fixed geometry; the page places its controls by
// absolute coordinates, not by a layout.
QLineEdit* Box(QWidget* parent, const char* name, const QRect& geometry) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(geometry);
    return box;
}

// Uniform item sizes let the list skip measuring each row separately.
QListWidget* List(QWidget* parent, const char* name, const QRect& geometry) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QLatin1String(name));
    list->setGeometry(geometry);
    list->setUniformItemSizes(true);
    return list;
}

// A new IniFile for each use; the folder gets a trailing separator before the file name is
// appended.
IniFile SettingsFile(const TabulorContext& context) {
    return IniFile(WithTrailingSeparator(context.settingsFolder) + kTabulorSettingsFileName);
}

} // namespace

IntervalsPage::IntervalsPage(TabulorContext& context, TabulorSession& session, TabulorSettings& settings,
                             QWidget* parent)
    : QWidget(parent), m_context(context), m_session(session), m_settings(settings) {
    setObjectName(QStringLiteral("FrameIntervals"));
    const Skin& skin = context.skin;
    const QColor light = skin.SkinColor(LightText);

    SetTextColour(*Caption(QStringLiteral("От (>=)"), this, {8, 72, 96, 16}), light);
    m_begin = Box(this, "int_begin", {8, 90, 96, 24});
    SetTextColour(*Caption(QStringLiteral("До (<)"), this, {112, 72, 96, 16}), light);
    m_end = Box(this, "int_end", {112, 90, 96, 24});
    m_add = TextButton(QStringLiteral("Добавить"), skin, this, {216, 89, 108, 26});
    m_add->setObjectName(QStringLiteral("AddInt"));
    QLabel* forms = Caption(QStringLiteral("чч:мм:сс   мм:сс   сс.мс"), this, {8, 117, 316, 16});
    SetTextColour(*forms, skin.SkinColor(HelpText));
    SetTextColour(*Caption(QStringLiteral("Набор интервалов"), this, {8, 138, 316, 16}), light);
    m_intervals = List(this, "IntList", {8, 156, 316, 150});
    m_fullTime = new QCheckBox(QStringLiteral("Полное время записи (без деления на интервалы)"), this);
    m_fullTime->setObjectName(QStringLiteral("FullTimeCheck"));
    m_fullTime->setGeometry(8, 314, 330, 22);
    SetColours(*m_fullTime, skin.SkinColor(PagePanel), light);

    SetTextColour(*Caption(QStringLiteral("Имя набора интервалов"), this, {344, 72, 322, 16}), light);
    m_setName = Box(this, "ProfText", {344, 90, 190, 24});
    m_save = TextButton(QStringLiteral("Сохранить набор"), skin, this, {542, 89, 124, 26});
    m_save->setObjectName(QStringLiteral("SaveProfile"));
    SetTextColour(*Caption(QStringLiteral("Сохранённые наборы интервалов"), this, {344, 138, 322, 16}),
                  light);
    m_sets = List(this, "ProfList", {344, 156, 322, 150});
    SetTextColour(*Caption(QStringLiteral("Разбить на отрезки по"), this, {344, 318, 140, 16}), light);
    m_binWidth = Box(this, "BinWidth", {486, 314, 56, 24});
    SetTextColour(*Caption(QStringLiteral("с"), this, {546, 318, 12, 16}), light);
    m_split = TextButton(QStringLiteral("Разбить"), skin, this, {562, 313, 104, 26});
    m_split->setObjectName(QStringLiteral("SplitBins"));
    ColourEntryControls(ListBackground);

    connect(m_add, &QPushButton::clicked, this, &IntervalsPage::AddInterval);
    // Enter in the To box adds an interval only while Add is enabled, and FullTimeOn disables it,
    // so nothing is added in whole-recording mode.
    connect(m_end, &QLineEdit::returnPressed, this, [this] {
        if (m_add->isEnabled())
            AddInterval();
    });
    connect(m_intervals, &QListWidget::itemClicked, this, &IntervalsPage::IntervalClicked);
    connect(m_sets, &QListWidget::itemClicked, this, &IntervalsPage::SetClicked);
    // Connected to clicked, not toggled: clicked comes only from the user, so the setChecked calls
    // inside FullTimeOn and FullTimeOff do not run this handler again.
    connect(m_fullTime, &QCheckBox::clicked, this,
            [this](bool ticked) { ticked ? FullTimeOn() : FullTimeOff(); });
    connect(m_save, &QPushButton::clicked, this, &IntervalsPage::SaveSet);
    connect(m_split, &QPushButton::clicked, this, &IntervalsPage::SplitIntoBins);
    connect(m_binWidth, &QLineEdit::returnPressed, this, &IntervalsPage::SplitIntoBins);
    // Mouse presses on a list arrive at its viewport and keys at the list itself, so both are
    // filtered; for the bound boxes only their mouse presses are acted on.
    for (QWidget* w : {static_cast<QWidget*>(m_begin), static_cast<QWidget*>(m_end), m_intervals->viewport(),
                       m_sets->viewport(), static_cast<QWidget*>(m_intervals), static_cast<QWidget*>(m_sets)})
        w->installEventFilter(this);
}

// Sets one skin swatch as the background of the bound boxes, both lists, the set name box and the
// bin width box, with black text: ButtonFace in whole-recording mode, ListBackground otherwise.
void IntervalsPage::ColourEntryControls(int swatch) {
    const QColor background = m_context.skin.SkinColor(swatch);
    for (QWidget* w :
         {static_cast<QWidget*>(m_begin), static_cast<QWidget*>(m_end), static_cast<QWidget*>(m_intervals),
          static_cast<QWidget*>(m_sets), static_cast<QWidget*>(m_setName), static_cast<QWidget*>(m_binWidth)})
        SetColours(*w, background, Qt::black);
}

// The box is ticked only if it is not already, the session and settings take the mode (fullTime
// 1), and the shown interval list is emptied. Add and Save are disabled so that no interval or set
// can be entered until the mode is switched off.
void IntervalsPage::FullTimeOn() {
    if (!m_fullTime->isChecked())
        m_fullTime->setChecked(true);
    m_session.intervals.FullTimeOn();
    m_settings.fullTime = 1;
    m_intervals->clear();
    ColourEntryControls(ButtonFace);
    m_add->setEnabled(false);
    m_save->setEnabled(false);
}

// The reverse of FullTimeOn, with fullTime 0; it does not refill the interval list.
void IntervalsPage::FullTimeOff() {
    if (m_fullTime->isChecked())
        m_fullTime->setChecked(false);
    m_session.intervals.FullTimeOff();
    m_settings.fullTime = 0;
    ColourEntryControls(ListBackground);
    m_add->setEnabled(true);
    m_save->setEnabled(true);
}

// Acts only when the settings disagree with the session's mode or with the check box. For example,
// fullTime 1 with an unticked box calls FullTimeOn; when all three agree, nothing is changed.
void IntervalsPage::ApplyFullTimeSetting() {
    const bool ticked = m_settings.fullTime != 0;
    if (ticked != m_session.intervals.wholeRecording() || ticked != m_fullTime->isChecked())
        ticked ? FullTimeOn() : FullTimeOff();
}

void IntervalsPage::AddInterval() {
    // The session checks and stores the bounds; the boxes get back the texts it returns, whether
    // the interval was added or refused.
    const AddIntervalResult result = m_session.intervals.AddInterval(m_begin->text(), m_end->text());
    m_begin->setText(result.beginText);
    m_end->setText(result.endText);
    if (!result.added) {
        QMessageBox::warning(window(), Translated(m_context.language, TabulorTexts::IntervalsCaption),
                             TranslatedModelText(m_context.language, result.refusal));
        return;
    }
    // On success the new row is labelled from the session's last interval, which keeps row i of
    // the list matching interval i.
    m_intervals->addItem(m_session.intervals.intervals().last().label);
}

void IntervalsPage::ShowIntervals() {
    m_intervals->clear();
    for (const Interval& interval : m_session.intervals.intervals())
        m_intervals->addItem(interval.label);
}

// Leaves whole-recording mode even when no row is current, then copies the clicked label's bounds
// into the boxes.
void IntervalsPage::IntervalClicked() {
    FullTimeOff();
    const QListWidgetItem* item = m_intervals->currentItem();
    if (!item)
        return;
    // The label is read as space-separated words, with the bounds as the first and third: "a - b"
    // gives From "a" and To "b". Missing words give empty text.
    const QStringList words = item->text().split(u' ');
    m_begin->setText(words.value(0));
    m_end->setText(words.value(2));
}

// Makes current the row that moved into the removed one's place, or the new last row. Removing row
// 2 of 3 leaves 2 rows and selects row 1; an empty list gets no current row.
void IntervalsPage::SelectAfterRemoval(QListWidget* list, int removedRow) {
    if (list->count() == 0) {
        list->setCurrentRow(-1);
        return;
    }
    list->setCurrentRow(qMin(removedRow, list->count() - 1));
}

void IntervalsPage::RemoveInterval() {
    const int row = m_intervals->currentRow();
    // Only a current row that is also selected is removed. The session and the list lose the same
    // row, so they stay aligned.
    if (row < 0 || !m_intervals->currentItem()->isSelected())
        return;
    m_session.intervals.removeAt(row);
    delete m_intervals->takeItem(row);
    SelectAfterRemoval(m_intervals, row);
}

void IntervalsPage::ListIntervalSets() {
    m_sets->clear();
    // The section list is rebuilt index for index with the rows, since SetClicked and RemoveSet
    // find a set's section by its row.
    m_setSections.clear();
    const IniFile file = SettingsFile(m_context);
    // The leading :: calls the free function that reads the file, not this member of the same
    // name.
    for (const IntervalSetName& set : ::ListIntervalSets(file)) {
        m_sets->addItem(set.name);
        m_setSections.append(set.section);
    }
}

void IntervalsPage::SetClicked() {
    FullTimeOff();
    const int row = m_sets->currentRow();
    // A row with no matching section is ignored.
    if (row < 0 || row >= m_setSections.size())
        return;
    IniFile file = SettingsFile(m_context);
    // The loaded set replaces the session's intervals entirely, and the name and bound boxes are
    // emptied so that no earlier text stays in them.
    m_session.intervals.clear();
    for (const Interval& interval : LoadIntervalSet(file, m_setSections[row]))
        m_session.intervals.append(interval);
    ShowIntervals();
    m_setName->clear();
    m_begin->clear();
    m_end->clear();
}

void IntervalsPage::RemoveSet() {
    const int row = m_sets->currentRow();
    if (row < 0 || row >= m_setSections.size() || !m_sets->currentItem()->isSelected())
        return;
    IniFile file = SettingsFile(m_context);
    // The set is deleted from the file first, then its section and its row, keeping the two lists
    // aligned.
    DeleteIntervalSet(file, m_setSections[row]);
    m_setSections.removeAt(row);
    delete m_sets->takeItem(row);
    SelectAfterRemoval(m_sets, row);
}

void IntervalsPage::SaveSet() {
    IniFile file = SettingsFile(m_context);
    // Saves the session's current intervals under the typed name; a refusal comes back as a model
    // text to translate.
    const SaveSetOutcome outcome =
        SaveNamedIntervalSet(file, m_setName->text(), m_session.intervals.intervals());
    if (!outcome.saved) {
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tabulor"),
                        TranslatedModelText(m_context.language, outcome.refusal), QMessageBox::Ok, window());
        box.exec();
        // After a refusal no saved set stays selected, and the name box gets the focus for another
        // name.
        m_sets->clearSelection();
        m_sets->setCurrentRow(-1);
        m_setName->setFocus();
        return;
    }
    // On success the set list is read back from the file, so the new set and its section appear in
    // the file's order.
    ListIntervalSets();
}

void IntervalsPage::SplitIntoBins() {
    // Each refusal shows a warning and returns the focus to the width box; the session is left
    // unchanged.
    const auto refuse = [this](const QString& text) {
        QMessageBox::warning(window(), Translated(m_context.language, TabulorTexts::IntervalsCaption), text);
        m_binWidth->setFocus();
    };
    // A width that cannot be read is refused before anything else is looked at.
    const std::optional<qint64> width = BinWidthOf(m_binWidth->text());
    if (!width)
        return refuse(Translated(m_context.language, AnalysisTexts::BadBinWidth));
    BinsOutcome outcome;
    if (m_session.intervals.intervals().isEmpty()) {
        // Whole recordings: every recording gets the same bins, up to the end of the longest.
        const qint64 longest = SurveyFiles(FilesOf(m_session.recordings)).longest;
        // A longest length of 0 gives nothing to bin against and is refused.
        if (longest == 0)
            return refuse(Translated(m_context.language, AnalysisTexts::NoLengthToBin));
        outcome = BinsUpTo(longest, *width);
    } else {
        // When intervals are present, those intervals are split by the width; :: names the free
        // function, not this member.
        outcome = ::SplitIntoBins(m_session.intervals.intervals(), *width);
    }
    if (!outcome.refusal.isEmpty())
        return refuse(TranslatedModelText(m_context.language, outcome.refusal));
    // The bins replace the session's intervals only when nothing was refused. Whole-recording mode
    // is left first, so the check box, buttons and colours match an interval list again.
    FullTimeOff();
    m_session.intervals.clear();
    for (const Interval& bin : outcome.bins)
        m_session.intervals.append(bin);
    ShowIntervals();
}

bool IntervalsPage::eventFilter(QObject* watched, QEvent* event) {
    // Mouse presses count only on the bound boxes and the lists' viewports. Each one leaves
    // whole-recording mode and is still passed on.
    const bool inEntry = watched == m_begin || watched == m_end || watched == m_intervals->viewport() ||
                         watched == m_sets->viewport();
    if (inEntry && event->type() == QEvent::MouseButtonPress)
        FullTimeOff();
    if (event->type() == QEvent::KeyPress) {
        const bool isDelete = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete;
        // Delete on the interval list removes the current interval and is consumed.
        if (watched == m_intervals && isDelete) {
            RemoveInterval();
            return true;
        }
        // The saved sets do not move their selection by keyboard: every key ends here, but the ones
        // that move the focus on.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == m_sets && key != Qt::Key_Tab && key != Qt::Key_Backtab) {
            if (isDelete)
                RemoveSet();
            return true;
        }
    }
    // Every other event goes on to the default handling.
    return QWidget::eventFilter(watched, event);
}
