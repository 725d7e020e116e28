/*
 * Reads and writes Tabulor's own settings file in a given folder, and also reads two folder paths
 * from Kestrelog's settings file kept in the same folder. Loading brings every number into its
 * range, so callers get usable values whatever the file holds. Saving writes only Tabulor's own
 * keys, all in the Common section. Agreement times are held in memory as hundredths and stored in
 * the file as seconds text.
 */
#include "TabulorSettings.h"

#include "EventStats.h"
#include "IniFile.h"
#include "KestrelogIni.h"
#include "Numbers.h"
#include "Paths.h"
#include "ReadSetting.h"
#include "Scoring.h"

#include <QDir>
#include <QLocale>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString kCommon = QStringLiteral("Common");
const QString kLastTablePath = QStringLiteral("LastTablePath");
const QString kAgreementBin = QStringLiteral("AgreementBin");
const QString kAgreementTolerance = QStringLiteral("AgreementTolerance");
// The agreement dialog's spin boxes go no further.
constexpr qint64 kLargestAgreementHundredths = 3600 * 100;

// Reads a key of the Common section as an integer; the default is given as text, in the form
// stored in the file.
int ReadNumber(IniFile& file, const QString& key, const QString& defaultValue) {
    return LeadingInteger(ReadSetting(file, kCommon, key, defaultValue));
}

// Seconds with a decimal point whatever the locale, as the file is shared between machines.
QString SecondsText(qint64 hundredths) {
    // QString::number ignores the locale, so 150 hundredths are written as "1.5" on every machine.
    return QString::number(double(hundredths) / 100);
}

// Seconds written with a point (or a comma, typed by hand) in hundredths; the default when the value is
// no number of seconds from `least` hundredths up to an hour.
qint64 ReadHundredths(IniFile& file, const QString& key, qint64 defaultValue, qint64 least) {
    bool ok = false;
    // A hand-typed "1,5" becomes "1.5" here and reads as 1.5 seconds; the C locale accepts only
    // the point, which is why the comma is replaced first.
    const double seconds = QLocale::c().toDouble(
        ReadSetting(file, kCommon, key, SecondsText(defaultValue)).trimmed().replace(u',', u'.'), &ok);
    // The range is checked in seconds: for the bin (least 1), "0.004" and "3600.5" fall outside
    // 0.01 to 3600 and give the default. A failed parse does too, and so does NaN, since it fails
    // both comparisons.
    if (!ok || !(seconds >= double(least) / 100 && seconds <= double(kLargestAgreementHundredths) / 100))
        return defaultValue;
    // The max keeps the result from dropping under `least` once seconds are turned into
    // hundredths.
    return std::max(Hundredths(seconds), least);
}

} // namespace

QString DefaultSettingsFolder() {
    return KestrelogIni::FolderIn(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

TabulorSettings LoadTabulorSettings(const QString& settingsFolder) {
    // mkpath also creates any missing parent folders and does nothing when the folder already
    // exists.
    QDir().mkpath(settingsFolder);
    IniFile file(WithTrailingSeparator(settingsFolder) + kTabulorSettingsFileName);
    TabulorSettings settings;
    // Flags and the table type are 0 or 1: any other non-zero value counts as 1.
    settings.tableType = ReadNumber(file, QStringLiteral("TableType"), QStringLiteral("0")) != 0 ? 1 : 0;
    settings.fullTime = ReadNumber(file, QStringLiteral("FullTime"), QStringLiteral("1")) != 0 ? 1 : 0;
    settings.filePreview = ReadNumber(file, QStringLiteral("FilePreview"), QStringLiteral("1")) != 0 ? 1 : 0;
    const int outParam = ReadNumber(file, QStringLiteral("OutParam"), QStringLiteral("0"));
    // outParam is a position counted from 0, so kOutputParameterCount itself is out of range and
    // falls back to 0.
    settings.outParam = outParam >= 0 && outParam < kOutputParameterCount ? outParam : 0;
    settings.lastPath = ReadSetting(file, kCommon, QStringLiteral("LastPath"), QString());
    settings.tablePath = ReadSetting(file, kCommon, kLastTablePath, QString());
    const AgreementSettings agreementDefaults;
    // A bin must be at least one hundredth, while the tolerance may be zero.
    settings.agreement.bin = ReadHundredths(file, kAgreementBin, agreementDefaults.bin, 1);
    settings.agreement.tolerance = ReadHundredths(file, kAgreementTolerance, agreementDefaults.tolerance, 0);

    // This file only reads Kestrelog's settings: SaveTabulorSettings writes neither keyPath nor
    // resultsPath.
    const IniFile kestrelog(WithTrailingSeparator(settingsFolder) + KestrelogIni::kFileName);
    settings.keyPath = CutAtNul(kestrelog.value(KestrelogIni::kCommon, KestrelogIni::kKeyPath));
    settings.resultsPath = CutAtNul(kestrelog.value(KestrelogIni::kCommon, KestrelogIni::kResultsPath));
    settings.lastPath = settings.resultsPath;
    return settings;
}

void SaveTabulorSettings(const QString& settingsFolder, const TabulorSettings& settings) {
    IniFile file(WithTrailingSeparator(settingsFolder) + kTabulorSettingsFileName);
    file.setValue(kCommon, QStringLiteral("LastPath"), settings.lastPath);
    // LastGraphPath is not held in TabulorSettings and is always written empty.
    file.setValue(kCommon, QStringLiteral("LastGraphPath"), QString());
    file.setValue(kCommon, kLastTablePath, settings.tablePath);
    file.setValue(kCommon, QStringLiteral("TableType"), QString::number(settings.tableType));
    file.setValue(kCommon, QStringLiteral("FullTime"), QString::number(settings.fullTime));
    file.setValue(kCommon, QStringLiteral("FilePreview"), QString::number(settings.filePreview));
    file.setValue(kCommon, QStringLiteral("OutParam"), QString::number(settings.outParam));
    // The agreement times go out through SecondsText, the same form ReadHundredths reads back.
    file.setValue(kCommon, kAgreementBin, SecondsText(settings.agreement.bin));
    file.setValue(kCommon, kAgreementTolerance, SecondsText(settings.agreement.tolerance));
}
