#pragma once

#include <span>
#include <vector>

namespace engine {

/// A list to walk while callbacks change the original. All snapshots share one stack, so taking one allocates nothing;
/// only the newest may grow.
template <class T>
class Snapshot {
public:
    Snapshot() = default;
    explicit Snapshot(std::span<T* const> items) {
        for (T* item : items) {
            Add(item);
        }
    }
    ~Snapshot() { s_stack.resize(m_first); }
    Snapshot(const Snapshot&) = delete;

    void Add(T* item) { s_stack.push_back(item); }
    /// Good until the next snapshot is taken.
    std::span<T*> Items() const { return std::span(s_stack).subspan(m_first); }

    /// Skips those that have died meanwhile.
    template <class Function>
    void ForEach(Function function) const {
        for (size_t index = m_first, end = s_stack.size(); index < end; ++index) {
            if (T* item = s_stack[index]; item->IsAlive()) {
                function(*item);
            }
        }
    }

private:
    static inline std::vector<T*> s_stack;
    size_t m_first = s_stack.size();
};

}  // namespace engine
