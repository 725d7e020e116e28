#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

// A map from short byte texts (event cells) to numbers, for the per-row lookups of the reader: one
// flat table, no allocation per lookup.
class ByteTextMap {
public:
    static constexpr int kMissing = -1;

    void clear();
    int find(std::string_view text) const { return m_slots[SlotOf(text, HashOf(text))].value; }
    // The same for a text whose first 8 bytes can be read even when it is shorter (a cell inside a
    // buffer): a short text is then taken in one load instead of byte by byte, as every row asks.
    int FindReadable8(std::string_view text) const {
        return m_slots[SlotOf(text, HashOfReadable8(text))].value;
    }
    // Adds the text unless it is there; returns its number.
    int insert(std::string_view text, int value);
    int size() const { return m_used; }
    // The n-th text added (from 0).
    std::string_view TextAt(int n) const {
        const size_t start = m_starts[size_t(n)];
        const size_t end = size_t(n) + 1 < m_starts.size() ? m_starts[size_t(n) + 1] : m_texts.size();
        return std::string_view(m_texts).substr(start, end - start);
    }

private:
    struct Slot {
        uint64_t hash = 0;
        uint32_t offset = 0;
        uint32_t length = 0;
        int value = kMissing;
    };
    static uint64_t HashOf(std::string_view text) {
        uint64_t hash = 0;
        if (text.size() <= 8) {
            // Short texts (event labels are at most 8 characters) are their own key: their bytes in
            // one number, mixed one-to-one, so equal hashes and lengths mean equal texts.
            for (size_t i = 0; i < text.size(); ++i)
                hash |= uint64_t(static_cast<unsigned char>(text[i])) << (8 * i);
        } else {
            hash = 0xcbf29ce484222325ULL;
            for (const char c : text)
                hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        }
        return Mixed(hash);
    }
    static uint64_t HashOfReadable8(std::string_view text) {
        if (text.size() > 8 || std::endian::native != std::endian::little)
            return HashOf(text);
        // On a little-endian machine the 8 bytes in one number put byte i at bits 8i as HashOf does;
        // the bytes past the text are cleared.
        uint64_t key;
        std::memcpy(&key, text.data(), sizeof key);
        if (text.size() < 8)
            key &= (uint64_t(1) << (8 * text.size())) - 1;
        return Mixed(key);
    }
    static uint64_t Mixed(uint64_t hash) {
        hash ^= hash >> 33;
        hash *= 0xff51afd7ed558ccdULL;
        hash ^= hash >> 33;
        return hash;
    }
    size_t SlotOf(std::string_view text, uint64_t hash) const {
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot& slot = m_slots[i];
            if (slot.value == kMissing)
                return i;
            if (slot.hash == hash && slot.length == text.size() && (text.size() <= 8 || SameText(slot, text)))
                return i;
        }
    }
    bool SameText(const Slot& slot, std::string_view text) const;
    void Grow();

    std::vector<Slot> m_slots = std::vector<Slot>(64);
    std::string m_texts;
    std::vector<uint32_t> m_starts; // where each text begins in m_texts, in the order added
    int m_used = 0;
};
