/*
 * Builds one list of every keyed text by appending each table's kAll entries in a fixed order,
 * then one text per output parameter numbered from 1 up to kOutputParameterCount.
 */
#include "KeyedTexts.h"

#include "AgreementTexts.h"
#include "AnalysisTexts.h"
#include "EventStats.h"
#include "RecordingTexts.h"
#include "TabulorTexts.h"
#include "TimelineTexts.h"
#include "TimerTexts.h"
#include "VideoTexts.h"

namespace {

// Works for any table that can be iterated as LangText values; entries keep their order and
// duplicates are kept.
template <typename Table> void Append(QList<LangText>& texts, const Table& table) {
    for (const LangText& text : table)
        texts.append(text);
}

} // namespace

QList<LangText> KeyedTexts() {
    QList<LangText> texts;
    Append(texts, RecordingTexts::kAll);
    Append(texts, VideoTexts::kAll);
    Append(texts, TimerTexts::kAll);
    Append(texts, TabulorTexts::kAll);
    Append(texts, AgreementTexts::kAll);
    Append(texts, AnalysisTexts::kAll);
    Append(texts, TimelineTexts::kAll);
    for (int p = 1; p <= kOutputParameterCount; ++p)
        texts.append(OutputParameterText(p));
    return texts;
}
