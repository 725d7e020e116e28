/*
 * Holds the texts of the observer-agreement table and its dialog as TabulorText constants, each
 * pairing the key a language file gives it under with the built-in text used when no language file
 * replaces it. Being inline constexpr, every file that includes this header shares one definition
 * and no text is built at run time. kAll gathers them in one array so the complete language file
 * can be written by walking it; a text left out of kAll can still be shown but is missing from
 * that file.
 */
#pragma once

#include "TabulorTexts.h"

// Texts of the observer-agreement table and its dialog, each with its language key.
namespace AgreementTexts {
inline constexpr TabulorText Command{"c_Agreement", u"Согласованность наблюдателей…"};
inline constexpr TabulorText Caption{"c_AgreementCaption", u"Согласованность наблюдателей"};
inline constexpr TabulorText Observer{"c_AgreementObserver", u"Наблюдатель"};
inline constexpr TabulorText Recording{"c_AgreementRecording", u"Запись"};
inline constexpr TabulorText File{"c_AgreementFile", u"Файл"};
inline constexpr TabulorText Length{"c_AgreementLength", u"Длительность, с"};
inline constexpr TabulorText ComparedTo{"c_AgreementComparedTo", u"Сравнение до, с"};
inline constexpr TabulorText Bin{"c_AgreementBin", u"Единица времени, с"};
inline constexpr TabulorText Tolerance{"c_AgreementTolerance", u"Допуск, с"};
inline constexpr TabulorText TimeUnits{"c_AgreementTimeUnits", u"Единицы времени"};
inline constexpr TabulorText Percent{"c_AgreementPercent", u"Согласие, %"};
inline constexpr TabulorText Kappa{"c_AgreementKappa", u"Каппа Коэна"};
inline constexpr TabulorText Both{"c_AgreementBoth", u"Оба"};
inline constexpr TabulorText OnlyA{"c_AgreementOnlyA", u"Только A"};
inline constexpr TabulorText OnlyB{"c_AgreementOnlyB", u"Только B"};
inline constexpr TabulorText Neither{"c_AgreementNeither", u"Ни один"};
inline constexpr TabulorText Matching{"c_AgreementMatching", u"Сопоставление событий"};
inline constexpr TabulorText Matched{"c_AgreementMatched", u"Совпало"};
inline constexpr TabulorText MeanDifference{"c_AgreementMeanDifference", u"Средняя разница, с"};
inline constexpr TabulorText LargestDifference{"c_AgreementLargestDifference", u"Наибольшая разница, с"};
inline constexpr TabulorText AllEvents{"c_AgreementAllEvents", u"Все события"};
inline constexpr TabulorText Copy{"c_AgreementCopy", u"Копировать в буфер обмена"};
// Copied is keyed by a bare number rather than by a c_Agreement name, so a language file must
// carry that key exactly as written here.
inline constexpr TabulorText Copied{"0309", u"Готовая таблица помещена в буфер обмена"};
inline constexpr TabulorText Close{"c_AgreementClose", u"Закрыть"};
// Every keyed text above, for the complete language file; a new text goes here too.
inline constexpr TabulorText kAll[] = {
    Command,        Caption,           Observer,  Recording, File,   Length, ComparedTo, Bin,      Tolerance,
    TimeUnits,      Percent,           Kappa,     Both,      OnlyA,  OnlyB,  Neither,    Matching, Matched,
    MeanDifference, LargestDifference, AllEvents, Copy,      Copied, Close};
} // namespace AgreementTexts
