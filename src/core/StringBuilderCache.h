#pragma once

#include <string>
#include <utility>

/// Gives each thread one string whose memory is used again and again.
class StringBuilderCache {
public:
    static constexpr size_t MAX_BUILDER_SIZE = 512;

    /// Empty, with at least this capacity.
    static std::string Acquire(size_t capacity) {
        std::string builder = s_cached.capacity() >= capacity ? std::exchange(s_cached, {}) : std::string();
        builder.clear();
        builder.reserve(capacity);
        return builder;
    }

    static void Release(std::string&& builder) {
        if (builder.capacity() <= MAX_BUILDER_SIZE) {
            s_cached = std::move(builder);
        }
    }

    static std::string GetStringAndRelease(std::string&& builder) {
        std::string text = builder;
        Release(std::move(builder));
        return text;
    }

private:
    static inline thread_local std::string s_cached;
};
