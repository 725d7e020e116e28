#pragma once

#include "Translator.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Notifier;
class RunDialogs;
struct SettingsStore;

// Saving the event log as a record file: the dated default name, the save dialog with its overwrite
// question, the results folder and the names of the files saved in this program run.
class RecordFileSaver {
public:
    RecordFileSaver(SettingsStore& store, RunDialogs& dialogs, Notifier& notifier, Translator translate);

    // True when the file was written. Cancelling, or a file that cannot be written (the user is told
    // why), gives false and changes no file.
    bool SaveRecordFile(const QList<QString>& lines, bool videoMode);

    // File names without folder, in the order saved, repeats included; Tabulor is started with them.
    const QStringList& savedRecordNames() const { return m_savedRecordNames; }

    void SetToday(std::function<QDate()> today) { m_today = std::move(today); }

private:
    QString AskForPath();

    SettingsStore& m_store;
    RunDialogs& m_dialogs;
    Notifier& m_notifier;
    Translator m_translate;
    std::function<QDate()> m_today = &QDate::currentDate;
    QStringList m_savedRecordNames;
};
