/*
 * Gathers log messages into one string under a lock, and keeps a process-wide count of living
 * captures for IsAnyActive.
 */
#include "tests/support/LogCapture.h"

#include <atomic>

#include "engine/base/Log.h"

namespace test {
namespace {

std::atomic<int> s_active = 0;

}  // namespace

int CountOccurrences(std::string_view text, std::string_view part) {
    int count = 0;
    // The search resumes one character on, so overlapping matches count: "aa" occurs twice in
    // "aaa".
    for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

LogCapture::LogCapture() {
    // Counted before the listener is added and until after it is removed, so IsAnyActive holds for
    // as long as this object listens.
    ++s_active;
    m_listener = engine::Log::AddListener([this](engine::LogType, std::string_view message, std::string_view) {
        const std::lock_guard lock(m_mutex);
        m_text.append(message).push_back('\n');
    });
}

LogCapture::~LogCapture() {
    engine::Log::RemoveListener(m_listener);
    --s_active;
}

std::string LogCapture::Text() const {
    const std::lock_guard lock(m_mutex);
    return m_text;
}

int LogCapture::Count(std::string_view text) const {
    return CountOccurrences(Text(), text);
}

bool LogCapture::IsAnyActive() {
    return s_active > 0;
}

}  // namespace test
