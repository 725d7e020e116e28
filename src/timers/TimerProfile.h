#pragma once

#include "Translator.h"

#include <QString>

class TimerTable;

// Timer profiles (.tmr): the titles and intervals of the columns, the row names, the interval between
// animals, the timer options and the selected cell. Started timers are never stored.

// A profile cannot grow the table beyond this many rows or columns; entries beyond it are skipped, so a
// damaged or crafted file cannot claim memory for two billion columns.
constexpr int kMaxProfileTableSize = 10000;

// Reads the profile into the table and its settings; the table keeps its size (or grows) and its started
// timers. Missing keys are written into the file with their defaults, so opening a profile that does not
// exist creates it.
void LoadProfile(TimerTable& table, const QString& path);

// Writes the table into the profile as one whole file: its timer and row sections replace all earlier
// ones, other sections and keys of the file stay. ".tmr" is appended when the name lacks it; path
// becomes the name written. False when the file cannot be written, with the system's reason in error.
bool SaveProfile(const TimerTable& table, QString& path, QString* error = nullptr);

// The window caption for a profile: "Опыт  -  Horaplex".
QString ProfileCaption(const QString& path);

// The profile every closing of the timer window saves and every opening loads: "Без имени.tmr".
QString NoNameProfilePath(const QString& timerFolder, const Translator& translate);

// The save of every closing of the timer window: the table goes to the no-name profile in the timer
// folder, made when missing (the program folder when there is none). Returns the profile's path, which
// becomes the current profile; error is set when the file could not be written.
QString SaveNoNameProfile(const TimerTable& table, const QString& timerFolder, const QString& programFolder,
                          const Translator& translate, QString* error);
