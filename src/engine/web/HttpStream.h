#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/web/HttpOptions.h"
#include "engine/web/WebError.h"

namespace engine {

/// One HTTP or HTTPS exchange that blocks, for worker threads: open it, then read the body as it comes.
/// Failures throw `WebError`. One thread uses it, and any other may call `Abort`.
class HttpStream {
public:
    /// Sends nothing yet.
    explicit HttpStream(HttpOptions options);
    ~HttpStream();

    /// Sends the request and waits for the response's headers. An error status throws too; `Response` then has it.
    const HttpResponse& Open();
    /// The same, but takes any status.
    const HttpResponse& OpenAnyStatus();
    const HttpResponse& Response() const;

    /// Waits for some of the body, and returns how many bytes it gave; 0 at the end. All bytes that came before a
    /// failure are given before it throws.
    size_t Read(std::span<char> buffer);
    std::string ReadAll();
    /// Whether `Read` has bytes to give without waiting.
    bool HasArrivedBytes() const;

    /// Makes the call in progress, and all later ones, throw at once.
    void Abort();

private:
    class Exchange;
    std::unique_ptr<Exchange> m_exchange;
};

}  // namespace engine
