#pragma once

#include "TabulorTexts.h"

namespace AnalysisTexts {
inline constexpr TabulorText TooManyBins{"c_TooManyBins",
                                         u"Отрезков получилось бы больше 32767: выберите отрезок длиннее."};
inline constexpr TabulorText BadBinWidth{"c_BadBinWidth",
                                         u"Длина отрезка: число секунд больше 0, например 30 или 0,5."};
inline constexpr TabulorText NoLengthToBin{
    "c_NoLengthToBin", u"В выбранных файлах нет записей с длительностью: задайте интервалы для разбиения."};
inline constexpr TabulorText StateNotHeld{
    "c_StateNotHeld", u"«%1» не длится и не переключается: выберите длящееся или переключаемое событие."};
inline constexpr TabulorText TransitionsCommand{"c_Transitions", u"Переходы между событиями…"};
inline constexpr TabulorText TransitionsCaption{"c_TransitionsCaption", u"Переходы между событиями"};
inline constexpr TabulorText TransitionsLag{"c_TransitionsLag", u"Через сколько событий"};
inline constexpr TabulorText TransitionsNoRepeats{"c_TransitionsNoRepeats", u"Без повторов"};
inline constexpr TabulorText TransitionsPerRecording{"c_TransitionsPerRecording", u"По каждой записи"};
} // namespace AnalysisTexts
