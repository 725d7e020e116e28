#pragma once

#include "WindowFinder.h"

#include <QString>
#include <QStringList>

#include <functional>

class ProcessLauncher;

// Kestrelog's side of the companion program: Tabulor's main window is found by its translated caption
// and brought forward; otherwise the tabulor executable beside kestrelog is started with the names of
// the record files saved in this run.
class TabulorLink {
public:
    // caption: the translated caption of Tabulor's main window, asked at every search so that a
    // language file that changes it is followed.
    TabulorLink(WindowFinder& finder, ProcessLauncher& launcher, QString executableFolder,
                std::function<QString()> caption);

    // Looks for Tabulor's main window and remembers it; true when found.
    bool CheckTablesLoaded();
    // Brings the running Tabulor forward, or starts one with the record names (bare file names, in the
    // order saved). A missing executable starts nothing.
    void StartOrShow(const QStringList& savedRecordNames);

    QString ExecutablePath() const;
    WindowFinder::WindowId window() const { return m_window; }

private:
    WindowFinder& m_finder;
    ProcessLauncher& m_launcher;
    QString m_executableFolder;
    std::function<QString()> m_caption;
    WindowFinder::WindowId m_window = WindowFinder::NoWindow;
};
