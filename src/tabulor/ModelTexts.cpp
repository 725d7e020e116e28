/*
 * Matches a text the models returned against the built-in string of each of their keyed texts and
 * translates the first match. Any other text comes back unchanged.
 */
#include "ModelTexts.h"

#include "AnalysisTexts.h"
#include "Lang.h"
#include "TabulorTexts.h"

QString Translated(LanguageFile& language, const TabulorText& text) {
    return language.Translate(text);
}

QString TranslatedModelText(LanguageFile& language, const QString& builtIn) {
    using namespace TabulorTexts;
    for (const TabulorText& text :
         {IntervalEndNotPositive, IntervalBoundsEqual, IntervalsOverlap, IntervalPartTooLarge,
          EnterIntervalSetName, AllIntervalSetsUsed, SectionFiles, SectionIntervals, SectionEvents,
          TableTooLargeForSheet, CellTextTooLong, AnalysisTexts::TooManyBins}) {
        if (text.toString() == builtIn)
            return Translated(language, text);
    }
    return builtIn;
}
