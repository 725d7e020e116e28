#pragma once

#include <QString>

class LanguageFile;
struct TabulorSession;

// The detailed information on one recording (index in the recordings list): its video, its number of
// events, its total time and, unless the whole recording is counted, its rows per interval. Lines end
// with CR LF. Loads the recording's file when another one is loaded; empty when it cannot be loaded.
QString PreviewInfo(TabulorSession& session, int recording, LanguageFile& language);
