#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The status page of a player's web interface ("/variables.html"): one `<p id="NAME">VALUE</p>` per
// field. Values are taken verbatim up to the next "</p>"; a missing field is empty. A field cut off
// before its "</p>" is unread (null) and keeps its last value; the fields read beside it are kept.
struct WebStatus {
    std::optional<QString> filePath;
    std::optional<int> positionMs;
    // -1 none, 0 stopped, 1 paused, 2 playing; -1 also when the page does not say.
    std::optional<int> state;
    // Playback speed, 1 when the page does not say.
    std::optional<double> rate;
};

// Null for a reply to be ignored: empty or the exact text "Error".
std::optional<WebStatus> ParseWebStatus(const QByteArray& body);
