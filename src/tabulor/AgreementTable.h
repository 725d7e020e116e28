#pragma once

#include "Agreement.h"
#include "TabulorTexts.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <optional>

// One of the two recordings compared: the name a table row gives it and its record file.
struct ComparedRecording {
    QString name;
    QString path;
};

// The text of a table in the language of the run; the command line keeps the built-in texts.
using TextOf = std::function<QString(const TabulorText&)>;
QString BuiltInText(const TabulorText& text);

// The block of one pair of recordings, TAB-separated with CR LF line ends, closed by an empty line:
// who was compared and up to when, the settings, the time-unit table and the event-matching table,
// each with a last row over all events. Without an agreement (a recording whose rows cannot be read)
// only the two recordings are named.
QString AgreementText(const std::optional<Agreement>& agreement, const ComparedRecording& a,
                      const ComparedRecording& b, const AgreementSettings& settings,
                      const QLocale& locale = QLocale::system(), const TextOf& text = BuiltInText);
