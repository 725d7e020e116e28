#pragma once

#include <QString>
#include <QStringList>

// Names of record files as they reach Tabulor: on its command line (from Kestrelog or a shell) or from
// the add-files dialog.

// A command-line text: with a double quote, the texts between double quotes; without one, words
// separated by spaces. Each name is trimmed and cut at a NUL; the first empty name ends the list.
QStringList SplitNames(const QString& commandLine);

// The program's arguments: each argument is one name (Kestrelog hands the names over one by one), unless
// an argument holds double quotes, in which case the arguments are read as one command-line text.
QStringList CommandLineNames(const QStringList& arguments);

// Where a command-line name is read from. Kestrelog passes bare names of its results folder; a shell
// passes paths. An absolute path stands as it is; a relative one is looked for in the results folder
// (the current folder when that is empty), and in the current folder when the results folder lacks it.
QString CommandLinePath(const QString& name, const QString& resultsFolder);

// The files chosen together in the add-files dialog, in the order they are read, and the folder the
// dialog opens in next time. Several files: the first and the last chosen change places; one file:
// read as it is.
struct DialogChoice {
    QString folder;
    QStringList paths;
};
DialogChoice DialogReadOrder(const QStringList& chosenPaths);
