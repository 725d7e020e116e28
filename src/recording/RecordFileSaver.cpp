/*
 * Runs the save dialog and writes the record file, keeping the results folder in the settings and
 * the name of each file saved. SaveRecordFile first calls AskForPath, which asks again until the
 * user picks a file that does not exist yet, confirms the overwrite, or cancels. Only after that
 * is the folder stored and the file written. A failed write is reported and leaves the saved-names
 * list as it was.
 */
#include "RecordFileSaver.h"

#include "Notifier.h"
#include "Paths.h"
#include "RecordFile.h"
#include "RecordingTexts.h"
#include "RunDialogs.h"
#include "SettingsStore.h"

#include <QFileInfo>

RecordFileSaver::RecordFileSaver(SettingsStore& store, RunDialogs& dialogs, Notifier& notifier,
                                 Translator translate)
    : m_store(store), m_dialogs(dialogs), m_notifier(notifier), m_translate(std::move(translate)) {}

QString RecordFileSaver::AskForPath() {
    QString& resultsPath = m_store.settings.ResultsPath;
    // A stored folder that is no longer a directory is cleared, so neither the default name nor
    // the dialog starts from it.
    if (!QFileInfo(resultsPath).isDir())
        resultsPath.clear();
    QString defaultName = DefaultRecordName(resultsPath, RecordDatePart(m_today(), QLocale::system()));
    for (;;) {
        // The dialog's answer is cut at its first NUL; an empty result means the user cancelled.
        QString path = CutAtNul(m_dialogs.ChooseRecordFile(defaultName, resultsPath));
        if (path.isEmpty())
            return QString();
        resultsPath = FolderOf(path);
        // The test looks for ".txt" anywhere in the lowercased path, so "data.TXT" and "a.txt.bak"
        // keep their names; any other path has its trailing blanks cut and gets ".txt" added.
        if (!path.toLower().contains(QLatin1String(".txt")))
            path = TrimmedRight(path) + QStringLiteral(".txt");
        if (!QFileInfo::exists(path))
            return path;
        const QString question =
            Translated(m_translate, RecordingTexts::QuestionOverwrite) + u'\n' + FileNameOf(path);
        if (m_dialogs.AskQuestion(question, RunDialogs::No) == RunDialogs::Yes)
            return path;
        // After a No the dialog opens again and offers the refused path as the name.
        defaultName = path;
    }
}

bool RecordFileSaver::SaveRecordFile(const QList<QString>& lines, bool videoMode) {
    const QString path = AskForPath();
    if (path.isEmpty())
        return false;
    StoreResultsPath(m_store, FolderOf(path));
    QString error;
    if (!WriteRecordFile(path, lines, videoMode, &error)) {
        // The space goes between text and path here: a language file keeps no trailing blank.
        m_notifier.ShowError(Translated(m_translate, RecordingTexts::RecordNotSaved) + u' ' + path + u'\n' +
                                 error,
                             QStringLiteral("Kestrelog"));
        return false;
    }
    // Only a successful write adds the name, so the list holds files that were actually written.
    m_savedRecordNames.append(FileNameOf(path));
    m_notifier.ShowNotice(Translated(m_translate, RecordingTexts::Saved), QString());
    return true;
}
