/*
 * Declares the texts the Tabulor models and windows show outside their tagged controls, each as a
 * compile-time pair of a language key and its default Russian text. Code takes a text by its C++
 * name and calls toString(), so a language file entry under that key can stand in for the default.
 * kAll gathers the keyed texts into one array for writing out a complete language file. The two
 * texts with an empty key are left out of kAll.
 */
#pragma once

#include "LangText.h"

// Texts the Tabulor models hand to the user, and the texts its windows build beyond their tagged
// controls, each with the language key under which a language file may replace it.
struct TabulorText : LangText {};

namespace TabulorTexts {
// Shown with the path when a record file cannot be read, the message
// TabulorFeedback::ReportUnreadable is described as giving.
inline constexpr TabulorText CantOpenFile{"CantOpenFile", u"Не удалось открыть файл"};
// This message has never had a language key of its own.
inline constexpr TabulorText CantReadTableHeader{"", u"Не удалось прочесть заголовок таблицы"};
// Default of TabulorSession::noCommentsText, taken with toString() when a session is made, so the
// session holds it in the language loaded at that moment.
inline constexpr TabulorText NoComments{"c_NoComments", u"[нет комментариев]"};

// The interval checks' messages: the end must be positive, the two bounds must differ, and a new
// interval may not overlap another. Disjoint intervals are what lets the table's row lookup sort
// rows by interval.
inline constexpr TabulorText IntervalEndNotPositive{"c_1319", u"Окончание интервала должно быть больше 0."};
inline constexpr TabulorText IntervalBoundsEqual{"c_1320",
                                                 u"Начало и окончание интервала должны отличаться."};
inline constexpr TabulorText IntervalsOverlap{"c_1321",
                                              u"Новый интервал не может пересекаться с другими интервалами."};
inline constexpr TabulorText IntervalPartTooLarge{
    "c_IntervalPartTooLarge", u"Время интервала вне допустимых пределов (не более 546 мин в форме мм:сс)."};
// An empty key, like that of CantReadTableHeader above, keeps this caption out of kAll.
inline constexpr TabulorText IntervalsCaption{"", u"Intervals"};
inline constexpr TabulorText EnterIntervalSetName{"c_1331", u"Введите имя нового набора интервалов."};
inline constexpr TabulorText AllIntervalSetsUsed{
    "c_IntervalSetsFull", u"Все 99 мест для наборов интервалов заняты. Удалите ненужный набор."};

// MissingSections lists these three, in this order, when a table has no recordings, no intervals
// or no selected events.
inline constexpr TabulorText SectionFiles{"c_1309", u"Файлы"};
inline constexpr TabulorText SectionIntervals{"c_1310", u"Интервалы"};
inline constexpr TabulorText SectionEvents{"c_1311", u"События"};

// Keys mix three forms: c_ with a number, c_ with a name, and bare words such as those of the
// column captions.
inline constexpr TabulorText CantWriteFile{"c_CantWriteFile", u"Не удалось записать файл"};
inline constexpr TabulorText TableFileSaved{"c_TableFileSaved", u"Таблица сохранена"};
// The name offered for a table of several record files.
inline constexpr TabulorText TableFileName{"c_TableFileName", u"Таблица"};
// Messages and offered file names for the two kinds of saved file, the summary table and the
// occurrence list.
inline constexpr TabulorText OccurrencesFileSaved{"c_OccurrencesFileSaved", u"Список появлений сохранён"};
// The name offered for the occurrence list.
inline constexpr TabulorText OccurrencesFileName{"c_OccurrencesFileName", u"Появления"};
inline constexpr TabulorText TableTooLargeForSheet{
    "c_TableTooLargeForSheet",
    u"Таблица не помещается на один лист (не более 1048576 строк и 16384 столбцов)."};
inline constexpr TabulorText CellTextTooLong{"c_CellTextTooLong", u"Текст ячейки длиннее 32767 знаков."};

// Captions that replace the source columns' names in the source copy. A name containing "key"
// takes ColumnKey, then "event" is tried, then "time2" or "tmofday" for the clock time ahead of
// the plain "time", then "dur"; any other name stays as it is.
inline constexpr TabulorText ColumnKey{"Key", u"Клавиша"};
inline constexpr TabulorText ColumnEvent{"Event", u"Событие"};
// This caption is checked ahead of ColumnTime, so a column named "time2" gets the clock-time
// caption although it also contains "time".
inline constexpr TabulorText ColumnClockTime{"Time_hms", u"Время, м:с"};
inline constexpr TabulorText ColumnTime{"Time_Sec", u"Время, с"};
inline constexpr TabulorText ColumnDuration{"Dur_Sec", u"Длит., с"};
// The preview of a recording on the "Файлы" page.
inline constexpr TabulorText TotalEvents{"c_1307", u"Общее число событий:"};
inline constexpr TabulorText TotalRecordTime{"c_TotalRecordTime", u"Общее время регистрации:"};
inline constexpr TabulorText IntervalDistribution{"c_1308", u"Распределение по интервалам:"};
inline constexpr TabulorText NoIntervals{"c_1322", u"интервалы не определены"};
// The "Файлы" page's file dialog and counts.
inline constexpr TabulorText ChooseFiles{"c_1318", u"Выбрать файлы"};
inline constexpr TabulorText RecordingCount{"c_1317", u"Всего записей:"};
inline constexpr TabulorText FileCount{"c_1316", u"Всего файлов:"};
// The dialog that saves a table as a file.
inline constexpr TabulorText SaveTableFile{"c_SaveTableFile", u"Сохранить таблицу в файл"};
inline constexpr TabulorText ReplaceTableFile{"c_ReplaceTableFile", u"Файл уже существует. Заменить его?"};
// Filter texts for the save dialog, each ending in its file pattern in parentheses.
inline constexpr TabulorText FilterXlsx{"c_FilterXlsx", u"Книга Excel (*.xlsx)"};
inline constexpr TabulorText FilterCsv{"c_FilterCsv", u"Текст CSV (*.csv)"};
inline constexpr TabulorText FilterTsv{"c_FilterTsv", u"Текст с табуляциями (*.tsv *.txt)"};
// Every keyed text above, for the complete language file; a new text goes here too.
inline constexpr TabulorText kAll[] = {CantOpenFile,
                                       NoComments,
                                       IntervalEndNotPositive,
                                       IntervalBoundsEqual,
                                       IntervalsOverlap,
                                       IntervalPartTooLarge,
                                       EnterIntervalSetName,
                                       AllIntervalSetsUsed,
                                       SectionFiles,
                                       SectionIntervals,
                                       SectionEvents,
                                       CantWriteFile,
                                       TableFileSaved,
                                       TableFileName,
                                       OccurrencesFileSaved,
                                       OccurrencesFileName,
                                       TableTooLargeForSheet,
                                       CellTextTooLong,
                                       ColumnKey,
                                       ColumnEvent,
                                       ColumnClockTime,
                                       ColumnTime,
                                       ColumnDuration,
                                       TotalEvents,
                                       TotalRecordTime,
                                       IntervalDistribution,
                                       NoIntervals,
                                       ChooseFiles,
                                       RecordingCount,
                                       FileCount,
                                       SaveTableFile,
                                       ReplaceTableFile,
                                       FilterXlsx,
                                       FilterCsv,
                                       FilterTsv};
} // namespace TabulorTexts
