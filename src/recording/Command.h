#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// One key bound to a behaviour, with what a press of it produces.
struct Command {
    static constexpr int kMaxNameLength = 20;
    static constexpr int kMaxCommentLength = 40;

    std::int16_t code = 0; // Windows virtual-key code
    QString name;          // label of the behaviour
    QString comment;       // description
    // A flag is on only when it is exactly 1.
    std::uint8_t duration = 0;
    std::uint8_t toggle = 0;
    std::uint8_t stopother = 0;

    // State during a recording run.
    double pressTime = 0;
    std::uint8_t pressed = 0;
    std::uint8_t toggleOn = 0;

    bool measuresDuration() const { return duration == 1; }
    bool isToggle() const { return toggle == 1; }
    bool stopsOthers() const { return stopother == 1; }
};

// The current command list. Commands are numbered from 1: 1..userCount are the user's commands, the
// polled list continues with the extra commands of keys that have no command (see BuildPolledList).
struct CommandList {
    static constexpr int kMaxFileCommands = 99;

    QList<Command> commands;
    int userCount = 0;
    QString listTitle;
    QString listPath;

    int polledCount() const { return static_cast<int>(commands.size()); }
    Command& command(int k) { return commands[k - 1]; }
    const Command& command(int k) const { return commands[k - 1]; }
    bool IsUserCommand(int k) const { return k >= 1 && k <= userCount; }
};

// Drops the extra commands and appends one for every key of codes 48..95 and for Space that no user
// command uses: labelled by the key's name, measuring how long it is held.
void BuildPolledList(CommandList& list);
