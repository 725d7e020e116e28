/*
 * Reads and writes timer profiles. A profile is an INI file with a TimerSet section of options and
 * numbered Timer_n and Row_n sections that name columns and rows. LoadProfile opens a batch and
 * reads the options, which writes missing keys back. It then blanks the table's texts and picks
 * the current or the older format by whether Timer_1 or Row_1 has an Index; ending the batch makes
 * the write-backs land in one write. SaveProfile first removes every numbered section, so a table
 * that shrank leaves none behind. Loading never grows the table past kMaxProfileTableSize.
 */
#include "TimerProfile.h"

#include "IniFile.h"
#include "Numbers.h"
#include "Paths.h"
#include "ReadSetting.h"
#include "TimerTable.h"
#include "TimerTexts.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

const QString kTimerSet = QStringLiteral("TimerSet");
const QString kIndex = QStringLiteral("Index");
const QString kName = QStringLiteral("Name");

// Section names are numbered without padding: TimerSection(12) is "Timer_12", and the pattern in
// SaveProfile matches these names.
QString TimerSection(int n) {
    return QStringLiteral("Timer_%1").arg(n);
}

QString RowSection(int n) {
    return QStringLiteral("Row_%1").arg(n);
}

// Clamps the leading integer into T's range before the cast, so a value never wraps. For a
// std::uint8_t field, "300" gives 255 and "-4" gives 0.
template <typename T> T NumberIn(const QString& text) {
    return static_cast<T>(
        std::clamp<int>(LeadingInteger(text), std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// The plain read of an Index: nothing is written back.
int ProbeIndex(const IniFile& ini, const QString& section) {
    // Probing ends the section scans in ReadCurrentFormat. If it wrote back like ReadSetting does,
    // each scan would add an empty section past the last real one.
    return LeadingInteger(CutAtNul(ini.value(section, kIndex)));
}

// Each fallback matches the initial value of the TimerSettings member, so a file without a
// TimerSet section loads the same options a fresh table starts with.
void ReadTimerSet(IniFile& ini, TimerSettings& s) {
    auto read = [&ini](const char* key, const QString& fallback) {
        return ReadSetting(ini, kTimerSet, QString::fromLatin1(key), fallback);
    };
    const QString one = QStringLiteral("1");
    const QString zero = QStringLiteral("0");
    // The setters keep derived values in step: ProfileName is padded or cut to 40 characters, and
    // AnimalInterval is parsed from the interval text.
    s.SetProfileName(read("Name", QString()));
    s.SetIntervalText(read("Interval", QStringLiteral("5 мин")));
    s.TimerDirection = NumberIn<std::int16_t>(read("TimerDirection", one));
    s.Dependent = NumberIn<std::int16_t>(read("Dependent", one));
    s.AutoNextTimer = NumberIn<std::int16_t>(read("AutoNextTimer", zero));
    s.NextAnimalTimer = NumberIn<std::int16_t>(read("NextAnimalTimer", zero));
    s.Sound = NumberIn<std::uint8_t>(read("Sound", zero));
    s.SoundFileName = read("SoundFileName", QString());
    // The window grows the table to the selected cell, so it is held to the size an Index may reach.
    s.CurRow = std::clamp(LeadingInteger(read("CurRow", one)), 1, kMaxProfileTableSize);
    s.CurCol = std::clamp(LeadingInteger(read("CurCol", one)), 1, kMaxProfileTableSize);
}

// Resets every entry up to Numrows + 3 and Numcols + 3, including the spare entries GrowTable
// keeps, so no name or interval of the previous profile survives in a column the new file leaves
// out. Row names go back to their own numbers, as GrowTable gives them. Started timers are not
// touched.
void ResetTexts(TimerTable& table) {
    for (int r = 1; r <= table.Numrows + 3; ++r)
        table.RowName[r] = QString::number(r);
    for (int k = 1; k <= table.Numcols + 3; ++k)
        table.SetTimerInterval(k, QString());
    for (int k = 1; k <= table.Numcols + 3; ++k)
        table.TimerName[k].clear();
}

// Column k and row r get room the way the window's own growth gives it: ten more beyond the entry.
void EnsureColumn(TimerTable& table, int k) {
    // Example: with Numcols 100, a profile entry for column 150 calls GrowTable(0, 60), which
    // makes Numcols 160. An entry at or below Numcols does not grow the table.
    if (k > table.Numcols)
        table.GrowTable(0, k + 10 - table.Numcols);
}

void EnsureRow(TimerTable& table, int r) {
    if (r > table.Numrows)
        table.GrowTable(r + 10 - table.Numrows, 0);
}

// Timer sections are written with consecutive numbers, so the first one without a positive Index
// ends that scan.
void ReadCurrentFormat(IniFile& ini, TimerTable& table) {
    for (int n = 1;; ++n) {
        const QString section = TimerSection(n);
        const int k = ProbeIndex(ini, section);
        if (k < 1)
            break;
        // Only the oversized entry is skipped; the scan goes on with the next section number.
        if (k > kMaxProfileTableSize)
            continue;
        EnsureColumn(table, k);
        // The column comes from Index, not from the section number. Timer_1 with Index 5 fills
        // column 5, because SaveProfile leaves empty columns out.
        table.TimerName[k] = ReadSetting(ini, section, kName, QString());
        table.SetTimerInterval(k, ReadSetting(ini, section, QStringLiteral("Time"), QString()));
    }
    // Row sections may leave gaps (rows without a section); 33 missing numbers in a row end the list.
    int misses = 0;
    for (int n = 1;; ++n) {
        const QString section = RowSection(n);
        const int r = ProbeIndex(ini, section);
        if (r < 1) {
            // Example: if Row_1 to Row_100 exist, the probes of Row_101 to Row_133 find nothing,
            // and the scan stops at the 33rd miss.
            if (++misses > 32)
                break;
            continue;
        }
        misses = 0;
        if (r > kMaxProfileTableSize)
            continue;
        EnsureRow(table, r);
        table.RowName[r] = ReadSetting(ini, section, kName, QString());
    }
}

// The older profile format keeps everything in TimerSet, with counts of the timers and rows.
void ReadOlderFormat(IniFile& ini, TimerTable& table) {
    // Older files name their keys by zero-padded number in TimerSet: TimerName_07 and TimerTime_07
    // for column 7, and RowName_007 for row 7. Without counts, the defaults are 100 rows and 4
    // columns.
    auto read = [&ini](const QString& key, const QString& fallback) {
        return ReadSetting(ini, kTimerSet, key, fallback);
    };
    // Both counts are capped at the limit. A zero or negative count grows nothing and reads no
    // entries, because EnsureColumn, EnsureRow and the loops all see a value below 1.
    const int rows = std::min(LeadingInteger(read(QStringLiteral("Numrows"), QStringLiteral("100"))),
                              kMaxProfileTableSize);
    const int columns =
        std::min(LeadingInteger(read(QStringLiteral("Numcols"), QStringLiteral("4"))), kMaxProfileTableSize);
    EnsureColumn(table, columns);
    EnsureRow(table, rows);
    for (int k = 1; k <= columns; ++k) {
        // QString::arg pads but never cuts, so column 123 reads TimerName_123. An unnamed column 3
        // becomes "Таймер03".
        const QString nn = QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0'));
        table.TimerName[k] = read(QStringLiteral("TimerName_") + nn, QStringLiteral("Таймер") + nn);
        table.SetTimerInterval(k, read(QStringLiteral("TimerTime_") + nn, QString()));
    }
    for (int r = 1; r <= rows; ++r) {
        table.RowName[r] =
            read(QStringLiteral("RowName_%1").arg(r, 3, 10, QLatin1Char('0')), QString::number(r));
    }
}

} // namespace

void LoadProfile(TimerTable& table, const QString& path) {
    IniFile ini(path);
    // Keys written back with their defaults reach the file in one write.
    ini.BeginBatch();
    // The options are read before the texts are reset. The reset uses the table's current Numrows
    // and Numcols, which a profile can only raise later.
    ReadTimerSet(ini, table.settings);
    ResetTexts(table);
    // A table without any titled column is saved with row sections only; they, too, mark the current
    // format, or the older keys the file was created with would win over them.
    if (!CutAtNul(ini.value(TimerSection(1), kIndex)).isEmpty() ||
        !CutAtNul(ini.value(RowSection(1), kIndex)).isEmpty())
        ReadCurrentFormat(ini, table);
    else
        ReadOlderFormat(ini, table);
    ini.EndBatch();
}

bool SaveProfile(const TimerTable& table, QString& path, QString* error) {
    // The test ignores case and looks anywhere in the name: "Test.TMR" stays as it is, while
    // "Test" becomes "Test.tmr".
    if (!path.toLower().contains(QLatin1String(".tmr")))
        path += QStringLiteral(".tmr");
    IniFile ini(path);
    ini.BeginBatch();
    // Sections of an earlier, larger save would come back at the next load.
    static const QRegularExpression numbered(QStringLiteral("^(timer|row)_\\d+$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // The anchored pattern needs "_" and digits after the prefix, so TimerSet and any other
    // sections stay.
    ini.RemoveSections([](const QString& section) { return numbered.match(section).hasMatch(); });

    const TimerSettings& s = table.settings;
    ini.SetValues(kTimerSet, {
                                 {QStringLiteral("Name"), TrimmedRight(s.ProfileName)},
                                 {QStringLiteral("Interval"), s.IntervalText},
                                 {QStringLiteral("TimerDirection"), QString::number(s.TimerDirection)},
                                 {QStringLiteral("Dependent"), QString::number(s.Dependent)},
                                 {QStringLiteral("AutoNextTimer"), QString::number(s.AutoNextTimer)},
                                 {QStringLiteral("NextAnimalTimer"), QString::number(s.NextAnimalTimer)},
                                 {QStringLiteral("Sound"), QString::number(s.Sound)},
                                 {QStringLiteral("SoundFileName"), s.SoundFileName},
                                 {QStringLiteral("CurRow"), QString::number(s.CurRow)},
                                 {QStringLiteral("CurCol"), QString::number(s.CurCol)},
                             });
    // n counts only the sections written. Columns with neither name nor interval are skipped, so
    // Timer_1, Timer_2, Timer_3 may hold columns 1, 4 and 9, with the real column kept in Index.
    int n = 0;
    for (int k = 1; k <= table.Numcols; ++k) {
        if (table.TimerName[k].isEmpty() && table.TimerIntervalText[k].isEmpty())
            continue;
        ini.SetValues(TimerSection(++n),
                      {
                          {kIndex, QString::number(k)},
                          {kName, TrimmedRight(table.TimerName[k])},
                          {QStringLiteral("Time"), TrimmedRight(table.TimerIntervalText[k])},
                      });
    }
    // Every row up to Numrows gets a section, even when its name is still just its number.
    for (int r = 1; r <= table.Numrows; ++r)
        ini.SetValues(RowSection(r), {{kIndex, QString::number(r)}, {kName, TrimmedRight(table.RowName[r])}});
    // The batch is written only here. Success or failure of the whole file is known only at this
    // point, and ErrorString supplies the reason.
    if (ini.EndBatch())
        return true;
    if (error)
        *error = ini.ErrorString();
    return false;
}

QString ProfileCaption(const QString& path) {
    return WithoutExtension(FileNameOf(path)) + QStringLiteral("  -  Horaplex");
}

QString NoNameProfilePath(const QString& timerFolder, const Translator& translate) {
    return WithTrailingSeparator(timerFolder) + Translated(translate, TimerTexts::NoName) +
           QStringLiteral(".tmr");
}

QString SaveNoNameProfile(const TimerTable& table, const QString& timerFolder, const QString& programFolder,
                          const Translator& translate, QString* error) {
    // QDir::mkpath also returns true for a folder that already exists. Only an empty folder name
    // or a failed creation falls back to the program folder.
    const bool folderReady = !timerFolder.isEmpty() && QDir().mkpath(timerFolder);
    QString path = NoNameProfilePath(folderReady ? timerFolder : programFolder, translate);
    // The path is returned whether or not the write succeeded; a failure shows only through error.
    SaveProfile(table, path, error);
    return path;
}
