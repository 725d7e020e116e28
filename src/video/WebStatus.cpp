#include "WebStatus.h"

#include "Numbers.h"

namespace {

// The value of a field: absent gives an empty value; a field without its end makes the reply unreadable.
std::optional<QByteArray> FieldValue(const QByteArray& body, const char* name) {
    const QByteArray marker = QByteArray("<p id=\"") + name + "\">";
    const qsizetype start = body.indexOf(marker);
    if (start < 0)
        return QByteArray();
    const qsizetype valueStart = start + marker.size();
    const qsizetype end = body.indexOf("</p>", valueStart);
    if (end < 0)
        return std::nullopt;
    return body.mid(valueStart, end - valueStart);
}

} // namespace

std::optional<WebStatus> ParseWebStatus(const QByteArray& body) {
    if (body.isEmpty() || body == "Error")
        return std::nullopt;
    WebStatus status;
    // The player sends its paths as UTF-8, unescaped.
    if (const auto filePath = FieldValue(body, "filepath"))
        status.filePath = QString::fromUtf8(*filePath);
    if (const auto position = FieldValue(body, "position"))
        status.positionMs = LeadingInteger(QString::fromLatin1(*position));
    if (const auto state = FieldValue(body, "state"))
        status.state = state->isEmpty() ? -1 : LeadingInteger(QString::fromLatin1(*state));
    if (const auto rate = FieldValue(body, "playbackrate")) {
        const double value = LeadingNumber(QString::fromLatin1(*rate));
        status.rate = value > 0 ? value : 1;
    }
    return status;
}
