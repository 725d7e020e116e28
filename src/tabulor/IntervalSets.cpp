/*
 * Stores saved interval sets in an INI file, one per section from 1 to 99, each with a Name key
 * and numbered entries holding a label, a begin and an end. Listing and saving by name find sets
 * through their Name. Loading reads entries from 1 up to the first gap, and saving writes an empty
 * name after the last entry to mark that gap.
 */
#include "IntervalSets.h"

#include "IniFile.h"
#include "Numbers.h"
#include "Paths.h"
#include "ReadSetting.h"
#include "TabulorTexts.h"

#include <charconv>

namespace {

// Section names carry two digits, so sections run from Profile01 to Profile99.
constexpr int kSections = 99;
const QString kName = QStringLiteral("Name");

QString SectionName(int section) {
    return QStringLiteral("Profile%1").arg(section, 2, 10, QChar(u'0'));
}

QString EntryKey(int entry, const char* part) {
    return QStringLiteral("Int%1_").arg(entry, 2, 10, QChar(u'0')) + QLatin1String(part);
}

// The shortest decimal text that reads back as the same single-precision value.
QString BoundText(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

} // namespace

QList<IntervalSetName> ListIntervalSets(const IniFile& file) {
    QList<IntervalSetName> sets;
    for (int section = 1; section <= kSections; ++section) {
        // A section counts as a saved set only when its name, cut at any NUL, is not empty.
        const QString name = CutAtNul(file.value(SectionName(section), kName));
        if (!name.isEmpty())
            sets.append({section, name});
    }
    return sets;
}

QList<Interval> LoadIntervalSet(IniFile& file, int section) {
    QList<Interval> intervals;
    const QString sectionName = SectionName(section);
    // The loop has no upper bound: it stops at the first entry with an empty name, begin or end,
    // such as the empty name SaveIntervalSet writes after the last entry.
    for (int entry = 1;; ++entry) {
        Interval interval;
        interval.label = ReadSetting(file, sectionName, EntryKey(entry, "name"), QString());
        if (interval.label.isEmpty())
            break;
        const QString begin = ReadSetting(file, sectionName, EntryKey(entry, "begin"), QString());
        if (begin.isEmpty())
            break;
        const QString end = ReadSetting(file, sectionName, EntryKey(entry, "end"), QString());
        if (end.isEmpty())
            break;
        // Bounds are taken from the number at the start of each text and narrowed to single
        // precision, which is the precision BoundText writes.
        interval.begin = float(LeadingNumber(begin));
        interval.end = float(LeadingNumber(end));
        intervals.append(interval);
    }
    return intervals;
}

bool SaveIntervalSet(IniFile& file, int section, const QString& name, const QList<Interval>& intervals) {
    const QString sectionName = SectionName(section);
    // One write of the file for the whole set: a write per key made 10,000 intervals take minutes.
    file.BeginBatch();
    file.setValue(sectionName, kName, name);
    int entry = 1;
    for (const Interval& interval : intervals) {
        file.setValue(sectionName, EntryKey(entry, "name"), interval.label);
        file.setValue(sectionName, EntryKey(entry, "begin"), BoundText(interval.begin));
        file.setValue(sectionName, EntryKey(entry, "end"), BoundText(interval.end));
        ++entry;
    }
    // This empty name just past the last entry ends the set for LoadIntervalSet, so entries left
    // over from a longer set saved earlier are not read back.
    file.setValue(sectionName, EntryKey(entry, "name"), QString());
    return file.EndBatch();
}

void DeleteIntervalSet(IniFile& file, int section) {
    const QString sectionName = SectionName(section);
    file.setValue(sectionName, kName, QString());
    for (int entry = 1; entry <= 10; ++entry) {
        if (!CutAtNul(file.value(sectionName, EntryKey(entry, "name"))).isEmpty())
            file.setValue(sectionName, EntryKey(entry, "name"), QString());
    }
}

SaveSetOutcome SaveNamedIntervalSet(IniFile& file, const QString& name, const QList<Interval>& intervals) {
    if (name.isEmpty())
        return {false, TabulorTexts::EnterIntervalSetName.toString()};
    int target = 0;
    // A set already saved under exactly this name is overwritten in place. Sections are listed in
    // rising order, so the lowest such section is used.
    for (const IntervalSetName& listed : ListIntervalSets(file)) {
        if (listed.name == name) {
            target = listed.section;
            break;
        }
    }
    // Otherwise the lowest section whose name is empty is used.
    for (int section = 1; section <= kSections && target == 0; ++section) {
        if (CutAtNul(file.value(SectionName(section), kName)).isEmpty())
            target = section;
    }
    // With every section taken, no saved set is overwritten.
    if (target == 0)
        return {false, TabulorTexts::AllIntervalSetsUsed.toString()};
    if (!SaveIntervalSet(file, target, name, intervals))
        return {false, TabulorTexts::CantWriteFile.toString()};
    return {true, QString()};
}
