/*
 * Keeps ByteTextMap's texts in one growing byte string while each slot holds a hash, offset and
 * length into it, so doubling the slot table moves slots but never texts.
 */
#include "ByteTextMap.h"

#include <cstring>

void ByteTextMap::clear() {
    if (m_used == 0)
        return;
    // Back to 64 slots, a power of two, since SlotOf masks the hash with size minus one.
    m_slots.assign(64, Slot());
    m_texts.clear();
    m_starts.clear();
    m_used = 0;
}

bool ByteTextMap::SameText(const Slot& slot, std::string_view text) const {
    return std::memcmp(m_texts.data() + slot.offset, text.data(), text.size()) == 0;
}

int ByteTextMap::insert(std::string_view text, int value) {
    const uint64_t hash = HashOf(text);
    Slot& slot = m_slots[SlotOf(text, hash)];
    if (slot.value != kMissing)
        return slot.value;
    slot = {hash, uint32_t(m_texts.size()), uint32_t(text.size()), value};
    m_starts.push_back(uint32_t(m_texts.size()));
    m_texts.append(text);
    // Growing once more than half the slots are used keeps an empty slot for every probe to stop
    // at.
    if (++m_used * 2 > int(m_slots.size()))
        Grow();
    return value;
}

void ByteTextMap::Grow() {
    std::vector<Slot> old(m_slots.size() * 2);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot& slot : old) {
        if (slot.value == kMissing)
            continue;
        size_t i = slot.hash & mask;
        while (m_slots[i].value != kMissing)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}
