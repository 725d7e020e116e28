/*
 * Splits a mode's arguments into options and files in one pass from left to right, starting after
 * the mode word.
 */
#include "CommandLineArguments.h"

std::optional<CommandLineArguments> SplitCommandLine(const QStringList& arguments,
                                                     const QStringList& takingValue,
                                                     const QStringList& standingAlone) {
    CommandLineArguments split;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // For example, in --out x.tsv a.txt - -- -b, --out takes x.tsv, while a.txt, - and -b are
        // files: after -- every argument is a file, even one starting with a dash.
        if (optionsEnded || !argument.startsWith(u'-') || argument.size() == 1) {
            split.files.append(argument);
        } else if (argument == u"--") {
            optionsEnded = true;
        } else if (standingAlone.contains(argument)) {
            split.options.append({argument, QString()});
        } else if (takingValue.contains(argument) && i + 1 < arguments.size()) {
            split.options.append({argument, arguments[i + 1]});
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return split;
}
