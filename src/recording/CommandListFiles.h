#pragma once

#include "Command.h"
#include "Translator.h"

#include <QString>
#include <QStringList>

class Notifier;
struct Settings;

// The open and save dialogs for command-list files. Each returns the chosen path, or an empty text when
// the user cancels.
class CommandListFileChooser {
public:
    virtual ~CommandListFileChooser() = default;
    virtual QString ChooseCommandListToLoad(const QString& startFolder) = 0;
    virtual QString ChooseCommandListToSave(const QString& startFolder) = 0;
};

// Replaces the list by the commands of a .key file (Key01.. up to the first section without a code, at
// most 99) and remembers it as LastKeyPreset. Missing name, comment and flag keys are written back empty.
void LoadCommandList(CommandList& list, const QString& path, Settings& settings);

// Asks for a file and loads it; false when the user cancels.
bool BrowseLoadCommandList(CommandList& list, Settings& settings, CommandListFileChooser& chooser);

// Writes the list to <KeyPath>/<title>.key, asking for a file only when the list has no title, and shows
// "Сохранено". False when the user cancels or the file cannot be written (the user is told which).
bool SaveCommandList(CommandList& list, Settings& settings, CommandListFileChooser& chooser,
                     Notifier& notifier, const Translator& translate);

struct CommandFileListing {
    QStringList names; // file names without extension, in character-code order
    int selected = -1; // index of the current list's file, -1 when none
};

// The .key files of the command-list folder. An empty or missing KeyPath that cannot be created becomes
// the program folder.
CommandFileListing ListCommandFiles(const CommandList& list, Settings& settings,
                                    const QString& programFolder);
