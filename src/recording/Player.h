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
    virtual bool connected() const = 0;
    // Position and file of the last answer.
    virtual int positionMs() const = 0;
    virtual QString filePath() const = 0;
    // One status request.
    virtual void poll() = 0;
    // One command request; nothing is sent while not connected.
    virtual void sendCommand(int command) = 0;
};

// No player: never connected, so the recording follows the computer's clock.
class NullPlayer final : public Player {
public:
    bool connected() const override { return false; }
    int positionMs() const override { return 0; }
    QString filePath() const override { return QString(); }
    void poll() override {}
    void sendCommand(int) override {}
};
