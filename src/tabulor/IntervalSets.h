#pragma once

#include "Intervals.h"

#include <QList>
#include <QString>

class IniFile;

// Saved interval sets: sections Profile01 … Profile99 of "KL_Tables.INI".
struct IntervalSetName {
    int section = 0; // 1 to 99
    QString name;
};

QList<IntervalSetName> ListIntervalSets(const IniFile& file);
// The set's intervals up to the first entry with an empty name, begin or end.
QList<Interval> LoadIntervalSet(IniFile& file, int section);
// False when the file cannot be written.
bool SaveIntervalSet(IniFile& file, int section, const QString& name, const QList<Interval>& intervals);
void DeleteIntervalSet(IniFile& file, int section);

// Saves the intervals under a name: into the section of the listed set of exactly that name, or else
// into a free section. The refusal text when the name is empty or every section is in use.
struct SaveSetOutcome {
    bool saved = false;
    QString refusal;
};
SaveSetOutcome SaveNamedIntervalSet(IniFile& file, const QString& name, const QList<Interval>& intervals);
