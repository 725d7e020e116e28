#pragma once

class QListWidget;
struct CommandList;
struct SettingsStore;

// Fills a list control with the command-list files of the command-list folder and selects the list in
// use; returns the selected row (-1 for none). The chooser and the editor show the same list.
int FillCommandFileList(QListWidget& list, CommandList& commands, SettingsStore& store);
