/*
 * Gives every distinct text a small number through one table for the whole process, guarded by one
 * mutex. Ids count up from 0 and no entry is removed, so an id, and the text reference got from
 * it, stay good.
 */
#include "engine/graphics/ShaderName.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

/// Every name there is. Shaders are parsed on workers, hence the lock.
class NameTable {
public:
    static NameTable& Instance() {
        // Never deleted, so names still work while statics are being destroyed.
        static NameTable& table = *new NameTable;
        return table;
    }

    int IdOf(std::string_view text) {
        const std::lock_guard lock(m_mutex);
        return Intern(text);
    }

    const std::string& TextOf(int id) {
        const std::lock_guard lock(m_mutex);
        return At(id).text;
    }

    int ScaleOffsetOf(int id) {
        const std::lock_guard lock(m_mutex);
        Entry& entry = At(id);
        // 0 means not asked for yet; a text ending in "_ST" is not empty, so its id is never 0.
        if (entry.scaleOffset == 0) {
            entry.scaleOffset = Intern(entry.text + "_ST");
        }
        return entry.scaleOffset;
    }

private:
    struct Entry {
        std::string text;
        int scaleOffset = 0;
    };

    // Gives the empty text id 0, matching a default `ShaderName`.
    NameTable() { Intern({}); }

    // A negative id becomes huge in the cast, so it too falls back to entry 0.
    Entry& At(int id) { return m_entries[static_cast<size_t>(id) < m_entries.size() ? id : 0]; }

    // The caller holds the lock, which is not recursive.
    int Intern(std::string_view text) {
        if (const auto found = m_ids.find(text); found != m_ids.end()) {
            return found->second;
        }
        const int id = static_cast<int>(m_entries.size());
        // The key views the entry's own text. A deque does not move its elements as it grows, so
        // the view stays valid.
        m_ids.emplace(m_entries.emplace_back(std::string(text)).text, id);
        return id;
    }

    std::mutex m_mutex;
    std::deque<Entry> m_entries;
    std::unordered_map<std::string_view, int> m_ids;
};

}  // namespace

ShaderName::ShaderName(std::string_view text) : m_id(NameTable::Instance().IdOf(text)) {}

const std::string& ShaderName::Text() const {
    return NameTable::Instance().TextOf(m_id);
}

ShaderName ShaderName::ScaleOffsetName() const {
    return NameTable::Instance().ScaleOffsetOf(m_id);
}

}  // namespace engine
