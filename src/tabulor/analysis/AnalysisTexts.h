#pragma once

#include "TabulorTexts.h"

namespace AnalysisTexts {
inline constexpr TabulorText TooManyBins{"c_TooManyBins",
                                         u"Отрезков получилось бы больше 32767: выберите отрезок длиннее."};
} // namespace AnalysisTexts
