/*
 * Binds each Kestrelog.INI key to its Settings field through a member pointer, so one table drives
 * reading, writing and text conversion. LoadSettings resets the record and reads the non-folder
 * keys from the user's file, or else from the program folder's template. It then lets
 * PrepareUserFolders fill in the folders and reads the three folder keys from the user's file
 * alone. SaveSettings writes the keys of kSaveOrder in one batch, while StoreResultsPath writes
 * the results key on its own at once.
 */
#include "SettingsStore.h"

#include "CommandListFormat.h"
#include "IniFile.h"
#include "KestrelogIni.h"
#include "Notifier.h"
#include "Numbers.h"
#include "Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <variant>

namespace {

using KestrelogIni::kCommon;
using KestrelogIni::kHoraplex;
using KestrelogIni::kRecTimeLimit;

using Field = std::variant<QString Settings::*, float Settings::*, std::uint8_t Settings::*>;

// The alternative held in field decides, in TextOf and Assign, how the key's text is formatted and
// parsed.
struct Key {
    const QString& section;
    const char* name;
    Field field;
};

// Every key of the file, in the order LoadSettings reads them.
const Key kKeys[] = {
    {kCommon, "VideoPlayerEXE", &Settings::VideoPlayerEXE},
    {kCommon, "WindowLeft", &Settings::WindowLeft},
    {kCommon, "WindowTop", &Settings::WindowTop},
    {kCommon, "CommentsWindowLeft", &Settings::CommentsWindowLeft},
    {kCommon, "CommentsWindowTop", &Settings::CommentsWindowTop},
    {kCommon, "PresetsWindowLeft", &Settings::PresetsWindowLeft},
    {kCommon, "PresetsWindowTop", &Settings::PresetsWindowTop},
    {kCommon, "KeysWindowLeft", &Settings::KeysWindowLeft},
    {kCommon, "KeysWindowTop", &Settings::KeysWindowTop},
    {kCommon, "OptionsWindowLeft", &Settings::OptionsWindowLeft},
    {kCommon, "OptionsWindowTop", &Settings::OptionsWindowTop},
    {kCommon, "AngleWindowLeft", &Settings::AngleWindowLeft},
    {kCommon, "AngleWindowTop", &Settings::AngleWindowTop},
    {kHoraplex, "HoraplexWindowLeft", &Settings::HoraplexWindowLeft},
    {kHoraplex, "HoraplexWindowTop", &Settings::HoraplexWindowTop},
    {kHoraplex, "HoraplexNoHelp", &Settings::HoraplexNoHelp},
    {kCommon, "KestrelogNoHelp", &Settings::KestrelogNoHelp},
    {kCommon, "VideoPanel", &Settings::VideoPanel},
    {kCommon, "WindowSize", &Settings::WindowSize},
    {kCommon, "LastOptions", &Settings::LastOptions},
    {kCommon, "LastKeyPreset", &Settings::LastKeyPreset},
    {kCommon, "AskForPreset", &Settings::AskForPreset},
    {kCommon, "AskForComments", &Settings::AskForComments},
    {kCommon, "DoNotShowClipInfo", &Settings::DoNotShowClipInfo},
    {kCommon, "EnterOnStart", &Settings::EnterOnStart},
    {kCommon, "VideoAutoStart", &Settings::VideoAutoStart},
    {kCommon, "UseSpaceForVideo", &Settings::UseSpaceForVideo},
    {kCommon, "KeysOnScreen", &Settings::KeysOnScreen},
    {kCommon, "KeysOnScroll", &Settings::KeysOnScroll},
    {kCommon, "RegAllKeys", &Settings::RegAllKeys},
    {kCommon, "ShowBigWindow", &Settings::ShowBigWindow},
    {kCommon, "Skin", &Settings::Skin},
    {kRecTimeLimit, "Limit", &Settings::Limit},
    {kRecTimeLimit, "LimitTime", &Settings::LimitTime},
    {kRecTimeLimit, "SoundLimit", &Settings::SoundLimit},
    {kRecTimeLimit, "SoundFileName", &Settings::SoundFileName},
    {kRecTimeLimit, "StopRec", &Settings::StopRec},
    {kCommon, "KeyPath", &Settings::KeyPath},
    {kHoraplex, "TimerPath", &Settings::TimerPath},
    {kCommon, "ResultsPath", &Settings::ResultsPath},
};
// KeyPath, TimerPath and ResultsPath come last: they are read after PrepareUserFolders.
constexpr std::size_t kFolderKeys = 3;

// The order of the exit write. Skin and DoNotShowClipInfo are never written.
constexpr const char* kSaveOrder[] = {
    "VideoPlayerEXE",    "WindowLeft",
    "WindowTop",         "CommentsWindowLeft",
    "CommentsWindowTop", "PresetsWindowLeft",
    "PresetsWindowTop",  "KeysWindowLeft",
    "KeysWindowTop",     "OptionsWindowLeft",
    "OptionsWindowTop",  "AngleWindowLeft",
    "AngleWindowTop",    "HoraplexWindowLeft",
    "HoraplexWindowTop", "HoraplexNoHelp",
    "KestrelogNoHelp",   "VideoPanel",
    "WindowSize",        "LastOptions",
    "AskForPreset",      "AskForComments",
    "EnterOnStart",      "VideoAutoStart",
    "UseSpaceForVideo",  "KeysOnScreen",
    "KeysOnScroll",      "RegAllKeys",
    "ShowBigWindow",     "TimerPath",
    "KeyPath",           "ResultsPath",
    "LastKeyPreset",     "Limit",
    "LimitTime",         "SoundLimit",
    "SoundFileName",     "StopRec",
};

// Exact, case-sensitive match; every name in kSaveOrder is one of kKeys, so the search finds a key
// for each of them.
const Key& KeyNamed(const char* name) {
    return *std::find_if(std::begin(kKeys), std::end(kKeys),
                         [name](const Key& k) { return qstrcmp(k.name, name) == 0; });
}

// Strings go out as they are, floats through DecimalText with 7, and bytes as a plain decimal
// number, e.g. WindowSize 1 as "1".
QString TextOf(const Settings& settings, const Field& field) {
    return std::visit(
        [&settings](auto member) -> QString {
            using T = std::decay_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, QString>)
                return settings.*member;
            else if constexpr (std::is_same_v<T, float>)
                return DecimalText(settings.*member, 7);
            else
                return QString::number(settings.*member);
        },
        field);
}

// A byte field takes LeadingInteger of the text clamped to 0..255, so a LeadingInteger of 300 is
// stored as 255 and one of -4 as 0; a float takes LeadingNumber narrowed to float.
void Assign(Settings& settings, const Field& field, const QString& text) {
    std::visit(
        [&settings, &text](auto member) {
            using T = std::decay_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, QString>)
                settings.*member = text;
            else if constexpr (std::is_same_v<T, float>)
                settings.*member = static_cast<float>(LeadingNumber(text));
            else
                settings.*member = static_cast<std::uint8_t>(std::clamp(LeadingInteger(text), 0, 255));
        },
        field);
}

// The field's current value, rendered by TextOf, is the default handed to ReadSetting, and the
// text that comes back is parsed into the field by Assign.
void ReadKey(Settings& settings, IniFile& file, const Key& key) {
    const QString name = QString::fromLatin1(key.name);
    Assign(settings, key.field, ReadSetting(file, key.section, name, TextOf(settings, key.field)));
}

// Kestrelog.INI in the application-data folder, made when missing. When the folder cannot be made the
// path still names where the file belongs, so writes fail there instead of landing in the working folder.
QString SettingsFileIn(const UserFolders& folders, bool* folderReady = nullptr) {
    // folderReady tells the writers whether the application-data folder exists or could be made.
    const QString appData = AppDataFolder(folders);
    if (folderReady)
        *folderReady = !appData.isEmpty();
    return (appData.isEmpty() ? KestrelogIni::FolderIn(folders.configRoot) : appData) +
           KestrelogIni::kFileName;
}

// cleanPath drops trailing separators and redundant dots before the case-insensitive compare, so
// "/opt/K/" and "/opt/k" count as one folder.
bool SameFolder(const QString& a, const QString& b) {
    return QDir::cleanPath(a).compare(QDir::cleanPath(b), Qt::CaseInsensitive) == 0;
}

} // namespace

QString AppDataFolder(const UserFolders& folders) {
    const QString folder = KestrelogIni::FolderIn(folders.configRoot);
    // mkpath also returns true for a folder that already exists, so an empty result means only
    // that the folder could not be made.
    return QDir().mkpath(folder) ? folder : QString();
}

void CopyProgramFiles(const QString& pattern, const QString& folder, const QString& programFolder) {
    if (SameFolder(folder, programFolder))
        return;
    const QDir source(programFolder);
    for (const QString& name : source.entryList({pattern}, QDir::Files)) {
        const QString target = WithTrailingSeparator(folder) + name;
        // QFile::copy will not overwrite an existing target, so the target is removed first; a
        // failure of either call is ignored.
        QFile::remove(target);
        QFile::copy(source.filePath(name), target);
    }
}

void PrepareUserFolders(Settings& settings, const UserFolders& folders) {
    const QString base = WithTrailingSeparator(folders.documentsRoot) + QStringLiteral("Kestrelog");
    QDir().mkpath(base);
    // A results folder set in the settings is used as it is; only the default one is created here.
    if (settings.ResultsPath.isEmpty()) {
        settings.ResultsPath = base + QStringLiteral("/Results");
        QDir().mkpath(settings.ResultsPath);
    }
    if (settings.KeyPath.isEmpty())
        settings.KeyPath = base + QStringLiteral("/Keys");
    // A missing key folder is made where KeyPath points and seeded with the program's command
    // lists; an existing folder is left as it is.
    if (!QFileInfo(settings.KeyPath).isDir()) {
        QDir().mkpath(settings.KeyPath);
        CopyProgramFiles(CommandListFormat::kPattern, settings.KeyPath, folders.programFolder);
    }
    if (settings.TimerPath.isEmpty())
        settings.TimerPath = base + QStringLiteral("/Timers");
    // Unlike KeyPath, a timer path that names no folder is replaced by the default Timers folder
    // before it is made and seeded.
    if (!QFileInfo(settings.TimerPath).isDir()) {
        settings.TimerPath = base + QStringLiteral("/Timers");
        QDir().mkpath(settings.TimerPath);
        CopyProgramFiles(QStringLiteral("*.tmr"), settings.TimerPath, folders.programFolder);
    }
}

void LoadSettings(SettingsStore& store) {
    Settings& settings = store.settings;
    settings = Settings{};
    const QString settingsFile = SettingsFileIn(store.folders);
    const QString templateFile = WithTrailingSeparator(store.folders.programFolder) + KestrelogIni::kFileName;
    // Without a settings file the program folder's template is read and completed, but a template is
    // never created there: the defaults are used as they are.
    const QString source = QFileInfo::exists(settingsFile)   ? settingsFile
                           : QFileInfo::exists(templateFile) ? templateFile
                                                             : QString();
    if (!source.isEmpty()) {
        IniFile file(source);
        file.BeginBatch();
        // Reads indices 0 to 36 of the 40 keys. ReadInputDevices then becomes 1 only for text
        // whose leading integer is exactly 1, so "2" gives 0.
        for (std::size_t i = 0; i + kFolderKeys < std::size(kKeys); ++i)
            ReadKey(settings, file, kKeys[i]);
        // Read without the write-back of a missing key: the key appears only once chosen.
        settings.ReadInputDevices = LeadingInteger(file.value(kCommon, KestrelogIni::kReadInputDevices)) == 1;
        file.EndBatch(); // a read-only template is no error: its values and the defaults are used
    }

    // The folder fields are still empty from the reset, so PrepareUserFolders sets and makes the
    // default folders. The pass below hands those paths to ReadSetting as defaults, so folders
    // stored in the file take their place.
    PrepareUserFolders(settings, store.folders);
    store.filePath = settingsFile;
    // This pass always opens the user's settings file, even on a run that read the template above.
    IniFile file(settingsFile);
    file.BeginBatch();
    for (std::size_t i = std::size(kKeys) - kFolderKeys; i < std::size(kKeys); ++i)
        ReadKey(settings, file, kKeys[i]);
    file.EndBatch();

    // Trailing spaces are dropped only for the lookup; when KeyPath holds no command-list file of
    // that name, the stored preset is cleared.
    const QString preset = TrimmedRight(settings.LastKeyPreset);
    if (!QFileInfo(FileWithExtension(settings.KeyPath, preset, CommandListFormat::kExtension)).isFile())
        settings.LastKeyPreset.clear();
}

bool SaveSettings(const SettingsStore& store, const QString& commandListPath, Notifier& notifier) {
    // written first says whether the folder is ready, then holds EndBatch's result; false at
    // either point brings up the error box.
    bool written = false;
    const QString file = SettingsFileIn(store.folders, &written);
    if (written) {
        Settings toWrite = store.settings;
        // The preset saved comes from commandListPath, not from LastKeyPreset; working on a copy
        // leaves store.settings untouched.
        toWrite.LastKeyPreset = FileNameOf(WithoutExtension(commandListPath));
        // One write of the whole file: a failure leaves every key as it was.
        IniFile ini(file);
        ini.BeginBatch();
        for (const char* name : kSaveOrder) {
            const Key& key = KeyNamed(name);
            ini.setValue(key.section, QString::fromLatin1(key.name), TextOf(toWrite, key.field));
        }
        // ReadInputDevices is written only when it is 1 or the key is already present, so the key
        // stays out of the file until chosen; after that a 0 is kept too.
        if (toWrite.ReadInputDevices == 1 || !ini.value(kCommon, KestrelogIni::kReadInputDevices).isEmpty())
            ini.setValue(kCommon, KestrelogIni::kReadInputDevices, QString::number(toWrite.ReadInputDevices));
        written = ini.EndBatch();
    }
    if (!written)
        notifier.ShowError(QStringLiteral("Ошибка при сохранении настроек в ") + file,
                           QStringLiteral("Closing Kestrelog"));
    return written;
}

bool StoreResultsPath(SettingsStore& store, const QString& resultsPath) {
    store.settings.ResultsPath = resultsPath;
    bool folderReady = false;
    const QString file = SettingsFileIn(store.folders, &folderReady);
    // The && skips opening the file when the folder is missing; the in-memory path set above has
    // changed either way.
    return folderReady && IniFile(file).setValue(kCommon, KestrelogIni::kResultsPath, resultsPath);
}
