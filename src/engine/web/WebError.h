#pragma once

#include "engine/base/Error.h"

namespace engine {

/// Why a transfer failed. The message never holds the URL, whose query may be a secret.
class WebError : public Error {
public:
    enum class Kind {
        Network,  ///< A bad address, no connection, a refused certificate, or a connection that broke.
        Timeout,
        Aborted,
        CutShort,  ///< The server closed the connection before all that it had announced.
        Http,      ///< The server answered with a status of 400 or more.
    };

    WebError(Kind kind, const std::string& message) : Error(message), m_kind(kind) {}

    static WebError Timeout() { return {Kind::Timeout, "Request timeout"}; }
    static WebError Aborted() { return {Kind::Aborted, "Request aborted"}; }

    Kind GetKind() const { return m_kind; }

private:
    Kind m_kind;
};

}  // namespace engine
