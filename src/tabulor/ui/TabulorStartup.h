#pragma once

#include <QString>
#include <QStringList>

class LanguageFile;
class WindowFinder;
struct TabulorContext;

// The caption by which Kestrelog and a second Tabulor find the running one.
QString TabulorCaption(LanguageFile& language);

// When a Tabulor window is already on the desktop: brings it forward and returns true, so that this
// instance ends at once without showing anything or writing any settings.
bool RaiseRunningTabulor(LanguageFile& language, WindowFinder& finder);

// Brings Kestrelog's launcher back from the minimised state and to the front; nothing when it is not there.
void RestoreKestrelogWindow(WindowFinder& finder);

// The window side of a Tabulor run: the single-instance claim, before any file is read, then the main
// window until it closes. A second start asks the first to come forward and ends without writing
// anything.
// arguments: the command line without the program name.
int RunTabulorWindow(TabulorContext& context, const QStringList& arguments);
