#pragma once

#include "TabulorTexts.h"

// The words of a timeline picture, each under its language key.
namespace TimelineTexts {
inline constexpr TabulorText AxisTitle{"c_TimelineAxis", u"Время, с"};
inline constexpr TabulorText RecordingLength{"c_TimelineLength", u"Длительность записи: %1 с"};
inline constexpr TabulorText NoLength{"c_TimelineNoLength",
                                      u"Длительность записи неизвестна (нет строки Exit)"};
inline constexpr TabulorText RecordingEnd{"c_TimelineEnd", u"конец"};
inline constexpr TabulorText NoEvents{"c_TimelineNoEvents", u"В записи нет событий"};
inline constexpr TabulorText Comments{"c_TimelineComments", u"Комментарии"};
// The source viewer's buttons.
inline constexpr TabulorText ShowTimeline{"c_ShowTimeline", u"Временная диаграмма"};
inline constexpr TabulorText ShowRows{"c_ShowRows", u"Строки записи"};
inline constexpr TabulorText CopyPicture{"c_CopyPicture", u"Копировать рисунок"};
// Every keyed text above, for the complete language file; a new text goes here too.
inline constexpr TabulorText kAll[] = {AxisTitle, RecordingLength, NoLength, RecordingEnd, NoEvents,
                                       Comments,  ShowTimeline,    ShowRows, CopyPicture};
} // namespace TimelineTexts
