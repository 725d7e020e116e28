/*
 * Each text pairs a language key with its built-in wording. Where a text holds %1, the caller
 * fills it with QString::arg, as FindAPlayer does with the chosen path. The loading captions are
 * whole window titles, so they carry the program's name as a suffix. kAll lists every entry so
 * that a complete language file can be built from it, and a text left out of kAll is missing from
 * that file.
 */
#pragma once

#include "LangText.h"

// What the player's steps tell the user, each with its language key.
namespace VideoTexts {
inline constexpr LangText PlayerMissing{"c_PlayerMissing", u"Плеер не найден: %1"};
inline constexpr LangText PlayerDoesNotAnswer{"c_PlayerDoesNotAnswer", u"Плеер не отвечает: %1"};
inline constexpr LangText PlayerDoesNotStart{"c_PlayerDoesNotStart", u"Плеер не запускается: %1"};
inline constexpr LangText LoadingMpv{"c_LoadingMpv", u"Загрузка mpv...  -  Kestrelog"};
// This key is a number, unlike the c_ keys around it. It is looked up exactly as written, so
// changing it would disconnect the text from the entries already in language files.
inline constexpr LangText LoadingWebPlayer{"1211", u"Загрузка Media Player Classic...  -  Kestrelog"};
inline constexpr LangText PlayerClosed{"c_PlayerClosed",
                                       u"Плеер закрыт: время событий идёт по часам компьютера"};
inline constexpr LangText PlayerNoAnswer{"c_PlayerNoAnswer", u"нет ответа от плеера"};
inline constexpr LangText PlayerStarting{"c_PlayerStarting", u"плеер запускается..."};
inline constexpr LangText NotAProgram{"c_NotAProgram",
                                      u"Это не программа: %1. Укажите исполняемый файл плеера."};
inline constexpr LangText OpenVideoFile{"t_CmdOpen", u"Открыть видео файл"};
inline constexpr LangText VideoFiles{"c_VideoFiles", u"Видеозаписи"};
inline constexpr LangText AllFiles{"c_AllFiles", u"Все файлы"};
// Every text above, for the complete language file; a new text goes here too.
inline constexpr LangText kAll[] = {PlayerMissing,    PlayerDoesNotAnswer, PlayerDoesNotStart, LoadingMpv,
                                    LoadingWebPlayer, PlayerClosed,        PlayerNoAnswer,     PlayerStarting,
                                    NotAProgram,      OpenVideoFile,       VideoFiles,         AllFiles};
} // namespace VideoTexts
