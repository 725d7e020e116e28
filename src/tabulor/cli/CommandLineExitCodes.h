#pragma once

// Exit codes of every command-line mode of Tabulor.
namespace CommandLineExit {
inline constexpr int kDone = 0;
inline constexpr int kSectionMissing = 1; // files, intervals or events: the names go to stderr
inline constexpr int kUsageError = 2;     // also a refused interval or an unknown event name
inline constexpr int kInputNotRead = 3;   // each such file is named on stderr; the rest is written
inline constexpr int kOutputNotWritten = 4;
} // namespace CommandLineExit
