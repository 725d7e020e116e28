#pragma once

#include <QString>

// The outside video player as the recording sees it. The player client keeps the status of the last
// poll; commands are the player's own numbers.
class Player {
public:
    enum Command {
        Play = 887,
        Pause = 888,
        PlayPause = 889,
        Stop = 890,
        NextFrame = 891,
        PreviousFrame = 892,
        Slower = 894,
        Faster = 895,
        QuickOpen = 969,
    };

    virtual ~Player() = default;
    // The last status request was answered.
    virtual bool Connected() const = 0;
    // Position and file of the last answer.
    virtual int PositionMs() const = 0;
    virtual QString FilePath() const = 0;
    // The position in seconds of the frame the observer saw at a moment of the program's monotonic clock
    // (a key's press), estimated from the last answer: while the video plays it has moved on since.
    virtual double PositionAt(double monotonicSeconds) const = 0;
    // One status request.
    virtual void Poll() = 0;
    // Reports a player sends unasked that reached this program but were not read yet: read before a key
    // is stamped, so that it goes by the newest. Nothing for a player that is asked.
    virtual void ReadWaitingReports() {}
    // A file newly opened in the player since the last call, once per file, for the record's "Open"
    // line; empty when none.
    virtual QString TakeOpenedFile() = 0;
    // Video mode ended: the next file the player shows is reported again, even the same one, so that
    // the count that goes back to video time gets its "Open" line.
    virtual void ForgetOpenedFile() = 0;
    // One command request; nothing is sent while not connected.
    virtual void SendCommand(int command) = 0;
    // Whether command QuickOpen shows the player's own open-file dialog; a player without one is given
    // the file the program asked for through openFile.
    virtual bool HasOpenDialog() const = 0;
    virtual void OpenFile(const QString& path) = 0;
};
