/*
 * Gets the file names and the row to select from ListCommandFiles, then refills the list with its
 * signals blocked, so clearing and reselecting raise no selection handlers.
 */
#include "CommandFileList.h"

#include "CommandListFiles.h"
#include "SettingsStore.h"

#include <QListWidget>
#include <QSignalBlocker>

int FillCommandFileList(QListWidget& list, CommandList& commands, SettingsStore& store) {
    const CommandFileListing listing =
        ListCommandFiles(commands, store.settings, store.folders.programFolder);
    const QSignalBlocker Blocker(list);
    list.clear();
    list.addItems(listing.names);
    list.setCurrentRow(listing.selected);
    return listing.selected;
}
