/*
 * A listener appends entries to a string under a mutex, and the queries search a copy taken under
 * the same lock.
 */
#pragma once

#include <mutex>
#include <string>
#include <string_view>

#include "core/log/WriterLog.h"
#include "tests/support/LogCapture.h"

namespace test {

/// Collects what `Debugger` writes while it lives, as entries such as "Error\t9:5:3.7: text".
class GameLog {
public:
    std::string Text() const {
        const std::lock_guard lock(m_mutex);
        return m_text;
    }

    int Count(std::string_view text) const { return CountOccurrences(Text(), text); }
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    bool HasErrors() const { return Contains("Error\t") || Contains("Exception\t"); }

private:
    mutable std::mutex m_mutex;
    std::string m_text;
    // Declared last, so it is built after the mutex and text it writes to and destroyed before
    // them.
    WriterLog::OnLog m_listener{[this](std::string_view entry) {
        const std::lock_guard lock(m_mutex);
        m_text.append(entry).push_back('\n');
    }};
};

}  // namespace test
