#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace test {

int CountOccurrences(std::string_view text, std::string_view part);

/// Collects the engine's log while it lives. An error or exception logged outside a capture fails the test.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    /// Everything so far, a line each.
    std::string Text() const;
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }

    static bool IsAnyActive();

private:
    mutable std::mutex m_mutex;
    std::string m_text;
    int m_listener;
};

}  // namespace test
