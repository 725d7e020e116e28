#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The status page of a player's web interface ("/variables.html"): one `<p id="NAME">VALUE</p>` per
// field. Values are taken verbatim up to the next "</p>"; a missing field is empty.
struct WebStatus {
    QString filePath;
    int positionMs = 0;
    // -1 none, 0 stopped, 1 paused, 2 playing; -1 also when the page does not say.
    int state = -1;
    // Playback speed, 1 when the page does not say.
    double rate = 1;
};

// Null for a reply to be ignored: empty, the exact text "Error", or a field cut off before its "</p>".
std::optional<WebStatus> ParseWebStatus(const QByteArray& body);
