#pragma once

#include "AgreementTable.h"
#include "Scoring.h"

#include <optional>

struct TabulorSession;

// Two recordings of the records list chosen to be compared, A above B, with what each observer scored.
struct ObserverPair {
    ComparedRecording a;
    ComparedRecording b;
    std::optional<Scoring> scoringA; // none when the recording's file cannot be loaded
    std::optional<Scoring> scoringB;

    // The agreement table of the pair (one block).
    QString text(const AgreementSettings& settings, const QLocale& locale = QLocale::system(),
                 const TextOf& textOf = BuiltInText) const;
};

// Loads the recordings' files in turn (recording numbers are list indexes, from 0).
ObserverPair ObserverPairOf(TabulorSession& session, int recordingA, int recordingB);
