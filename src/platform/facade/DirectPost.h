#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/base/Json.h"

namespace engine {
class HttpStream;
class WebForm;
}  // namespace engine

/// Posts one form at a time on a thread of its own, and keeps what the answer means until the main thread takes it.
/// It needs no frames, so a script may poll for the result in a loop.
class DirectPost {
public:
    /// Nothing leaves the last result as it is.
    using Outcome = std::optional<engine::Json>;

    struct Query {
        std::string url;
        int timeout = 0;  ///< In milliseconds; negative for none.
        Outcome (*interpret)(const engine::Json& answer) = nullptr;
        Outcome onFailure;
    };

    DirectPost();
    ~DirectPost();

    bool IsPending() const;
    /// Not while one is pending.
    void Start(Query query, const engine::WebForm& form);
    /// Fails the pending post, and waits for its thread.
    void Abort();

    /// The result that has come since the last call.
    Outcome TakeResult();

private:
    Outcome Exchange(const Query& query) const;
    void Finish(Outcome outcome);

    std::unique_ptr<engine::HttpStream> m_stream;
    mutable std::mutex m_mutex;
    bool m_isPending = false;
    Outcome m_result;
    std::jthread m_thread;
};
