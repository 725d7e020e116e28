#pragma once

#include <QString>
#include <QStringList>

// Starts other programs. Arguments go to the program one by one, never through a shell, so a file name
// with spaces, quotes or shell characters arrives as it stands.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Starts `program` on its own (it outlives this program) in `workingFolder` (empty: the current
    // folder). False when it could not be started.
    virtual bool StartDetached(const QString& program, const QStringList& arguments,
                               const QString& workingFolder = QString()) = 0;
};
