/*
 * Rebuilds the polled list from its user part. Resizing to userCount drops earlier extras, the
 * codes 0..255 that user commands hold are marked, and each unmarked code of 48..95, then Space
 * (32), gets an extra command.
 */
#include "Command.h"

#include "KeyNames.h"

#include <bitset>

void BuildPolledList(CommandList& list) {
    list.commands.resize(list.userCount);
    std::bitset<256> used;
    for (const Command& command : list.commands)
        if (command.code >= 0 && command.code < 256)
            used.set(static_cast<std::size_t>(command.code));
    auto addExtra = [&list](int code) {
        Command extra;
        extra.code = static_cast<std::int16_t>(code);
        extra.name = KeyName(code);
        extra.comment = extra.name;
        extra.duration = 1;
        list.commands.append(extra);
    };
    for (int code = 48; code <= 95; ++code)
        if (!used.test(static_cast<std::size_t>(code)))
            addExtra(code);
    if (!used.test(32))
        addExtra(32);
}
