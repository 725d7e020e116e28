/*
 * Finds the companion program's window by a caption asked anew at each search and activates it, or
 * else launches its executable from the program folder with the saved record names.
 */
#include "TabulorLink.h"

#include "Paths.h"
#include "ProcessLauncher.h"

#include <QFileInfo>

TabulorLink::TabulorLink(WindowFinder& finder, ProcessLauncher& launcher, QString executableFolder,
                         std::function<QString()> caption)
    : m_finder(finder), m_launcher(launcher), m_executableFolder(std::move(executableFolder)),
      m_caption(std::move(caption)) {}

QString TabulorLink::ExecutablePath() const {
    return WithTrailingSeparator(m_executableFolder) + QStringLiteral("tabulor");
}

bool TabulorLink::CheckTablesLoaded() {
    // The found window is remembered, or reset to NoWindow when the search fails.
    m_window = m_finder.FindWindow(m_caption());
    return m_window != WindowFinder::NoWindow;
}

void TabulorLink::StartOrShow(const QStringList& savedRecordNames) {
    if (CheckTablesLoaded()) {
        m_finder.ActivateWindow(m_window);
        return;
    }
    const QFileInfo program(ExecutablePath());
    // A missing file or one without execute permission starts nothing and reports nothing.
    if (!program.isFile() || !program.isExecutable())
        return;
    // Each name is one argument: quotes, spaces or shell characters in a name stay part of it.
    m_launcher.StartDetached(program.filePath(), savedRecordNames, m_executableFolder);
}
