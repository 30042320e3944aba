#pragma once

#include <string>
#include <utility>

/// Gives each thread one string whose memory is used again and again. A thread's objects are destroyed before the
/// statics, whose destructors may still log: from then on it hands out new strings.
class StringBuilderCache {
public:
    static constexpr size_t MAX_BUILDER_SIZE = 512;

    /// Empty, with at least this capacity.
    static std::string Acquire(size_t capacity) {
        std::string builder;
        if (s_cached && s_cached->capacity() >= capacity) {
            builder = std::move(*s_cached);
        }
        builder.clear();
        builder.reserve(capacity);
        return builder;
    }

    static void Release(std::string&& builder) {
        if (builder.capacity() > MAX_BUILDER_SIZE || s_isEnded) {
            return;
        }
        if (!s_cached) {
            // Made here, so that the owner is there to free it when the thread ends.
            static_cast<void>(&s_owner);
            s_cached = new std::string;
        }
        *s_cached = std::move(builder);
    }

    static std::string GetStringAndRelease(std::string&& builder) {
        std::string text = builder;
        Release(std::move(builder));
        return text;
    }

private:
    struct Owner {
        ~Owner() {
            s_isEnded = true;
            delete std::exchange(s_cached, nullptr);
        }
    };

    // The plain values are never destroyed, so they may be read to the thread's very end.
    static inline thread_local std::string* s_cached = nullptr;
    static inline thread_local bool s_isEnded = false;
    static inline thread_local Owner s_owner;
};
