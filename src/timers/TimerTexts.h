/*
 * Declares the timer table's translatable texts as LangText constants, each pairing a language key
 * with its built-in Russian text. kAll lists all of them so the complete language file can be
 * built from one array. Other timer code passes these texts to Translated for the current
 * language.
 */
#pragma once

#include "LangText.h"

// The timer table's texts outside its window's controls, each with its language key.
namespace TimerTexts {
inline constexpr LangText At{"c_1125", u"в"};
inline constexpr LangText Expires{"c_1124", u"истекает"};
inline constexpr LangText Expired{"c_1130", u"истекло"};
inline constexpr LangText ProfileName{"c_1120", u"Название протокола"};
inline constexpr LangText AnimalInterval{"c_1121", u"Интервал между животными"};
// NoName is also the file name of the profile each close saves and each opening loads, so a
// translation of it switches to a different no-name file.
inline constexpr LangText NoName{"c_NoName", u"Без имени"};
// ConfirmCloseTimerTable shows this question before ending timers that are in use.
inline constexpr LangText CloseHoraplex{"c_AreYouSure_Horaplex",
                                        u"Вы уверены, что хотите завершить работу Horaplex?"};
inline constexpr LangText ProfileNotSaved{"c_ProfileNotSaved",
                                          u"Не удалось сохранить настройки таймеров в файл"};
inline constexpr LangText ClearAllTimers{"c_AreYouSure_DelTimers", u"Удалить показания всех таймеров?"};
inline constexpr LangText AnimalNumberTip{"t_AnimalNumber", u"Номер животного"};
inline constexpr LangText ColumnNameTip{"t_Header0", u"Название вводимого вещества или процедуры"};
inline constexpr LangText ColumnIntervalTip{
    "t_Timertext0", u"Длительность процедуры или интервал времени до следующей процедуры"};
// Every text above, for the complete language file; a new text goes here too.
inline constexpr LangText kAll[] = {At,
                                    Expires,
                                    Expired,
                                    ProfileName,
                                    AnimalInterval,
                                    NoName,
                                    CloseHoraplex,
                                    ProfileNotSaved,
                                    ClearAllTimers,
                                    AnimalNumberTip,
                                    ColumnNameTip,
                                    ColumnIntervalTip};
} // namespace TimerTexts
