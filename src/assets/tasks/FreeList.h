#pragma once

#include <memory>
#include <utility>

namespace BraskEngine {

/// Gives `T` a list of idle instances, linked through themselves. Main thread only.
template <class T>
class FreeList {
public:
    std::shared_ptr<T> next;

protected:
    /// An idle instance as it was left, or a new one.
    static std::shared_ptr<T> Take() {
        if (!s_first) {
            return std::make_shared<T>();
        }
        return std::exchange(s_first, std::move(s_first->next));
    }

    /// Refuses the instance that was put last.
    [[nodiscard]] static bool Put(std::shared_ptr<T> item) {
        if (item == s_first) {
            return false;
        }
        item->next = std::move(s_first);
        s_first = std::move(item);
        return true;
    }

private:
    // Never destroyed: a long chain would unwind on the stack, among the destructors of statics.
    static inline std::shared_ptr<T>& s_first = *new std::shared_ptr<T>;
};

}  // namespace BraskEngine
