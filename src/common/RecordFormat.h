#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

// The record file, as Kestrelog writes it and Tabulor reads it: a header block, the column line, then
// one row per event line. Rows are five TAB-separated fields; their Russian letters are stored as DOS
// code page 866 bytes and every other character as code page 1251 (ToDosCyrillic); lines end in CR LF.
// Tabulor matches every word here with letter case ignored.
namespace RecordFormat {

// The header block.
inline constexpr char kHeaderBegin[] = "<header>";
inline constexpr char kHeaderEnd[] = "</header>";
inline constexpr char kTableBegin[] = "<table>";
// The comments line is "KLComments=..."; a reader takes the value of any key ending in "comments".
inline constexpr char kCommentsKey[] = "KLComments";
inline constexpr char kCommentsKeyEnding[] = "comments";

// The column line: key, event, time, duration, and the clock time, or in video mode the video time.
inline constexpr char kKeyColumn[] = "key";
inline constexpr char kEventColumn[] = "event";
inline constexpr char kTimeColumn[] = "time";
inline constexpr char kDurationColumn[] = "dur";
inline constexpr char kClockColumn[] = "tmofday";
inline constexpr char kVideoTimeColumn[] = "time2";
// Files of other writers may name the time column so.
inline constexpr char kTimeColumnVariant[] = "time1";

// Fields of a row, counted from 1 as readers count them.
enum Field { KeyField = 1, EventField = 2, TimeField = 3, DurationField = 4, LastField = 5 };

// The first field of the rows that are not command events; "Angle" fills the event field too.
inline constexpr char kResetRow[] = "Reset";
inline constexpr char kExitRow[] = "Exit";
inline constexpr char kOpenRow[] = "Open";
inline constexpr char kCloseRow[] = "Close";
inline constexpr char kCommentRow[] = "Comm";
inline constexpr char kAngleRow[] = "Angle";
// The duration field of a toggle's event.
inline constexpr char kToggleOn[] = "ON";
inline constexpr char kToggleOff[] = "OFF";

// The text with every TAB as a blank: a TAB inside a field would give its row a sixth field.
QString OneField(QString text);

// One row as its five fields.
struct Row {
    QString key;
    QString event;
    QString time;
    QString duration;
    QString last;

    // The fields joined by TAB, as the event table shows them and the file stores them; each field
    // through OneField.
    QString text() const;
};

// A row of another kind than a command event: "Reset", "Exit", "Open", "Close" or "Comm", its time and
// its text (comment, video file).
Row SpecialRow(const char* kind, const QString& time, const QString& text);

// The header block up to and with "<table>".
QByteArray HeaderBytes();
// The column line, without its line end.
QByteArray ColumnLine(bool videoMode);
// A row's text as file bytes, with its line end.
QByteArray RowBytes(QStringView row);
// A whole file of these row texts.
QByteArray FileBytes(const QList<QString>& rows, bool videoMode);

} // namespace RecordFormat
