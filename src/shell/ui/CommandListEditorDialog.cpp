/*
 * Runs the modal command-list editor: the left half shows the CommandList being edited, and the
 * right half shows the fields of one command and the ready-made list files. Edits go from the
 * controls into a CommandListEditor built over the same ports, and after each change the dialog
 * rereads that state through ShowFields, ShowTitle and RefreshCommandList. m_filling is set while
 * those methods fill the controls, so the change signals they raise are not sent back to the
 * editor. Ok calls the editor's Accept and Cancel calls its Cancel; done then saves the window
 * position, forgets pending keys and clears the on-top flag.
 */
#include "CommandListEditorDialog.h"

#include "BoxWindow.h"
#include "Command.h"
#include "CommandFileList.h"
#include "CommandListFiles.h"
#include "DialogPlacement.h"
#include "DialogsOnTop.h"
#include "KeyNames.h"
#include "KeyboardHelpers.h"
#include "KeyboardState.h"
#include "Lang.h"
#include "Paths.h"
#include "SettingsStore.h"
#include "Skin.h"
#include "WindowIcon.h"
#include "WindowLanguage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QLabel* Label(const char* tag, const char* text, QWidget* parent) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    SetTag(*l, QString::fromLatin1(tag));
    return l;
}

// Only Ok stays a default button, so Enter never presses the button that happens to have the
// focus.
QPushButton* Button(const char* tag, const char* text, QWidget* parent) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    SetTag(*b, QString::fromLatin1(tag));
    b->setAutoDefault(false);
    return b;
}

QCheckBox* CheckBox(const char* tag, const char* text, QWidget* parent) {
    auto* c = new QCheckBox(QString::fromUtf8(text), parent);
    SetTag(*c, QString::fromLatin1(tag));
    return c;
}

// The name of a ready-made list entry: the text before its first TAB.
QString EntryName(const QString& entry) {
    // For example "abc\tdef" gives "abc", and an entry without a TAB is returned whole.
    return entry.section(u'\t', 0, 0);
}

} // namespace

// The lambda's capture binds to the LanguageFile that ports.language refers to, not to the ports
// parameter, which ends when the constructor returns.
CommandListEditorDialog::CommandListEditorDialog(CommandListEditorDialogPorts ports, QWidget* parent)
    : QDialog(parent), m_ports(ports),
      m_editor({ports.commands, ports.store, ports.files, ports.notifier, ports.questions,
                [&language = ports.language](const QString& key, const QString& text) {
                    return language.Translate(key, text);
                }}) {
    setObjectName(QStringLiteral("Keys"));
    setWindowTitle(QStringLiteral("Настройка клавиатуры - Kestrelog"));
    SetTag(*this, QStringLiteral("1400"));
    setWindowFlags(Qt::Dialog | Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setModal(true);
    setFont(BoxFont(9, false));
    BuildControls();
    ApplyColours();
    ConnectControls();
    ApplyCharset(*this, ports.language);
    TranslateWindow(*this, ports.language);
    SetWindowIcon(*this, QStringLiteral("AAA"), false);

    // The current list's entry, when the folder has its file, brings the list back as the file holds it.
    const int selected = FillPresetList();
    // When no row is selected the editor is opened with an empty name.
    m_editor.Open(selected >= 0 ? EntryName(m_presetList->item(selected)->text()) : QString());
    RefreshCommandList();
    ShowTitle();

    // Size is fixed only after translation, so the translated texts decide it.
    adjustSize();
    setFixedSize(size());
    PlaceWindow(*this, ports.store.settings.KeysWindowLeft, ports.store.settings.KeysWindowTop);
    ports.dialogsOnTop.Set(true);
}

void CommandListEditorDialog::BuildControls() {
    auto* heading1 = Label("1401", "Текущий список команд", this);
    heading1->setObjectName(QStringLiteral("heading"));
    auto* titleCaption = Label("1403", "Название", this);
    titleCaption->setObjectName(QStringLiteral("caption"));
    m_presetTitle = new QLineEdit(QStringLiteral("Новый список"), this);
    m_commandList = new QTreeWidget(this);
    m_commandList->setColumnCount(3);
    m_commandList->setHeaderHidden(true);
    m_commandList->setRootIsDecorated(false);
    m_commandList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_commandList->setColumnWidth(0, 60);
    m_commandList->setColumnWidth(1, 75);
    m_commandList->setMinimumSize(400, 260);
    m_saveList = Button("1412", "Сохранить список", this);
    m_clearList = Button("1411", "Новый список", this);
    m_loadList = Button("1414", "Загрузить из файла", this);

    auto* heading2 = Label("1402", "Новая команда", this);
    heading2->setObjectName(QStringLiteral("heading"));
    auto* nameCaption = Label("1404", "Короткая метка", this);
    m_commandName = new QLineEdit(this);
    // Caps the short label at seven characters.
    m_commandName->setMaxLength(7);
    auto* keyCaption = Label("1405", "Клавиша", this);
    m_commandKey = new QLineEdit(this);
    // Typing never reaches this field: eventFilter consumes the keys and CaptureKey writes the
    // key's name.
    m_commandKey->setReadOnly(true);
    auto* commentCaption = Label("1406", "Описание (не обязательно)", this);
    m_commandComment = new QLineEdit(this);
    m_duration = CheckBox("1407", "Измерять длительность нажатия на клавишу", this);
    m_toggle = CheckBox("1408", "Измерять интервал между нажатиями (Toggle)", this);
    m_stopOther = CheckBox("1409", "Завершать все другие интервалы", this);
    // Shown only while the Toggle box is ticked.
    m_stopOther->hide();
    m_add = Button("1410", "Добавить в список", this);
    auto* heading3 = Label("1413", "Готовые списки команд", this);
    heading3->setObjectName(QStringLiteral("heading"));
    m_presetList = new QListWidget(this);
    m_presetList->setMinimumHeight(90);
    m_cancel = Button("0002_Cancel", "Отмена", this);
    m_ok = Button("0001_Ok", "Ok", this);
    m_ok->setDefault(true);
    for (QLabel* caption : {nameCaption, keyCaption, commentCaption})
        caption->setObjectName(QStringLiteral("caption"));

    auto* left = new QVBoxLayout;
    left->addWidget(heading1);
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(titleCaption);
    titleRow->addWidget(m_presetTitle, 1);
    left->addLayout(titleRow);
    left->addWidget(m_commandList, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addWidget(m_saveList);
    listButtons->addWidget(m_clearList);
    listButtons->addWidget(m_loadList);
    left->addLayout(listButtons);

    auto* right = new QGridLayout;
    right->addWidget(heading2, 0, 0, 1, 2);
    right->addWidget(nameCaption, 1, 0);
    right->addWidget(m_commandName, 1, 1);
    right->addWidget(keyCaption, 2, 0);
    right->addWidget(m_commandKey, 2, 1);
    right->addWidget(commentCaption, 3, 0, 1, 2);
    right->addWidget(m_commandComment, 4, 0, 1, 2);
    right->addWidget(m_duration, 5, 0, 1, 2);
    right->addWidget(m_toggle, 6, 0, 1, 2);
    right->addWidget(m_stopOther, 7, 0, 1, 2);
    right->addWidget(m_add, 8, 1, Qt::AlignRight);
    right->addWidget(heading3, 9, 0, 1, 2);
    right->addWidget(m_presetList, 10, 0, 1, 2);
    right->setRowStretch(10, 1);
    // Reserves the row's height while the box is hidden, so the fixed-size dialog keeps room for
    // it when it appears.
    right->setRowMinimumHeight(7, m_stopOther->sizeHint().height());

    auto* halves = new QHBoxLayout;
    halves->addLayout(left, 1);
    halves->addSpacing(12);
    halves->addLayout(right, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(m_cancel);
    bottom->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(halves, 1);
    layout->addLayout(bottom);
}

// Headings are found by the object name "heading" given in BuildControls; every push button,
// including Ok and Cancel, gets the button colour.
void CommandListEditorDialog::ApplyColours() {
    const Skin& skin = m_ports.skin;
    setAutoFillBackground(true);
    SetColour(*this, QPalette::Window, skin.SkinColor(1));
    for (QWidget* w : {static_cast<QWidget*>(m_presetTitle), static_cast<QWidget*>(m_presetList)})
        SetFieldColour(*w, skin.SkinColor(10));
    for (QWidget* w : {static_cast<QWidget*>(m_commandList), static_cast<QWidget*>(m_commandName),
                       static_cast<QWidget*>(m_commandComment), static_cast<QWidget*>(m_commandKey)})
        SetFieldColour(*w, skin.SkinColor(7));
    for (QPushButton* b : findChildren<QPushButton*>())
        SetFieldColour(*b, skin.SkinColor(2));
    for (QLabel* l : findChildren<QLabel*>()) {
        const bool heading = l->objectName() == QLatin1String("heading");
        SetColour(*l, QPalette::WindowText, skin.SkinColor(heading ? 13 : 9));
        if (heading) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
    }
    for (QCheckBox* c : findChildren<QCheckBox*>())
        SetColour(*c, QPalette::WindowText, skin.SkinColor(9));
}

void CommandListEditorDialog::ConnectControls() {
    // The key field's filter turns key presses into key captures, and the command list's filter
    // turns Delete into a deletion.
    m_commandKey->installEventFilter(this);
    m_commandList->installEventFilter(this);
    // textEdited fires only on user edits, never on setText, so these two handlers need no
    // m_filling check.
    connect(m_commandName, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_editor.SetName(text); });
    connect(m_commandComment, &QLineEdit::textEdited, this,
            [this](const QString& text) { m_editor.SetComment(text); });
    connect(m_duration, &QCheckBox::toggled, this, [this](bool on) {
        if (m_filling)
            return;
        m_editor.SetDuration(on);
        // ShowFields rereads every field, so any other field the editor changed along with this
        // one is shown as well.
        ShowFields();
    });
    connect(m_toggle, &QCheckBox::toggled, this, [this](bool on) {
        // Hidden, the stop-other tick keeps its state and is still stored.
        m_stopOther->setVisible(on);
        if (m_filling)
            return;
        m_editor.SetToggle(on);
        ShowFields();
    });
    connect(m_stopOther, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_filling)
            m_editor.SetStopOther(on);
    });
    // textChanged also fires on setText, hence the m_filling check that keeps ShowTitle from
    // writing the title back.
    connect(m_presetTitle, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!m_filling)
            m_editor.setTitle(text);
    });
    // The row is -1 when no item is current.
    connect(m_commandList, &QTreeWidget::currentItemChanged, this,
            [this] { SelectCommand(m_commandList->indexOfTopLevelItem(m_commandList->currentItem())); });
    // Only a click loads a ready-made list, so the setCurrentRow calls made in code never load
    // one.
    connect(m_presetList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ReadyMadeList(m_presetList->row(item)); });
    connect(m_add, &QPushButton::clicked, this, &CommandListEditorDialog::AddCommand);
    connect(m_saveList, &QPushButton::clicked, this, &CommandListEditorDialog::SaveList);
    connect(m_clearList, &QPushButton::clicked, this, &CommandListEditorDialog::ClearList);
    connect(m_loadList, &QPushButton::clicked, this, &CommandListEditorDialog::LoadListFromFile);
    connect(m_ok, &QPushButton::clicked, this, &CommandListEditorDialog::OkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &CommandListEditorDialog::reject);
}

bool CommandListEditorDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_commandKey && event->type() == QEvent::KeyPress) {
        // Enter and Esc answer Ok and Cancel, Tab moves on, also from the key field.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // These keys get the normal handling; every other key is captured and consumed.
            return QDialog::eventFilter(watched, event);
        default:
            CaptureKey();
            return true;
        }
    }
    // Acts on release, so the Delete press itself does nothing in the list.
    if (watched == m_commandList && event->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        DeleteSelectedCommand();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Joins the three columns of a row with TABs; returns an empty string for a row out of range.
QString CommandListEditorDialog::CommandLine(int row) const {
    const QTreeWidgetItem* item = m_commandList->topLevelItem(row);
    if (!item)
        return QString();
    return item->text(0) + u'\t' + item->text(1) + u'\t' + item->text(2);
}

// Takes the lowest key code that is down: with codes 17 and 65 held, the loop ends on 17. With
// none down, the field and the editor are left as they were.
void CommandListEditorDialog::CaptureKey() {
    int lowest = 0;
    // Every key is read, so that presses from before the capture are forgotten as well.
    for (int code = 255; code >= 1; --code)
        if (m_ports.keyboard.AsyncKeyState(code).down || m_ports.keyboard.SyncKeyDown(code))
            lowest = code;
    if (lowest == 0)
        return;
    m_editor.CaptureKey(lowest);
    m_commandKey->setText(KeyName(lowest));
}

// A missing key or label is reported and the focus goes to the field that needs it; after an add
// the fields are reread and the list is rebuilt.
void CommandListEditorDialog::AddCommand() {
    switch (m_editor.AddCommand()) {
    case CommandListEditor::AddResult::NeedsKey:
        QMessageBox::information(this, QStringLiteral("Kestrelog"),
                                 QStringLiteral("Необходимо определить клавишу"));
        m_commandKey->setFocus();
        return;
    case CommandListEditor::AddResult::NeedsName:
        QMessageBox::information(this, QStringLiteral("Kestrelog"),
                                 QStringLiteral("Необходимо назначить клавише метку"));
        m_commandName->setFocus();
        return;
    case CommandListEditor::AddResult::Added:
        break;
    }
    ShowFields();
    RefreshCommandList();
}

void CommandListEditorDialog::ShowFields() {
    const CommandFields& fields = m_editor.fields();
    m_filling = true;
    // A code of 0 means no key yet and shows an empty field.
    m_commandKey->setText(fields.code == 0 ? QString() : KeyName(fields.code));
    m_commandName->setText(fields.name);
    m_commandComment->setText(fields.comment);
    m_duration->setChecked(fields.duration);
    m_toggle->setChecked(fields.toggle);
    m_stopOther->setChecked(fields.stopOther);
    m_filling = false;
}

// writesBack is read before the editor changes its selection; editedIndex counts commands from 1,
// so row 0 matches an editedIndex of 1.
void CommandListEditorDialog::SelectCommand(int row) {
    const bool writesBack = m_editor.commandEdited() && m_editor.editedIndex() > 0;
    m_editor.SelectCommand(row);
    if (writesBack)
        RefreshCommandList(m_commandList->indexOfTopLevelItem(m_commandList->currentItem()));
    if (m_editor.editedIndex() == row + 1)
        ShowFields();
}

// Commands are numbered from 1 to userCount. Signals are blocked, so rebuilding and choosing the
// current item do not call SelectCommand; a row out of range leaves no item current.
void CommandListEditorDialog::RefreshCommandList(int selectRow) {
    const QSignalBlocker Blocker(m_commandList);
    m_commandList->clear();
    const CommandList& list = m_ports.commands;
    for (int k = 1; k <= list.userCount; ++k) {
        const Command& command = list.command(k);
        m_commandList->addTopLevelItem(new QTreeWidgetItem(
            {KeyName(command.code), TrimmedRight(command.name), TrimmedRight(command.comment)}));
    }
    if (selectRow >= 0 && selectRow < m_commandList->topLevelItemCount())
        m_commandList->setCurrentItem(m_commandList->topLevelItem(selectRow));
    else
        m_commandList->setCurrentItem(nullptr);
}

// The row is -1 when nothing is current. An unchanged count means nothing was deleted. Otherwise
// the row at the same place, or the new last row, becomes current: deleting row 2 of 3 leaves 2
// commands and makes row 1 current, which goes through SelectCommand because signals are not
// blocked here.
void CommandListEditorDialog::DeleteSelectedCommand() {
    const int row = m_commandList->indexOfTopLevelItem(m_commandList->currentItem());
    const int before = m_editor.commands().userCount;
    m_editor.DeleteCommand(row);
    const int count = m_editor.commands().userCount;
    if (count == before)
        return;
    RefreshCommandList();
    if (count > 0)
        m_commandList->setCurrentItem(m_commandList->topLevelItem(qMin(row, count - 1)));
}

// Filled under m_filling so that textChanged does not hand the same title back to the editor.
void CommandListEditorDialog::ShowTitle() {
    m_filling = true;
    m_presetTitle->setText(m_ports.commands.listTitle);
    m_filling = false;
}

int CommandListEditorDialog::FillPresetList() {
    return FillCommandFileList(*m_presetList, m_ports.commands, m_ports.store);
}

// A row with no item passes an empty name; the refill then selects the row that
// FillCommandFileList picks for the list now in use.
void CommandListEditorDialog::ReadyMadeList(int row) {
    QListWidgetItem* item = m_presetList->item(row);
    m_editor.ChooseReadyMade(item ? EntryName(item->text()) : QString());
    FillPresetList();
    ShowTitle();
    RefreshCommandList();
}

// After saving, the selected entry is loaded again, so the list shown is the one the file holds.
void CommandListEditorDialog::SaveList() {
    m_editor.SaveList();
    const int selected = FillPresetList();
    if (selected >= 0)
        m_editor.LoadReadyMade(EntryName(m_presetList->item(selected)->text()));
    ShowTitle();
    RefreshCommandList();
    m_commandList->setFocus();
}

// Signals are blocked so that dropping the ready-made row raises nothing; no entry stays marked
// after the list is cleared.
void CommandListEditorDialog::ClearList() {
    m_editor.ClearList();
    ShowTitle();
    RefreshCommandList();
    const QSignalBlocker Blocker(m_presetList);
    m_presetList->setCurrentRow(-1);
}

void CommandListEditorDialog::LoadListFromFile() {
    m_editor.LoadFromFile();
    {
        const QSignalBlocker Blocker(m_presetList);
        m_presetList->setCurrentRow(-1);
    }
    ShowTitle();
    RefreshCommandList();
}

// The editor accepts its changes before the dialog closes.
void CommandListEditorDialog::OkClicked() {
    m_editor.Accept();
    accept();
}

void CommandListEditorDialog::reject() {
    m_editor.Cancel();
    // Waits until Esc is up before closing, so a held Esc is not still down when control returns
    // to the owner.
    WaitEscReleased(m_ports.keyboard, m_ports.pump);
    QDialog::reject();
}

void CommandListEditorDialog::done(int result) {
    StorePosition(*this, m_ports.store.settings.KeysWindowLeft, m_ports.store.settings.KeysWindowTop);
    // Presses made in the editor are forgotten, so they do not reach the owner's key polling.
    ClearPendingKeys(m_ports.keyboard);
    m_ports.dialogsOnTop.Set(false);
    QDialog::done(result);
}
