/*
 * Runs the modal chooser that picks a command-list file before a recording. The constructor builds
 * and translates the controls, points commands.listPath at the last list used, fills the list and
 * starts a 50 ms timer that polls for F4. Each selection change rewrites commands.listPath and the
 * caption, and accept loads that path into the CommandList. F4 or the keys button stops the timer,
 * runs the editor callback, refills the list and restarts the timer while the dialog is still
 * open. Both accept and reject end in done, which stops the timer, saves the position and clears
 * the on-top flag.
 */
#include "CommandListChooser.h"

#include "BoxWindow.h"
#include "Command.h"
#include "CommandFileList.h"
#include "CommandListFiles.h"
#include "CommandListFormat.h"
#include "DialogPlacement.h"
#include "DialogsOnTop.h"
#include "ImageButton.h"
#include "KeyboardHelpers.h"
#include "KeyboardState.h"
#include "Lang.h"
#include "Paths.h"
#include "SettingsStore.h"
#include "Skin.h"
#include "WindowIcon.h"
#include "WindowLanguage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Key code the timer's F4 watch hands to KeyWasPressed.
constexpr int kF4 = 115;
constexpr int kEditKeysColumn = 6;

// Makes a word-wrapped label; a null tag leaves it untagged, as for the caption and the F4 hint,
// whose texts are set in code.
QLabel* Label(const char* tag, const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    if (tag)
        SetTag(*l, QString::fromLatin1(tag));
    l->setWordWrap(true);
    return l;
}

// True for the six navigation keys pressed bare or from the keypad; any other modifier keeps them
// with the buttons, so Ctrl+Down returns false.
bool MovesThroughList(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return key.modifiers() == Qt::NoModifier || key.modifiers() == Qt::KeypadModifier;
    default:
        return false;
    }
}

// Caption shown while no row is selected, looked up under key c_1006 with the text given as
// fallback.
QString NoSelectionText(LanguageFile& language) {
    return language.Translate(QStringLiteral("c_1006"), QStringLiteral("Список команд не выбран"));
}

} // namespace

// Order matters: controls exist before they are translated, and the size is fixed only after
// translation, so the translated texts decide it.
CommandListChooser::CommandListChooser(CommandListChooserPorts ports, QWidget* parent)
    : QDialog(parent), m_ports(ports) {
    setObjectName(QStringLiteral("ChoosePreset"));
    // No tag: the caption is never translated.
    setWindowTitle(QStringLiteral("Kestrelog"));
    setWindowFlags(Qt::Dialog | Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setModal(true);
    setFont(BoxFont(9, false));
    setMouseTracking(true);
    BuildControls();
    ApplyCharset(*this, ports.language);
    TranslateWindow(*this, ports.language);
    SetWindowIcon(*this, QStringLiteral("AAA"), false);

    adjustSize();
    setFixedSize(size());
    Settings& settings = ports.store.settings;
    PlaceWindow(*this, settings.PresetsWindowLeft, settings.PresetsWindowTop);
    // Paired with Set(false) in done, which every close passes through.
    ports.dialogsOnTop.Set(true);

    // Selected, run by FillList, overwrites this whenever a row ends up selected.
    m_presetName->setText(NoSelectionText(ports.language));
    // The last list used is the one offered.
    if (!settings.LastKeyPreset.isEmpty())
        ports.commands.listPath = TrimmedRight(settings.LastKeyPreset) + CommandListFormat::kExtension;
    // Runs after listPath is set, since FillCommandFileList hands the CommandList to
    // ListCommandFiles, which returns the row to select.
    FillList();
    // Forgets presses made before the dialog opened, so an earlier F4 does not open the editor on
    // the first timer tick.
    ClearPendingKeys(ports.keyboard);

    // F4 is polled from KeyboardState rather than taken from key events; the timer is stopped
    // while the editor runs and in done.
    connect(&m_timer, &QTimer::timeout, this, &CommandListChooser::WatchF4);
    m_timer.start(50);
}

// Creates the controls with their untranslated texts and tags, colours them from the skin, lays
// them out, then wires the signals.
void CommandListChooser::BuildControls() {
    const Skin& skin = m_ports.skin;
    auto* heading = Label("1002", QStringLiteral("Выберите список команд"), this);
    heading->setAlignment(Qt::AlignCenter);
    QFont headingFont = BoxFont(12, true);
    heading->setFont(headingFont);
    m_presetName = Label(nullptr, QString(), this);
    m_presetName->setAlignment(Qt::AlignCenter);
    m_presetName->setAutoFillBackground(true);
    m_presetName->setMinimumHeight(26);
    m_presetList = new QListWidget(this);
    m_presetList->setMinimumSize(380, 150);
    // Enter always confirms and Esc always leaves: the focus stays on the buttons, Tab goes between
    // them, and the list is picked from with the mouse and the arrow keys the buttons pass on.
    m_presetList->setFocusPolicy(Qt::NoFocus);
    m_editKeys = new ImageButton(skin, kEditKeysColumn, this);
    m_editKeys->setToolTip(QStringLiteral("Настройка управляющих клавиш (F4)"));
    SetTag(*m_editKeys, QStringLiteral("cmdKeys"));
    m_editKeys->DrawState(0);
    auto* editText = Label(
        "1003",
        QStringLiteral("Создать новый список, отредактировать имеющийся или загрузить из внешнего файла"),
        this);
    auto* f4 = Label(nullptr, QStringLiteral("F4"), this);
    auto* enterHint = Label("1004", QStringLiteral("Enter  Загрузка выбранного списка команд"), this);
    auto* escHint = Label("1005", QStringLiteral("Esc     Отмена"), this);
    for (QLabel* hint : {enterHint, escHint})
        hint->setWordWrap(false);
    m_cancel = new QPushButton(QStringLiteral("Выход"), this);
    SetTag(*m_cancel, QStringLiteral("1008"));
    m_ok = new QPushButton(QStringLiteral("Ok"), this);
    SetTag(*m_ok, QStringLiteral("0001_Ok"));
    // With Cancel not auto-default, Enter presses Ok even while Cancel has the focus.
    m_ok->setDefault(true);
    m_cancel->setAutoDefault(false);
    auto* help =
        Label(nullptr,
              m_ports.language.Translate(
                  QStringLiteral("c_HelpMsg01"),
                  QStringLiteral("Список команд представляет собой заранее описанный набор клавиш, при "
                                 "нажатии на которые в результаты измерений заносятся показания "
                                 "таймера. Каждый список команд хранится в отдельном файле с "
                                 "расширением .key.")),
              this);

    setAutoFillBackground(true);
    SetColour(*this, QPalette::Window, skin.SkinColor(1));
    SetColour(*this, QPalette::WindowText, skin.SkinColor(9));
    SetColour(*heading, QPalette::WindowText, skin.SkinColor(13));
    SetColour(*m_presetName, QPalette::Window, skin.SkinColor(2));
    SetColour(*m_presetName, QPalette::WindowText, Qt::black);
    for (QWidget* w :
         {static_cast<QWidget*>(m_presetList), static_cast<QWidget*>(m_ok), static_cast<QWidget*>(m_cancel)})
        SetFieldColour(*w, skin.SkinColor(2));

    auto* editRow = new QHBoxLayout;
    editRow->addWidget(m_editKeys);
    editRow->addWidget(editText, 1);
    editRow->addWidget(f4);
    auto* bottom = new QGridLayout;
    bottom->addWidget(enterHint, 0, 0);
    bottom->addWidget(escHint, 1, 0);
    bottom->addWidget(m_cancel, 0, 1, 2, 1);
    bottom->addWidget(m_ok, 0, 2, 2, 1);
    bottom->setColumnStretch(0, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->addWidget(heading);
    layout->addWidget(m_presetName);
    layout->addWidget(m_presetList, 1);
    layout->addLayout(editRow);
    layout->addWidget(help);
    layout->addLayout(bottom);

    // Both buttons pass navigation keys on to the list through eventFilter.
    m_ok->installEventFilter(this);
    m_cancel->installEventFilter(this);
    // The selection, not the current row: a click makes the row current before it selects it.
    connect(m_presetList, &QListWidget::itemSelectionChanged, this, &CommandListChooser::Selected);
    // A double click confirms the clicked row, which the click has already selected.
    connect(m_presetList, &QListWidget::itemDoubleClicked, this, &CommandListChooser::accept);
    connect(m_editKeys, &ImageButton::released, this, &CommandListChooser::EditKeys);
    connect(m_ok, &QPushButton::clicked, this, &CommandListChooser::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CommandListChooser::reject);
}

// Selected is called by hand because FillCommandFileList blocks the list's signals, so the new
// selection raises no itemSelectionChanged.
void CommandListChooser::FillList() {
    FillCommandFileList(*m_presetList, m_ports.commands, m_ports.store);
    Selected();
}

// First selected item, or null when the list is empty or nothing is selected.
const QListWidgetItem* CommandListChooser::SelectedEntry() const {
    const QList<QListWidgetItem*> chosen = m_presetList->selectedItems();
    return chosen.isEmpty() ? nullptr : chosen.first();
}

void CommandListChooser::Selected() {
    const QListWidgetItem* item = SelectedEntry();
    if (!item) {
        m_presetName->setText(NoSelectionText(m_ports.language));
        return;
    }
    // Only the text before the first TAB names the file: "abc\txyz" gives "abc", and text without
    // a TAB is taken whole.
    const QString name = item->text().section(u'\t', 0, 0);
    // The selection alone rewrites listPath, before anything is loaded and even if the chooser is
    // then cancelled.
    m_ports.commands.listPath =
        FileWithExtension(m_ports.store.settings.KeyPath, name, CommandListFormat::kExtension);
    // The caption shows the whole entry, including what follows the TAB.
    m_presetName->setText(item->text());
}

// With a row selected, loads the file Selected put in listPath and stores its name without folder
// or extension in LastKeyPreset, which the constructor turns back into a path next time. With none
// selected but commands already in use, it closes as Chosen and keeps the current list.
void CommandListChooser::accept() {
    if (SelectedEntry()) {
        Settings& settings = m_ports.store.settings;
        LoadCommandList(m_ports.commands, m_ports.commands.listPath, settings);
        settings.LastKeyPreset = FileNameOf(WithoutExtension(m_ports.commands.listPath));
    } else if (m_ports.commands.userCount == 0) {
        // Nothing chosen and no list in use: a count would record no command at all. The caption already
        // says that no list is chosen; the chooser waits for one (or for Esc).
        return;
    }
    done(Chosen);
}

void CommandListChooser::reject() {
    done(Cancelled);
}

// The timer is stopped here so that no F4 poll runs after the dialog has closed.
void CommandListChooser::done(int result) {
    m_timer.stop();
    StorePosition(*this, m_ports.store.settings.PresetsWindowLeft, m_ports.store.settings.PresetsWindowTop);
    m_ports.dialogsOnTop.Set(false);
    QDialog::done(result);
}

void CommandListChooser::WatchF4() {
    if (KeyWasPressed(m_ports.keyboard, m_ports.pump, kF4))
        EditKeys();
}

// The timer is stopped first so that no poll reaches EditKeys again while the editor's modal loop
// runs inside this call.
void CommandListChooser::EditKeys() {
    m_timer.stop();
    m_ports.editCommandList(this);
    // The editor may have saved or changed list files, so the list is read again and the selection
    // and listPath follow it.
    FillList();
    // The F4 that opened the editor, or one pressed in it, must not open it again.
    ClearPendingKeys(m_ports.keyboard);
    // A result of 0 and visibility mean the chooser is still open; otherwise done has already run
    // and the timer must stay stopped.
    if (result() == 0 && isVisible())
        m_timer.start(50);
}

// The list itself takes no focus, so keys meant for it arrive at whichever button holds the focus.
bool CommandListChooser::eventFilter(QObject* watched, QEvent* event) {
    // The focus stays on the buttons, which would take the arrow keys to move the focus; the keys that
    // move through a list pick the list's entries instead.
    if ((watched == m_ok || watched == m_cancel) && event->type() == QEvent::KeyPress &&
        MovesThroughList(static_cast<const QKeyEvent&>(*event))) {
        // The list moves its current row as if it had the key, and returning true keeps the button
        // from moving the focus.
        QCoreApplication::sendEvent(m_presetList, event);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Puts the focus on Ok each time the dialog shows, so Enter and the navigation keys reach the
// filtered buttons.
void CommandListChooser::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_ok->setFocus();
}

// With mouse tracking on, each move over the dialog's own area redraws the keys button in state 0.
void CommandListChooser::mouseMoveEvent(QMouseEvent* event) {
    m_editKeys->DrawState(0);
    QDialog::mouseMoveEvent(event);
}
