#pragma once

#include <QString>

// Where the video player is and which client talks to it.

// An mpv executable ("mpv", any letter case, with or without ".exe") is driven over its IPC socket;
// any other player through MPC-HC's web interface.
bool IsMpvExecutable(const QString& executable);

struct LocatedPlayer {
    QString executable;        // empty: not found, the user is asked
    bool fromFallback = false; // the program folder's "MPC/mpc-hc.exe", to be kept as the setting
};

// The player named by the setting when that file exists; else mpv on the PATH; else the MPC-HC that
// may lie in the program folder; else nothing.
LocatedPlayer LocatePlayer(const QString& setting, const QString& programFolder);
