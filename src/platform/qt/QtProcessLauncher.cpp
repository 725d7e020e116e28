#include "QtProcessLauncher.h"

#include <QProcess>

bool QtProcessLauncher::StartDetached(const QString& program, const QStringList& arguments,
                                      const QString& workingFolder) {
    return QProcess::startDetached(program, arguments, workingFolder);
}
