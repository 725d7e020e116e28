#pragma once

#include "LangText.h"

// The messages and questions of a count and of saving its files, and the recording window's texts that
// change during a run, each with its language key.
namespace RecordingTexts {
inline constexpr LangText UnsavedData{"c_AreYouSure_SaveData", u"Накопленные данные не сохранены."};
inline constexpr LangText SaveUnsavedData{"c_AreYouSure_SaveData2", u"Сохранить их?"};
inline constexpr LangText UnsavedRun{"c_Recover_UnsavedRun",
                                     u"Прошлая регистрация завершилась без сохранения данных."};
inline constexpr LangText SaveUnsavedRun{"c_Recover_UnsavedRun2", u"Сохранить их в файл?"};
inline constexpr LangText QuestionOverwrite{"c_QuestionOverwrite",
                                            u"Вы хотите перезаписать поверх имеющегося файла?"};
inline constexpr LangText RecordNotSaved{"c_RecordNotSaved", u"Не удалось сохранить записи в файл"};
inline constexpr LangText KeyFileNotSaved{"c_KeyFileNotSaved", u"Не удалось сохранить файл"};
inline constexpr LangText Saved{"Saved", u"Сохранено"};
inline constexpr LangText WindowCaption{"c_1011", u"Регистрация поведения"};
inline constexpr LangText TimeLimit{"c_1206", u"Ограничение времени регистрации"};
inline constexpr LangText NoTimeLimit{"c_1230", u"Без ограничения времени регистрации"};
// Every text above, for the complete language file; a new text goes here too.
inline constexpr LangText kAll[] = {UnsavedData,       SaveUnsavedData, UnsavedRun,      SaveUnsavedRun,
                                    QuestionOverwrite, RecordNotSaved,  KeyFileNotSaved, Saved,
                                    WindowCaption,     TimeLimit,       NoTimeLimit};
} // namespace RecordingTexts
