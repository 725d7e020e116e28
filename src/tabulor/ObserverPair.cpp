/*
 * Builds the pair of compared recordings by loading and scoring each recording in turn, and turns
 * a pair into its agreement text, which gets an agreement only when both scorings exist.
 */
#include "ObserverPair.h"

#include "RecordScan.h"
#include "TableRows.h"
#include "TabulorSession.h"

namespace {

void Take(TabulorSession& session, int recording, ComparedRecording& compared,
          std::optional<Scoring>& scoring) {
    const bool loaded = EnsureLoaded(session, recording);
    const RecordingEntry& entry = session.recordings[recording];
    compared = {RowNameOf(entry, session.table.headerComments(), loaded), entry.path};
    // The name and path are always filled in, but the scoring stays empty when the file cannot be
    // loaded, so the text can still name both recordings.
    if (loaded)
        scoring = ScoringOf(session.table, RowsOf(session, recording));
}

} // namespace

QString ObserverPair::text(const AgreementSettings& settings, const QLocale& locale,
                           const TextOf& textOf) const {
    std::optional<Agreement> agreement;
    if (scoringA && scoringB)
        agreement = CompareScorings(*scoringA, *scoringB, settings);
    return AgreementText(agreement, a, b, settings, locale, textOf);
}

ObserverPair ObserverPairOf(TabulorSession& session, int recordingA, int recordingB) {
    ObserverPair pair;
    Take(session, recordingA, pair.a, pair.scoringA);
    Take(session, recordingB, pair.b, pair.scoringB);
    return pair;
}
