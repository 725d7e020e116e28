#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One option of a command line with its value (empty for an option that stands alone).
struct CommandLineOption {
    QString name;
    QString value;
};

// A mode's arguments split into its options, in the order given, and the files.
struct CommandLineArguments {
    QList<CommandLineOption> options;
    QStringList files;
};

// Splits the arguments after the mode word (arguments[0]). An option named in takingValue takes the
// next argument as its value, one in standingAlone takes none; "--" ends the options, and "-" alone is
// a file. nullopt for any other option or a value missing at the end.
std::optional<CommandLineArguments> SplitCommandLine(const QStringList& arguments,
                                                     const QStringList& takingValue,
                                                     const QStringList& standingAlone = {});
