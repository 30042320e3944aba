#pragma once

#include "engine/text/FontStyle.h"

#include <cstdint>
#include <vector>

namespace engine {

/// What a font last answered for a character at a size and style, by a few bits of that key, kept in front of the
/// font while a text is laid out: a long text asks for the same few hundred again and again. One serves all texts of
/// its thread, each in turn, so it is as large as it may be.
template <typename T>
class RecentLookups {
public:
    /// Forgets all answers, at the start of a text, or when the font's answers may have changed.
    void Forget() {
        if (++m_generation == 0) {
            m_slots.assign(kSlots, {});
            m_generation = 1;
        }
    }

    /// The answer, from `ask` when it is not known. `size` is from 1 to `kMaxFontSize`.
    template <class Ask>
    T Get(char32_t code, int size, FontStyle style, Ask ask) {
        const uint64_t key =
            uint64_t{static_cast<uint32_t>(size)} << 40 | uint64_t{static_cast<uint8_t>(style)} << 32 | code;
        Slot& slot = m_slots[static_cast<size_t>(key ^ key >> 37) & (kSlots - 1)];
        if (slot.key != key || slot.generation != m_generation) [[unlikely]] {
            slot.value = ask();
            slot.key = key;
            slot.generation = m_generation;
        }
        return slot.value;
    }

private:
    static constexpr size_t kSlots = 1024;
    struct Slot {
        uint64_t key = 0;
        uint32_t generation = 0;  ///< No answer is of generation 0.
        T value{};
    };

    std::vector<Slot> m_slots = std::vector<Slot>(kSlots);
    uint32_t m_generation = 0;
};

}  // namespace engine
