/*
 * Hands every request to a handler chosen by its path and plays the handler's reply back with the
 * delays, stalls, cuts and slow bytes it asks for. The HTTP library's pool threads turn a request
 * into a `SeenRequest`, record it, run the handler and write the body. One mutex guards the
 * handlers, the record and the resumption count, and is free while a handler runs or bytes go out.
 * Pauses wait on a condition variable, which `Resume` and the destructor wake.
 */
#include "tools/serve/HttpServer.h"

#include <fmt/core.h>
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/TcpSocket.h"
#include "engine/web/Url.h"

namespace brask::serve {
namespace {

using namespace engine;

constexpr const char* kLoopback = "127.0.0.1";
// A delayed or stalled reply holds its thread until it goes on, so this also limits how many can
// hang at one time.
constexpr int kThreadCount = 32;
constexpr double kUntilResumed = 3600;

/// The HTTP library keeps the system's reason to itself, so a plain listener on the same port asks again.
[[noreturn]] void ThrowWhyNotListening(int port) {
    // Stays 0 when the probe succeeds, for instance because the port has become free since.
    int code = 0;
    std::string reason = "the system did not say why";
    try {
        const TcpListener probe(port);
    } catch (const SocketError& error) {
        code = error.Code();
        reason = std::generic_category().message(code);
    }
    throw SocketError(code, fmt::format("The HTTP server cannot listen on port {}: {}.", port, reason));
}

// Splits before it decodes, so an escaped "&" or "=" stays part of its value. "a=1&b&a=2" gives a
// the value "2" and b an empty one.
void AddEncodedFields(SeenRequest& seen, std::string_view encoded) {
    for (const std::string& pair : Text::Split(encoded, '&', Text::EmptyParts::Drop)) {
        const size_t equals = pair.find('=');
        seen.fields[Url::Unescape(pair.substr(0, equals))].value =
            equals == std::string::npos ? "" : Url::Unescape(pair.substr(equals + 1));
    }
}

void ReadBody(SeenRequest& seen, const httplib::Request& request, const httplib::ContentReader& read) {
    // `append` holds this pointer by reference, so each part of a multipart form redirects the
    // bytes that follow it into its own field. The body of such a request stays empty.
    std::string* target = &seen.body;
    const auto append = [&target](const char* bytes, size_t count) {
        target->append(bytes, count);
        return true;
    };
    const auto beginField = [&](const httplib::MultipartFormData& field) {
        // The assignment starts the field afresh, so a part replaces an earlier field of the same
        // name, one from the query included.
        target = &(seen.fields[field.name] = {"", field.filename, field.content_type}).value;
        return true;
    };
    request.is_multipart_form_data() ? read(beginField, append) : read(append);
    // A prefix is compared because parameters such as a charset may follow the type.
    if (seen.Header("Content-Type").starts_with("application/x-www-form-urlencoded")) {
        AddEncodedFields(seen, seen.body);
    }
}

SeenRequest See(const httplib::Request& request) {
    // For the target "/a?x=1&y=2" the query becomes "x=1&y=2", still escaped.
    const size_t mark = request.target.find('?');
    SeenRequest seen{request.method, request.path, mark == std::string::npos ? "" : request.target.substr(mark + 1)};
    seen.headers.insert(request.headers.begin(), request.headers.end());
    AddEncodedFields(seen, seen.query);
    return seen;
}

Reply NotFound(const SeenRequest& /*request*/) {
    return {"Not found.", 404};
}

/// The library's default shares the port, and servers that run side by side would get each other's requests.
void AllowQuickRestart(socket_t socket) {
    // On Linux this lets a port be bound while old connections linger in TIME_WAIT, but not while
    // another socket listens on it.
    const int yes = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

// The library gives a suffix range a negative first and an open end a negative second. Of 10
// bytes, "2-5" sends bytes 2 to 5, "8-" sends 8 and 9, and "-3" starts at 10 - 3 = 7. "10-" starts
// after the last byte, 9, and gets 416, as does every range of an empty body.
void CutToRange(Reply& reply, const httplib::Range& range) {
    const auto size = std::ssize(reply.body);
    // A suffix longer than the body takes all of it.
    const auto first = range.first < 0 ? std::max<ssize_t>(0, size - range.second) : range.first;
    const auto last = range.first < 0 || range.second < 0 ? size - 1 : std::min(range.second, size - 1);
    if (first > last) {
        reply.status = 416;
        reply.body = "The range cannot be satisfied.";
        reply.headers["Content-Range"] = fmt::format("bytes */{}", size);
        return;
    }
    reply.status = 206;
    reply.body = reply.body.substr(first, last - first + 1);
    reply.headers["Content-Range"] = fmt::format("bytes {}-{}/{}", first, last, size);
}

}  // namespace

// The name is checked before it is joined to the folder. A refused name and a file that cannot be
// read both end in 404.
Reply ReplyWithFile(const std::string& folder, const SeenRequest& request) {
    const std::string_view name = Text::TrimStart(request.path, "/");
    auto bytes = Files::IsSafeName(name) ? Files::TryRead(Files::Join(folder, name)) : std::nullopt;
    return bytes ? Reply{std::move(*bytes)} : NotFound(request);
}

// What the handlers' threads and the public class share. `mutex` guards the public members except
// `port`, which is settled before the listening thread starts.
class HttpServer::State {
public:
    explicit State(int wantedPort) {
        const auto answer = [this](const httplib::Request& request, httplib::Response& response) {
            Answer(See(request), request, response);
        };
        const auto readAndAnswer = [this](const httplib::Request& request, httplib::Response& response,
                                          const httplib::ContentReader& read) {
            // The body must be read before `Answer`, which records a copy of the request.
            SeenRequest seen = See(request);
            ReadBody(seen, request, read);
            Answer(seen, request, response);
        };
        // The library matches every path, and `Answer` looks up the real handler, so handlers can
        // change while the server runs.
        m_server.Get(".*", answer).Delete(".*", answer).Post(".*", readAndAnswer).Put(".*", readAndAnswer);
        m_server.new_task_queue = [] { return new httplib::ThreadPool(kThreadCount); };
        // One request per connection, so an idle client does not keep a pool thread.
        m_server.set_keep_alive_max_count(1);
        // Without it, the system could gather bytes that are meant to leave one by one.
        m_server.set_tcp_nodelay(true);
        m_server.set_socket_options(AllowQuickRestart);
        port = wantedPort != 0 ? wantedPort : m_server.bind_to_any_port(kLoopback);
        // A wanted port is bound here, within the condition; a free one was bound above, where
        // failure gives a negative number.
        if (port < 0 || (wantedPort != 0 && !m_server.bind_to_port(kLoopback, port))) {
            ThrowWhyNotListening(wantedPort);
        }
        // A listener that ends at once, as on a failed accept, is never seen running: the wait ends with it.
        m_thread = std::thread([this] {
            m_server.listen_after_bind();
            m_hasListened = true;
        });
        while (!m_server.is_running() && !m_hasListened) {
            std::this_thread::yield();
        }
        if (!m_server.is_running()) {
            // Destroying a thread that is still joinable would end the program, so it is joined
            // before the throw.
            m_thread.join();
            throw Error("The HTTP server on port {} stopped listening as soon as it began.", port);
        }
    }

    // The flag comes first, so that pauses begun from now on end at once; `Resume` then wakes
    // those already waiting. Otherwise the join could last as long as a stall. `Resume` takes the
    // same mutex, so the lock is released before the call.
    ~State() {
        {
            const std::lock_guard lock(mutex);
            m_stopping = true;
        }
        Resume();
        m_server.stop();
        m_thread.join();
    }

    // A count, not a flag: a request that arrived at count 2 is let through all its pauses once
    // the count is 3, while later requests pause as usual.
    void Resume() {
        const std::lock_guard lock(mutex);
        ++m_resumptions;
        m_resumed.notify_all();
    }

    int port = 0;
    std::mutex mutex;
    OrderedMap<std::string, Handler> handlers;
    Handler otherwise = NotFound;
    std::vector<SeenRequest> requests;

private:
    void Answer(const SeenRequest& seen, const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex);
        requests.push_back(seen);
        // Read under the lock that records the request, so whoever sees it in `Requests` and then
        // calls `Resume` is sure to release it.
        const int resumptions = m_resumptions;
        const Handler handler = handlers.GetOr(seen.path, otherwise);
        // Handlers may then run side by side and call the server's own methods, which take this
        // mutex. The copy made above survives a replacement.
        lock.unlock();

        Reply reply = handler(seen);
        // Taken away, so that the library does not apply them a second time.
        const httplib::Ranges ranges = std::exchange(const_cast<httplib::Request&>(request).ranges, {});
        // Of several ranges the first one counts. The limits for cutting and stalling then apply
        // to the part, not to the whole body.
        if (reply.status == 200 && reply.honoursRange && !ranges.empty()) {
            CutToRange(reply, ranges.front());
        }
        Pause(reply.delay, resumptions);
        Send(std::move(reply), response, resumptions);
    }

    void Send(Reply reply, httplib::Response& response, int resumptions) {
        response.status = reply.status;
        const std::string type = reply.headers.GetOr("Content-Type", "application/octet-stream");
        // The content provider sets the type itself, and the header would otherwise be sent twice.
        reply.headers.erase("Content-Type");
        response.headers.insert(reply.headers.begin(), reply.headers.end());
        // The library calls this after `Send` has returned, so it keeps its own copy of the reply.
        const auto write = [this, reply, resumptions](httplib::DataSink& sink) {
            return Write(reply, sink, resumptions);
        };
        // An empty body with a length needs no provider, so cuts and stalls do not touch it.
        if (!reply.sendsLength) {
            response.set_chunked_content_provider(
                type, [write](size_t, httplib::DataSink& sink) { return write(sink) && (sink.done(), true); });
        } else if (!reply.body.empty()) {
            response.set_content_provider(reply.body.size(), type,
                                          [write](size_t, size_t, httplib::DataSink& sink) { return write(sink); });
        }
    }

    // Sends the whole body in one call; false makes the library drop the connection. With 10
    // bytes, `stallAfter` 3 and `cutAfter` 8, it sends 3, waits, sends 5 and returns false, though
    // a length of 10 was announced.
    bool Write(const Reply& reply, httplib::DataSink& sink, int resumptions) {
        // The default of -1 turns into the largest size, which keeps the whole body.
        std::string_view body = std::string_view(reply.body).substr(0, reply.cutAfter);
        const auto send = [&sink](std::string_view bytes) {
            return bytes.empty() || sink.write(bytes.data(), bytes.size());
        };
        if (reply.stallAfter >= 0) {
            const std::string_view head = body.substr(0, reply.stallAfter);
            body.remove_prefix(head.size());
            send(head);
            Pause(kUntilResumed, resumptions);
        }
        // The last byte is left to the final `send`, so no pause follows it. After a `Resume` the
        // remaining bytes go out without pauses.
        for (; reply.byteInterval > 0 && body.size() > 1; body.remove_prefix(1)) {
            if (!send(body.substr(0, 1))) {
                return false;
            }
            Pause(reply.byteInterval, resumptions);
        }
        return send(body) && reply.cutAfter < 0;
    }

    void Pause(double seconds, int resumptions) {
        std::unique_lock lock(mutex);
        // The condition is tested before the first wait, so a `Resume` that came earlier is not
        // lost.
        m_resumed.wait_for(lock, std::chrono::duration<double>(seconds),
                           [&] { return m_stopping || m_resumptions != resumptions; });
    }

    httplib::Server m_server;
    std::atomic<bool> m_hasListened = false;
    std::thread m_thread;
    std::condition_variable m_resumed;
    int m_resumptions = 0;
    bool m_stopping = false;
};

HttpServer::HttpServer(int port) : m_state(std::make_unique<State>(port)) {}

// Stands here because `State` must be complete where the pointer deletes it.
HttpServer::~HttpServer() = default;

std::string HttpServer::RefusingUrl() {
    // No ordinary program can listen there.
    return fmt::format("http://{}:1/", kLoopback);
}

int HttpServer::Port() const {
    return m_state->port;
}

std::string HttpServer::Url(std::string_view path) const {
    return fmt::format("http://{}:{}{}", kLoopback, Port(), path);
}

void HttpServer::Serve(std::string path, Reply reply) {
    // Each request gets a copy, so cutting a range leaves the stored reply whole.
    Handle(std::move(path), [reply = std::move(reply)](const SeenRequest&) { return reply; });
}

void HttpServer::Handle(std::string path, Handler handler) {
    const std::lock_guard lock(m_state->mutex);
    m_state->handlers[path] = std::move(handler);
}

void HttpServer::HandleOthers(Handler handler) {
    const std::lock_guard lock(m_state->mutex);
    m_state->otherwise = std::move(handler);
}

void HttpServer::ServeFolder(std::string folder) {
    HandleOthers(std::bind_front(ReplyWithFile, std::move(folder)));
}

void HttpServer::Resume() {
    m_state->Resume();
}

std::vector<SeenRequest> HttpServer::Requests(std::string_view path) const {
    const std::lock_guard lock(m_state->mutex);
    std::vector<SeenRequest> requests = m_state->requests;
    std::erase_if(requests, [path](const SeenRequest& request) { return !path.empty() && request.path != path; });
    return requests;
}

}  // namespace brask::serve
