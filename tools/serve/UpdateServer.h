#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/serve/HttpServer.h"

namespace brask::serve {

/// One way in which a content server or the network lets a client down.
struct Fault {
    enum class Kind {
        Cut,          ///< Drops the connection after half of the file.
        Corrupt,      ///< Changes the byte in the middle.
        Stall,        ///< Falls silent after half of the file.
        Fail,         ///< Answers 503.
        IgnoreRange,  ///< Sends the whole file, whatever part is asked for.
    };

    /// From "KIND:TEXT" or "KIND:TEXT:TIMES".
    static Fault Parse(std::string_view text);

    Kind kind = Kind::Fail;
    std::string pathPart;      ///< It strikes the requests whose path contains this.
    std::optional<int> times;  ///< Nothing for always.
};

/// Serves an update folder, with HEAD and ranges. The folder may change while it runs. Its files can also be had below
/// "/backup", so that one server can play both content hosts.
class UpdateServer {
public:
    explicit UpdateServer(std::string folder, int port = 0);

    HttpServer& Http() { return m_http; }
    /// A request gets the first of the faults that fit it.
    void AddFault(Fault fault);
    /// Appends one line for each request to this file as it arrives: the method, the path and the range asked for.
    void LogRequestsTo(std::string file);

private:
    Reply Answer(SeenRequest request);
    std::optional<Fault::Kind> TakeFault(std::string_view path);
    void LogRequest(const SeenRequest& request);

    const std::string m_folder;
    std::mutex m_mutex;
    std::vector<Fault> m_faults;
    std::string m_requestLog;
    HttpServer m_http;  ///< Last, because its threads use the rest.
};

}  // namespace brask::serve
