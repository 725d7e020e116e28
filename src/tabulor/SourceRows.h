#pragma once

#include <QString>
#include <QStringList>

class LanguageFile;
struct TabulorSession;

// What the source viewer shows of one recording (index in the recordings list).

// The fixed header line: key, event, time, duration, clock time, TAB-separated.
QString SourceHeader(LanguageFile& language);
// The viewer's caption: display name without trailing blanks, " - ", file name in upper case.
QString SourceCaption(const TabulorSession& session, int recording);
// One line per row of the recording: its lower-case cells in column order, each followed by a TAB; a
// line longer than a screen shows is cut, and ends in "…".
// Loads the recording's file when another one is loaded; empty when it cannot be loaded.
QStringList SourceLines(TabulorSession& session, int recording);
