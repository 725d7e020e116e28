#pragma once

#include "ProcessLauncher.h"

class QtProcessLauncher final : public ProcessLauncher {
public:
    bool StartDetached(const QString& program, const QStringList& arguments,
                       const QString& workingFolder = QString()) override;
};
