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
    const auto filePath = FieldValue(body, "filepath");
    const auto position = FieldValue(body, "position");
    const auto state = FieldValue(body, "state");
    const auto rate = FieldValue(body, "playbackrate");
    if (!filePath || !position)
        return std::nullopt;
    WebStatus status;
    // The player sends its paths as UTF-8, unescaped.
    status.filePath = QString::fromUtf8(*filePath);
    status.positionMs = LeadingInteger(QString::fromLatin1(*position));
    if (state && !state->isEmpty())
        status.state = LeadingInteger(QString::fromLatin1(*state));
    if (rate && LeadingNumber(QString::fromLatin1(*rate)) > 0)
        status.rate = LeadingNumber(QString::fromLatin1(*rate));
    return status;
}
