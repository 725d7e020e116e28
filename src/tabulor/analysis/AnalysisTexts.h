#pragma once

#include "TabulorTexts.h"

namespace AnalysisTexts {
inline constexpr TabulorText BinWidthInvalid{"c_BinWidthInvalid",
                                             u"Ширина отрезка должна быть не меньше 0,01 с."};
inline constexpr TabulorText TooManyBins{"c_TooManyBins",
                                         u"Отрезков получилось бы больше 32767: выберите отрезок длиннее."};
inline constexpr TabulorText SplitIntoBins{"c_SplitIntoBins", u"Разбить на отрезки по"};
inline constexpr TabulorText Seconds{"c_SecondsShort", u"с"};
inline constexpr TabulorText OnlyWhile{"c_OnlyWhile", u"Только пока идёт"};
inline constexpr TabulorText OnlyWhileNot{"c_OnlyWhileNot", u"Только пока не идёт"};
inline constexpr TabulorText AnyTime{"c_AnyTime", u"Всё время"};
} // namespace AnalysisTexts
