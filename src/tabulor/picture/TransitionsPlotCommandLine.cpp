/*
 * Runs the transitions plot from the command line. It parses the arguments, reads the counts,
 * splits them into blocks and saves one diagram per block, naming each file written on out.
 * Refused arguments and failed writes end the run at once, while unreadable record files only
 * change the final exit code.
 */
#include "TransitionsPlotCommandLine.h"

#include "CommandLineExitCodes.h"
#include "CommandLineFeedback.h"
#include "TransitionDiagram.h"
#include "TransitionDiagramFile.h"
#include "TransitionsCommandLine.h"

#include <QIODevice>

using namespace CommandLineExit;

int RunTransitionsPlotCommandLine(const QStringList& arguments, QIODevice& out, QIODevice& err) {
    const std::optional<TransitionsArguments> options = ParseTransitionsCommandLine(arguments);
    // Arguments that parse but lack --plot, or name an output without a picture extension, get the
    // usage text.
    if (!options || !options->plot || !PictureFormatOf(options->outFile)) {
        err.write(kTransitionsUsage);
        return kUsageError;
    }
    CommandLineFeedback feedback(err);
    const std::optional<TransitionCounts> counts = ReadTransitionsCommandLineCounts(*options, feedback, err);
    if (!counts)
        return kUsageError;
    const TransitionDiagramWords words = TransitionDiagramWords::BuiltIn();
    const bool perRecording = options->counting.perRecording;
    const std::vector<TransitionBlock> blocks = TransitionBlocks(*counts, options->counting);
    for (size_t n = 0; n < blocks.size(); ++n) {
        const TransitionDiagram diagram(counts->names, blocks[n],
                                        TransitionDiagram::Title(blocks[n], perRecording, words), words,
                                        options->minProbability);
        // With per-recording counting, block n goes to a path numbered from 1, so the third block
        // gets 3; otherwise the given path is used.
        const QString path =
            perRecording ? NumberedPicturePath(options->outFile, int(n) + 1) : options->outFile;
        QString error;
        if (!SaveTransitionDiagram(diagram, path, &error)) {
            err.write(QStringLiteral("tabulor: cannot write %1: %2\n").arg(path, error).toUtf8());
            // The first failed write stops the loop, so no later block is drawn.
            return kOutputNotWritten;
        }
        out.write((path + u'\n').toUtf8());
    }
    // Unreadable inputs are judged only after every block was written.
    return feedback.anyUnreadable() ? kInputNotRead : kDone;
}
