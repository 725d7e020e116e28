#include "X11KeyMap.h"

#include "KeyCodeTable.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

void X11KeyMap::Load(_XDisplay* display) {
    m_keys = {};
    XkbDescPtr map = XkbGetMap(display, XkbKeySymsMask, XkbUseCoreKbd);
    if (map == nullptr)
        return;
    for (int keyCode = map->min_key_code; keyCode <= map->max_key_code && keyCode < int(m_keys.size());
         ++keyCode) {
        KeySyms& key = m_keys[keyCode];
        const int groups = XkbKeyNumGroups(map, keyCode);
        const int width = XkbKeyGroupsWidth(map, keyCode);
        for (int group = 0; group < groups && key.count + 2 <= kKeySymsPerKey; ++group) {
            for (int level = 0; level < 2; ++level)
                key.keySyms[key.count++] =
                    level < width ? std::uint32_t(XkbKeySymEntry(map, keyCode, level, group)) : 0;
        }
    }
    XkbFreeKeyboard(map, 0, True);
}

VirtualKeys X11KeyMap::VirtualKeysOf(int keyCode, bool numLock) const {
    if (keyCode < 0 || keyCode >= int(m_keys.size()))
        return {};
    const KeySyms& key = m_keys[keyCode];
    return VirtualKeysOfKeySyms(keyCode, key.keySyms.data(), key.count, numLock);
}
