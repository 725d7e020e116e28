/*
 * Edits the one shared CommandList in place through a fields buffer: the Set and Capture calls
 * fill CommandFields and mark the command edited, AddCommand turns the fields into a new user
 * command, and SelectCommand or SaveChanges write them back into the command numbered
 * m_editedIndex. m_listChanged records unsaved list changes; it decides whether ChooseReadyMade
 * asks and whether Accept saves, and the Save, Load and Clear calls reset it. Open must come
 * first, since it records the path that Cancel reloads.
 */
#include "CommandListEditor.h"

#include "Command.h"
#include "CommandListFiles.h"
#include "CommandListFormat.h"
#include "KeyNames.h"
#include "Paths.h"
#include "QuestionBox.h"
#include "SettingsStore.h"

#include <QFileInfo>

CommandListEditor::CommandListEditor(Ports ports) : m_ports(std::move(ports)) {}

const CommandList& CommandListEditor::commands() const {
    return m_ports.commands;
}

void CommandListEditor::Open(const QString& readyMade) {
    if (!readyMade.isEmpty())
        LoadReadyMade(readyMade);
    // The flags start clear and the path is taken after the optional reload, so Cancel returns to
    // the list as it stood on opening.
    m_commandEdited = false;
    m_listChanged = false;
    m_openingPath = m_ports.commands.listPath;
}

void CommandListEditor::LoadReadyMade(const QString& name) {
    Settings& settings = m_ports.store.settings;
    // Listing the folder makes sure it exists (or falls back to the program folder).
    ListCommandFiles(m_ports.commands, settings, m_ports.store.folders.programFolder);
    LoadCommandList(m_ports.commands,
                    FileWithExtension(settings.KeyPath, name, CommandListFormat::kExtension), settings);
}

void CommandListEditor::FieldChanged() {
    m_commandEdited = true;
}

void CommandListEditor::CaptureKey(int code) {
    // The code is stored even when it has no key name, but only a named key marks the command
    // edited; a nameless key leaves commandEdited as it was.
    m_fields.code = code;
    if (!KeyName(code).isEmpty())
        FieldChanged();
}

void CommandListEditor::SetName(const QString& name) {
    m_fields.name = name;
    FieldChanged();
}

void CommandListEditor::SetComment(const QString& comment) {
    m_fields.comment = comment;
    FieldChanged();
}

void CommandListEditor::SetDuration(bool on) {
    m_fields.duration = on;
    // Duration and toggle exclude each other: switching one on clears the other, while switching
    // it off leaves the other alone.
    if (on)
        m_fields.toggle = false;
    FieldChanged();
}

void CommandListEditor::SetToggle(bool on) {
    m_fields.toggle = on;
    if (on)
        m_fields.duration = false;
    FieldChanged();
}

void CommandListEditor::SetStopOther(bool on) {
    m_fields.stopOther = on;
    FieldChanged();
}

void CommandListEditor::setTitle(const QString& title) {
    m_ports.commands.listTitle = title;
    m_listChanged = true;
}

CommandListEditor::AddResult CommandListEditor::AddCommand() {
    const QString name = TrimmedRight(m_fields.name);
    // The key is checked before the name, so fields with neither report NeedsKey.
    if (m_fields.code == 0)
        return AddResult::NeedsKey;
    if (name.isEmpty())
        return AddResult::NeedsName;
    CommandList& list = m_ports.commands;
    Command command;
    command.code = static_cast<std::int16_t>(m_fields.code);
    command.name = name.left(Command::kMaxNameLength);
    command.comment = TrimmedRight(m_fields.comment).left(Command::kMaxCommentLength);
    command.duration = m_fields.duration;
    command.toggle = m_fields.toggle;
    command.stopother = m_fields.stopOther;
    // The user's commands are the first userCount entries; inserting at userCount puts the new one
    // after them, ahead of any entries that follow.
    list.commands.insert(list.userCount, command);
    ++list.userCount;
    m_listChanged = true;
    ClearFields();
    // The emptied fields now describe a new command, so nothing is written back on the next
    // selection.
    m_editedIndex = 0;
    m_commandEdited = false;
    return AddResult::Added;
}

void CommandListEditor::ClearFields() {
    m_fields = CommandFields{};
}

void CommandListEditor::SelectCommand(int row) {
    // The previous command is written back before the range check, so even an out-of-range row
    // saves pending edits.
    SaveChanges();
    if (row < 0 || row >= m_ports.commands.userCount)
        return;
    // Rows are 0-based and command() is 1-based: row 2 reads command(3) and sets m_editedIndex to
    // 3.
    const Command& command = m_ports.commands.command(row + 1);
    m_fields.code = command.code;
    m_fields.name = TrimmedRight(command.name);
    m_fields.comment = TrimmedRight(command.comment);
    m_fields.duration = command.duration == 1;
    m_fields.toggle = command.toggle == 1;
    m_fields.stopOther = command.stopother == 1;
    m_commandEdited = false;
    m_editedIndex = row + 1;
}

void CommandListEditor::SaveChanges() {
    CommandList& list = m_ports.commands;
    // Writes only when a command is shown (index 1..userCount) and its fields were edited;
    // resetting m_editedIndex afterwards makes a second call do nothing.
    if (m_editedIndex > 0 && m_editedIndex <= list.userCount && m_commandEdited) {
        Command& command = list.command(m_editedIndex);
        command.name = m_fields.name.left(Command::kMaxNameLength);
        command.comment = m_fields.comment.left(Command::kMaxCommentLength);
        command.code = static_cast<std::int16_t>(m_fields.code);
        command.duration = m_fields.duration;
        command.toggle = m_fields.toggle;
        command.stopother = m_fields.stopOther;
        m_commandEdited = false;
        m_listChanged = true;
        m_editedIndex = 0;
    }
}

void CommandListEditor::DeleteCommand(int row) {
    CommandList& list = m_ports.commands;
    if (row < 0 || row >= list.userCount)
        return;
    // The fields describe the command going away; they must not be written into its successor.
    m_editedIndex = 0;
    m_commandEdited = false;
    list.commands.removeAt(row);
    --list.userCount;
    m_listChanged = true;
}

void CommandListEditor::ClearList() {
    CommandList& list = m_ports.commands;
    list.commands.clear();
    list.userCount = 0;
    list.listPath.clear();
    list.listTitle.clear();
    m_editedIndex = 0;
    m_listChanged = false;
}

void CommandListEditor::ChooseReadyMade(const QString& name) {
    if (m_commandEdited) {
        SaveChanges();
        m_commandEdited = false;
    }
    if (m_listChanged) {
        const QuestionBox::Answer answer = m_ports.questions.AskQuestion(
            QStringLiteral("Изменения в текущем списке клавиш не сохранены. Сохранить их сейчас?"),
            QuestionBox::Yes);
        // The flag is cleared whatever the answer, so declining leaves the list changes no longer
        // tracked.
        m_listChanged = false;
        if (answer == QuestionBox::Yes)
            SaveCommandList(m_ports.commands, m_ports.store.settings, m_ports.files, m_ports.notifier,
                            m_ports.translate);
    }
    // An empty name keeps the current list and the fields as they are.
    if (!name.isEmpty()) {
        LoadReadyMade(name);
        m_editedIndex = 0;
    }
    m_listChanged = false;
}

void CommandListEditor::LoadFromFile() {
    BrowseLoadCommandList(m_ports.commands, m_ports.store.settings, m_ports.files);
    m_editedIndex = 0;
    m_listChanged = false;
}

void CommandListEditor::SaveList() {
    SaveCommandList(m_ports.commands, m_ports.store.settings, m_ports.files, m_ports.notifier,
                    m_ports.translate);
    m_commandEdited = false;
    m_listChanged = false;
    m_editedIndex = 0;
}

void CommandListEditor::Accept() {
    SaveChanges();
    if (m_listChanged) {
        SaveCommandList(m_ports.commands, m_ports.store.settings, m_ports.files, m_ports.notifier,
                        m_ports.translate);
        m_listChanged = false;
    }
    // The polled list is rebuilt on every Ok, whether or not anything was saved.
    BuildPolledList(m_ports.commands);
}

void CommandListEditor::Cancel() {
    // With no remembered path, or its file gone, the list stays as edited.
    if (!m_openingPath.isEmpty() && QFileInfo::exists(m_openingPath)) {
        LoadCommandList(m_ports.commands, m_openingPath, m_ports.store.settings);
        BuildPolledList(m_ports.commands);
    }
}
