#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/web/HttpOptions.h"

namespace brask::serve {

/// A request as the server saw it.
struct SeenRequest {
    struct Field {
        std::string value;
        std::string fileName;
        std::string contentType;
    };

    std::string method;
    std::string path;
    std::string query;  ///< As sent, without the "?".
    engine::HttpHeaders headers;
    std::string body;
    engine::OrderedMap<std::string, Field> fields;  ///< Decoded from the query and from a form, in order.

    std::string Header(std::string_view name) const { return headers.GetOr(name); }
    std::string Value(std::string_view field) const { return fields.GetOr(field).value; }
};

/// What the server answers. With status 200, a request for a range gets that part of the body, or 416.
struct Reply {
    std::string body;
    int status = 200;
    engine::HttpHeaders headers;

    double delay = 0;         ///< Seconds of wall time before the answer begins.
    int64_t cutAfter = -1;    ///< Drops the connection after this many bytes of the body.
    int64_t stallAfter = -1;  ///< Falls silent after this many, until `Resume`.
    double byteInterval = 0;  ///< Seconds of wall time between the bytes of the body, which then come one by one.
    bool sendsLength = true;
    bool honoursRange = true;
};

/// The file below the folder that the request names, or 404.
Reply ReplyWithFile(const std::string& folder, const SeenRequest& request);

/// An HTTP server on the loopback address, for `brask-serve` and for tests. A path that nothing serves gets 404. Paths
/// are given without their query, answer every method, and may be changed while it runs.
class HttpServer {
public:
    /// Runs on one of the server's threads.
    using Handler = std::function<Reply(const SeenRequest&)>;

    /// Port 0 picks a free one. Throws `engine::SocketError`, with the system's reason, when it cannot listen there.
    explicit HttpServer(int port = 0);
    ~HttpServer();

    /// A URL on a port where nothing listens.
    static std::string RefusingUrl();

    int Port() const;
    /// "http://127.0.0.1:PORT" and the path, which begins with a slash.
    std::string Url(std::string_view path = {}) const;

    void Serve(std::string path, Reply reply);
    void Handle(std::string path, Handler handler);
    /// These two are for the paths that have no answer of their own.
    void HandleOthers(Handler handler);
    void ServeFolder(std::string folder);
    /// Ends the delays and stalls in progress.
    void Resume();

    /// In the order of arrival; all of them, or those for one path.
    std::vector<SeenRequest> Requests(std::string_view path = {}) const;

private:
    class State;
    std::unique_ptr<State> m_state;
};

}  // namespace brask::serve
