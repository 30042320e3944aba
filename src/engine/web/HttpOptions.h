#pragma once

#include <cstdint>
#include <string>

#include "engine/base/OrderedMap.h"
#include "engine/base/Text.h"

namespace engine {

using HttpHeaders = OrderedMap<std::string, std::string, Text::IgnoreCaseHash, Text::IgnoreCaseEqual>;

/// What to ask of a server. Redirects are followed, and certificates are always checked.
struct HttpOptions {
    std::string url;
    std::string method = "GET";
    HttpHeaders headers;
    std::string body;

    /// In seconds of wall time; 0 means no limit.
    double responseTimeout = 0;  ///< Until the response's headers have come.
    double readTimeout = 0;      ///< For each read of the body.
    double totalTimeout = 0;

    bool keepAlive = true;
    bool useProxy = true;  ///< The one that the environment names, except for this machine's own addresses.

    /// Both ends count; a negative `last` reaches to the end.
    void SetRange(int64_t first, int64_t last = -1);
};

/// A response without its body.
struct HttpResponse {
    int status = 0;              ///< 0 until one has come.
    std::string statusText;      ///< "Not Found"
    HttpHeaders headers;         ///< Those that came twice are joined by commas.
    int64_t contentLength = -1;  ///< -1 when the server does not say.

    bool IsError() const { return status >= 400; }
    /// For the answer to a request for a range: true when its body begins at `offset`, false when it is the whole file
    /// instead. Throws for anything else.
    bool ContinuesAt(int64_t offset) const;
    /// "HTTP/1.1 404 Not Found"
    std::string StatusLine() const;
};

}  // namespace engine
