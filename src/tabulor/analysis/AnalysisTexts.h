/*
 * Keyed texts for the analysis commands and the transition diagrams. Each TabulorText pairs a
 * language key with its Russian default text. kAll gathers them all so that the complete language
 * file lists every key.
 */
#pragma once

#include "TabulorTexts.h"

namespace AnalysisTexts {
// The 32767 limit is written into the wording itself; the text has no placeholder for it.
inline constexpr TabulorText TooManyBins{"c_TooManyBins",
                                         u"Отрезков получилось бы больше 32767: выберите отрезок длиннее."};
// The examples in this text write the decimal separator as a comma ("0,5"), as Russian text does.
inline constexpr TabulorText BadBinWidth{"c_BadBinWidth",
                                         u"Длина отрезка: число секунд больше 0, например 30 или 0,5."};
inline constexpr TabulorText NoLengthToBin{
    "c_NoLengthToBin", u"В выбранных файлах нет записей с длительностью: задайте интервалы для разбиения."};
// The single placeholder %1 sits inside guillemets.
inline constexpr TabulorText StateNotHeld{
    "c_StateNotHeld", u"«%1» не длится и не переключается: выберите длящееся или переключаемое событие."};
inline constexpr TabulorText TransitionsCommand{"c_Transitions", u"Переходы между событиями…"};
inline constexpr TabulorText TransitionsCaption{"c_TransitionsCaption", u"Переходы между событиями"};
inline constexpr TabulorText TransitionsLag{"c_TransitionsLag", u"Через сколько событий"};
inline constexpr TabulorText TransitionsNoRepeats{"c_TransitionsNoRepeats", u"Без повторов"};
inline constexpr TabulorText TransitionsPerRecording{"c_TransitionsPerRecording", u"По каждой записи"};
inline constexpr TabulorText TransitionsThreshold{"c_TransitionsThreshold", u"Стрелки при P ≥"};
// %1 is the only placeholder here.
inline constexpr TabulorText DiagramAllRecordings{"c_DiagramAllRecordings", u"Все записи (%1)"};
// This text carries three placeholders, %1 to %3.
inline constexpr TabulorText DiagramOneRecording{"c_DiagramOneRecording", u"%1, запись %2 %3"};
// The ±1.96 thresholds in this legend text and the next are fixed in the wording, not filled in.
inline constexpr TabulorText DiagramMoreOften{"c_DiagramMoreOften", u"чаще случайного (z ≥ 1,96)"};
inline constexpr TabulorText DiagramLessOften{"c_DiagramLessOften", u"реже случайного (z ≤ −1,96)"};
inline constexpr TabulorText DiagramAsOften{"c_DiagramAsOften", u"без значимого отличия"};
// The arrow-width legend takes one value through %1.
inline constexpr TabulorText DiagramArrowWidth{"c_DiagramArrowWidth", u"толщина стрелки — P(j | i) ≥ %1"};
inline constexpr TabulorText DiagramNodeArea{"c_DiagramNodeArea", u"площадь круга — число событий"};
// Every keyed text above, for the complete language file; a new text goes here too.
inline constexpr TabulorText kAll[] = {TooManyBins,          BadBinWidth,          NoLengthToBin,
                                       StateNotHeld,         TransitionsCommand,   TransitionsCaption,
                                       TransitionsLag,       TransitionsNoRepeats, TransitionsPerRecording,
                                       TransitionsThreshold, DiagramAllRecordings, DiagramOneRecording,
                                       DiagramMoreOften,     DiagramLessOften,     DiagramAsOften,
                                       DiagramArrowWidth,    DiagramNodeArea};
} // namespace AnalysisTexts
