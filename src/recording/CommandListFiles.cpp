/*
 * Loads, saves and lists command-list files. LoadCommandList reads numbered sections until the
 * first one without a code, then rebuilds the polled list. SaveCommandList writes a title section
 * and the user commands, and ends them with an empty code. ListCommandFiles names the files in the
 * folder and finds the current one. These functions may change Settings: the last preset's title
 * or the key folder.
 */
#include "CommandListFiles.h"

#include "CommandListFormat.h"
#include "IniFile.h"
#include "Notifier.h"
#include "Numbers.h"
#include "Paths.h"
#include "RecordingTexts.h"
#include "Settings.h"
#include "SettingsStore.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// Values outside the field's range count as 0: no key, or a flag that is off.
template <typename T> T FieldValue(const QString& text) {
    const int value = LeadingInteger(text);
    // For uint8_t, "2" stays 2 and so is a flag that is off, while "256" and "-1" become 0.
    if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max())
        return 0;
    return static_cast<T>(value);
}

QString TitleOf(const QString& path) {
    return WithoutExtension(FileNameOf(path));
}

// The file as its folder spells it: a list loaded from "NAME.KEY" goes back there, not into a second
// file "NAME.key" beside it that the chooser would list twice.
QString AsSpelledInFolder(const QString& path) {
    const QFileInfo info(path);
    if (info.exists())
        return path;
    const QDir folder = info.dir();
    // When the exact file is missing, the first name that matches ignoring case wins; if none
    // matches, the path is returned as given.
    for (const QString& name : folder.entryList(QDir::Files))
        if (name.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    return path;
}

} // namespace

void LoadCommandList(CommandList& list, const QString& path, Settings& settings) {
    list.listPath = path;
    list.listTitle = TitleOf(path);
    // The old commands go first, so a file with no coded section leaves only the extras.
    list.commands.clear();
    list.userCount = 0;
    const IniFile file(path);
    for (int n = 1; n <= CommandList::kMaxFileCommands; ++n) {
        const QString section = CommandListFormat::SectionOf(n);
        // A section without a code, or whose code is empty before a NUL, ends the list. userCount
        // always equals the number of commands read so far.
        const QString codeText = CutAtNul(file.value(section, CommandListFormat::kCode));
        if (codeText.isEmpty())
            break;
        Command command;
        command.code = FieldValue<std::int16_t>(codeText);
        auto read = [&](const QString& key) { return ReadSetting(path, section, key, QString()); };
        // Overlong names and comments are cut to 20 and 40 characters.
        command.name = read(CommandListFormat::kName).left(Command::kMaxNameLength);
        command.comment = read(CommandListFormat::kComment).left(Command::kMaxCommentLength);
        command.duration = FieldValue<std::uint8_t>(read(CommandListFormat::kDuration));
        command.toggle = FieldValue<std::uint8_t>(read(CommandListFormat::kToggle));
        command.stopother = FieldValue<std::uint8_t>(read(CommandListFormat::kStopOther));
        list.commands.append(command);
        list.userCount = n;
    }
    // This is set even when the file held no commands, and before the extras are appended.
    settings.LastKeyPreset = list.listTitle;
    BuildPolledList(list);
}

// A cancelled dialog leaves the list and the settings untouched.
bool BrowseLoadCommandList(CommandList& list, Settings& settings, CommandListFileChooser& chooser) {
    const QString path = CutAtNul(chooser.ChooseCommandListToLoad(settings.KeyPath));
    if (path.isEmpty())
        return false;
    LoadCommandList(list, path, settings);
    return true;
}

bool SaveCommandList(CommandList& list, Settings& settings, CommandListFileChooser& chooser,
                     Notifier& notifier, const Translator& translate) {
    // The path is built from KeyPath and the title with its trailing spaces removed, while the
    // stored title keeps them. When the title is empty, the path chosen below replaces this one.
    list.listPath = AsSpelledInFolder(WithTrailingSeparator(settings.KeyPath) + TrimmedRight(list.listTitle) +
                                      CommandListFormat::kExtension);
    if (list.listTitle.isEmpty()) {
        QString path = CutAtNul(chooser.ChooseCommandListToSave(settings.KeyPath));
        if (path.isEmpty())
            return false;
        list.listTitle = TitleOf(path);
        // The extension is added only when the lower-cased path lacks it anywhere, so a chosen
        // "/dir/List" gets the extension appended.
        if (!path.toLower().contains(CommandListFormat::kExtension))
            path = TrimmedRight(path) + CommandListFormat::kExtension;
        list.listPath = path;
        settings.LastKeyPreset = list.listTitle;
    }

    IniFile file(list.listPath);
    // Each write runs only while every write before it has succeeded, so the first failure stops
    // the rest. Flags are saved as 0 or 1 by whether they equal 1: a duration of 2 is saved as 0.
    bool written =
        file.setValue(CommandListFormat::kTitleSection, CommandListFormat::kTitleKey, list.listTitle);
    for (int n = 1; written && n <= list.userCount; ++n) {
        const Command& command = list.command(n);
        const QString section = CommandListFormat::SectionOf(n);
        written =
            file.setValue(section, CommandListFormat::kCode, QString::number(command.code)) &&
            file.setValue(section, CommandListFormat::kName, TrimmedRight(CutAtNul(command.name))) &&
            file.setValue(section, CommandListFormat::kComment, TrimmedRight(CutAtNul(command.comment))) &&
            file.setValue(section, CommandListFormat::kDuration, QString::number(command.duration == 1)) &&
            file.setValue(section, CommandListFormat::kToggle, QString::number(command.toggle == 1)) &&
            file.setValue(section, CommandListFormat::kStopOther, QString::number(command.stopother == 1));
    }
    // An empty code ends the list for every reader; longer lists saved there before stay unread.
    written = written && file.setValue(CommandListFormat::SectionOf(list.userCount + 1),
                                       CommandListFormat::kCode, QString());
    if (!written) {
        notifier.ShowError(Translated(translate, RecordingTexts::KeyFileNotSaved) + u' ' + list.listPath,
                           QStringLiteral("Kestrelog"));
        return false;
    }
    notifier.ShowNotice(Translated(translate, RecordingTexts::Saved), QString());
    return true;
}

CommandFileListing ListCommandFiles(const CommandList& list, Settings& settings,
                                    const QString& programFolder) {
    // KeyPath is repaired in the settings themselves. An empty path becomes the program folder,
    // and so does a path that is not a folder and cannot be created.
    if (settings.KeyPath.isEmpty())
        settings.KeyPath = programFolder;
    if (!QFileInfo(settings.KeyPath).isDir() && !QDir().mkpath(settings.KeyPath))
        settings.KeyPath = programFolder;

    CommandFileListing listing;
    const QStringList files = QDir(settings.KeyPath).entryList({CommandListFormat::kPattern}, QDir::Files);
    for (const QString& file : files)
        listing.names.append(WithoutExtension(file));
    // Names are sorted by character codes, so "Zeta" comes before "alpha".
    std::sort(listing.names.begin(), listing.names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseSensitive) < 0; });

    // Names are matched ignoring case, and the last match wins when names differ only in case. An
    // empty current title leaves selected at -1.
    const QString current = TrimmedRight(TitleOf(list.listPath)).toLower();
    if (!current.isEmpty())
        for (int i = 0; i < listing.names.size(); ++i)
            if (listing.names[i].compare(current, Qt::CaseInsensitive) == 0)
                listing.selected = i;
    return listing;
}
