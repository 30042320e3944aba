/*
 * Serves the files of a folder over HTTP and spoils chosen replies on demand. Each request passes
 * through `Answer`, which logs it, looks for a fault that fits its path, reads the file and then
 * applies the fault to the reply. Requests come in on several threads, so a mutex guards the
 * faults and the name of the log.
 */
#include "tools/serve/UpdateServer.h"

#include <algorithm>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Text.h"

namespace brask::serve {
namespace {

using namespace engine;
using enum Fault::Kind;

constexpr std::string_view kBackupRoot = "/backup/";
constexpr std::pair<std::string_view, Fault::Kind> kFaultNames[] = {
    {"cut", Cut}, {"corrupt", Corrupt}, {"stall", Stall}, {"fail", Fail}, {"ignore-range", IgnoreRange},
};

void Spoil(Reply& reply, Fault::Kind kind) {
    // Half of the whole file, before any range is cut: 10 bytes give 5.
    const auto middle = std::ssize(reply.body) / 2;
    switch (kind) {
        case Cut:
            reply.cutAfter = middle;
            break;
        case Corrupt:
            if (!reply.body.empty()) {
                // Flips every bit of one byte, so the length stays right and the content does not.
                reply.body[middle] ^= '\xFF';
            }
            break;
        case Stall:
            reply.stallAfter = middle;
            break;
        case Fail:
            reply = {"The server is out of order.", 503};
            break;
        case IgnoreRange:
            reply.honoursRange = false;
            break;
    }
}

}  // namespace

Fault Fault::Parse(std::string_view text) {
    // "cut:data:2" cuts the first two replies whose path contains "data". Without the number the
    // fault lasts. A colon within the text makes too many parts and is refused.
    const std::vector<std::string> parts = Text::Split(text, ':');
    for (const auto& [name, kind] : kFaultNames) {
        if ((parts.size() == 2 || parts.size() == 3) && parts[0] == name) {
            return {kind, parts[1], parts.size() == 3 ? std::optional(Text::Parse<int>(parts[2])) : std::nullopt};
        }
    }
    throw Error("'{}' is no fault. Write KIND:TEXT[:TIMES], with cut, corrupt, stall, fail or ignore-range.", text);
}

UpdateServer::UpdateServer(std::string folder, int port) : m_folder(std::move(folder)), m_http(port) {
    m_http.HandleOthers(std::bind_front(&UpdateServer::Answer, this));
}

void UpdateServer::AddFault(Fault fault) {
    const std::lock_guard lock(m_mutex);
    m_faults.push_back(std::move(fault));
}

void UpdateServer::LogRequestsTo(std::string file) {
    const std::lock_guard lock(m_mutex);
    m_requestLog = std::move(file);
}

Reply UpdateServer::Answer(SeenRequest request) {
    LogRequest(request);
    // Matched before the prefix goes, so a fault can name "/backup/" and leave the main paths
    // alone.
    const std::optional<Fault::Kind> fault = TakeFault(request.path);
    if (request.path.starts_with(kBackupRoot)) {
        // "/backup/a/b" becomes "a/b", so both roots serve the same folder.
        request.path.erase(0, kBackupRoot.size());
    }
    Reply reply = ReplyWithFile(m_folder, request);
    if (fault) {
        Spoil(reply, *fault);
    }
    return reply;
}

void UpdateServer::LogRequest(const SeenRequest& request) {
    const std::lock_guard lock(m_mutex);
    if (!m_requestLog.empty()) {
        Files::Append(m_requestLog, Concat(request.method, " ", request.path, " ", request.Header("Range"), "\n"));
    }
}

std::optional<Fault::Kind> UpdateServer::TakeFault(std::string_view path) {
    const std::lock_guard lock(m_mutex);
    // The first fault that fits wins. One without a limit counts as 1 here, and a used-up one is
    // passed over, which gives a later fault its turn.
    const auto fault = std::ranges::find_if(m_faults, [path](const Fault& candidate) {
        return candidate.times.value_or(1) > 0 && Text::Contains(path, candidate.pathPart);
    });
    if (fault == m_faults.end()) {
        return std::nullopt;
    }
    if (fault->times) {
        // Done under the lock of the search, so two requests cannot both take the last turn.
        --*fault->times;
    }
    return fault->kind;
}

}  // namespace brask::serve
