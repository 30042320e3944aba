/*
 * Sends a form from a worker thread and hands back the meaning of its answer through m_result.
 * Start runs Exchange and then Finish on that thread, while IsPending and TakeResult read the
 * shared state under m_mutex. The thread uses m_stream without the lock, so the stream may be
 * replaced only after the old thread has been joined.
 */
#include "platform/facade/DirectPost.h"

#include <algorithm>
#include <utility>

#include "core/Debugger.h"
#include "core/log/Secrets.h"
#include "engine/web/HttpStream.h"
#include "engine/web/WebForm.h"

using namespace engine;
using BraskClient::LoggedBody;
using BraskClient::MaskSecrets;

namespace {

constexpr double kSecondsPerMillisecond = 0.001;

HttpOptions OptionsFor(const DirectPost::Query& query, const WebForm& form) {
    HttpOptions options;
    options.url = query.url;
    options.method = "POST";
    options.headers["Content-Type"] = "application/x-www-form-urlencoded";
    options.body = form.Encode().body;
    // Zero stands for no limit here, so a timeout of 0 is raised to 1 millisecond; 1500 becomes
    // 1.5 seconds.
    options.totalTimeout = query.timeout < 0 ? 0 : std::max(query.timeout, 1) * kSecondsPerMillisecond;
    options.keepAlive = false;
    return options;
}

}  // namespace

DirectPost::DirectPost() = default;

DirectPost::~DirectPost() {
    Abort();
}

bool DirectPost::IsPending() const {
    const std::lock_guard lock(m_mutex);
    return m_isPending;
}

void DirectPost::Start(Query query, const WebForm& form) {
    m_thread = {};
    m_stream = std::make_unique<HttpStream>(OptionsFor(query, form));
    // Finish needs this lock, so even a very quick answer cannot clear m_isPending before it is
    // set below.
    const std::lock_guard lock(m_mutex);
    m_thread = std::jthread([this, query = std::move(query)] { Finish(Exchange(query)); });
    m_isPending = true;
}

void DirectPost::Abort() {
    if (m_stream) {
        m_stream->Abort();
    }
    m_thread = {};
}

DirectPost::Outcome DirectPost::TakeResult() {
    const std::lock_guard lock(m_mutex);
    return std::exchange(m_result, std::nullopt);
}

DirectPost::Outcome DirectPost::Exchange(const Query& query) const {
    try {
        const bool isRefused = m_stream->OpenAnyStatus().IsError();
        // A refused answer is read too, so that its body reaches the log.
        const std::string body = m_stream->ReadAll();
        Debugger::Log(LoggedBody(body));
        return isRefused ? query.onFailure : query.interpret(Json::Parse(Text::WithoutByteOrderMark(body)));
    } catch (const std::exception& error) {
        Debugger::Log(MaskSecrets(error.what()));
        return query.onFailure;
    }
}

void DirectPost::Finish(Outcome outcome) {
    const std::lock_guard lock(m_mutex);
    if (outcome) {
        m_result = std::move(outcome);
    }
    m_isPending = false;
}
