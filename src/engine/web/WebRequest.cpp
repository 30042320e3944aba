/*
 * Lets the main thread send web requests and hear of them frame by frame. Sending hands the
 * options to a transfer and puts the request in a shared list, which keeps it alive even if the
 * caller lets go. Each update takes the transfer's news, stores the response, and gives the bytes
 * to the handler or keeps them as data. Success, failure and abort all end in Finish, which takes
 * the request off the list and completes it once. Options can be changed only before sending.
 */
#include "engine/web/WebRequest.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/scene/FrameLoop.h"
#include "engine/web/Url.h"
#include "engine/web/internal/Transfer.h"

namespace engine {
namespace {

constexpr std::string_view kHandlerFailed = "The download handler did not take the data";

}  // namespace

std::vector<std::shared_ptr<WebRequest>>& WebRequest::Running() {
    // Never destroyed, so that a request that others still hold can end after the process has begun to exit.
    static auto& requests = *new std::vector<std::shared_ptr<WebRequest>>;
    // Registers the exit hook once, when the list is first used.
    [[maybe_unused]] static const int stopsAtExit = std::atexit(&StopAtExit);
    return requests;
}

// The objects, scripts and statics that a callback or a handler would reach may be gone by now, so no one is told:
// each thread is only stopped and joined, and the requests stay as they were.
void WebRequest::StopAtExit() {
    // Only the transfers are dropped and the list stays unchanged, so this loop needs no copy.
    for (const std::shared_ptr<WebRequest>& request : Running()) {
        request->m_transfer.reset();
    }
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    return std::make_shared<WebRequest>(HttpOptions{.url = std::move(url)});
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) {
    return std::make_shared<WebRequest>(HttpOptions{.url = std::move(url), .method = "HEAD"});
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, const WebForm& form) {
    WebForm::Encoded encoded = form.Encode();
    return Post(std::move(url), std::move(encoded.body), std::move(encoded.contentType));
}

std::shared_ptr<WebRequest> WebRequest::Post(std::string url, std::string body, std::string contentType) {
    return std::make_shared<WebRequest>(HttpOptions{.url = std::move(url),
                                                    .method = "POST",
                                                    .headers = {{"Content-Type", std::move(contentType)}},
                                                    .body = std::move(body)});
}

WebRequest::WebRequest(HttpOptions options) : m_options(std::move(options)) {}

WebRequest::~WebRequest() = default;

void WebRequest::UpdateAll() {
    // A copy, because handlers and callbacks may send and abort requests.
    for (const std::shared_ptr<WebRequest>& request : std::vector(Running())) {
        // A callback earlier in this loop may have ended this request, and its transfer is then
        // gone. Requests sent during the loop are not in the copy and get their first update in
        // the next frame.
        if (!request->IsDone() && !Guarded("a download handler", [&request] { request->Update(); })) {
            request->Finish(std::string(kHandlerFailed));
        }
    }
}

int WebRequest::RunningCount() {
    return static_cast<int>(Running().size());
}

void WebRequest::AbortAll() {
    // A copy, because callbacks may send and abort requests.
    for (const std::shared_ptr<WebRequest>& request : std::vector(Running())) {
        // Requests that callbacks send meanwhile are not in the copy and keep running.
        request->Abort();
    }
}

void WebRequest::SetRequestHeader(std::string name, std::string value) {
    RequireUnsent();
    m_options.headers.insert_or_assign(name, std::move(value));
}

void WebRequest::SetTimeout(double seconds) {
    RequireUnsent();
    m_options.totalTimeout = seconds;
}

void WebRequest::SetStallTimeout(double seconds) {
    RequireUnsent();
    // The same limit applies to the wait for headers and to each read, so a slow but steady
    // download is not cut off.
    m_options.responseTimeout = m_options.readTimeout = seconds;
}

void WebRequest::SetDownloadFile(std::string path) {
    RequireUnsent();
    m_downloadFile = std::move(path);
    // A file and a handler exclude each other, and the one set last wins.
    m_handler.reset();
}

void WebRequest::SetDownloadHandler(std::shared_ptr<DownloadHandler> handler) {
    RequireUnsent();
    m_handler = std::move(handler);
    m_downloadFile.clear();
}

std::shared_ptr<WebRequest> WebRequest::Send() {
    RequireUnsent();
    using enum Transfer::Sink;
    const Transfer::Sink sink = m_handler ? Blocks : m_downloadFile.empty() ? Memory : File;
    // The body is taken out before the options are copied, so a large upload is not in memory
    // twice. The other options stay here.
    std::string body = std::exchange(m_options.body, {});
    HttpOptions options = m_options;
    options.body = std::move(body);
    m_transfer = std::make_unique<Transfer>(std::move(options), sink, m_downloadFile);
    // The list's share lasts until Finish. shared_from_this needs an object that a shared_ptr
    // already owns, as the factory functions make it.
    return Running().emplace_back(std::static_pointer_cast<WebRequest>(shared_from_this()));
}

void WebRequest::Abort() {
    // This also ends a request that was never sent, and Send then refuses it.
    Finish(WebError::Aborted().what());
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    const std::string* value = m_response.headers.TryGet(name);
    return value ? std::optional(*value) : std::nullopt;
}

std::string WebRequest::ErrorText() const {
    // For an error status the status line goes before the transfer's own failure text, which is
    // empty after a success.
    return IsHttpError() ? m_response.StatusLine() : m_failure;
}

std::string WebRequest::GetText() const {
    return Text::Sanitize(Text::WithoutByteOrderMark(m_data));
}

float WebRequest::PendingProgress() const {
    if (const std::optional<float> progress = m_handler ? m_handler->Progress() : std::nullopt) {
        return *progress;
    }
    const int64_t length = m_response.contentLength;
    // 50 of 200 bytes give 0.25. An unknown length is -1 and gives 0, as does an empty body. The
    // cap holds when more bytes come than were announced.
    return length > 0 ? std::min(1.0f, static_cast<float>(m_downloadedBytes) / static_cast<float>(length)) : 0;
}

void WebRequest::RequireUnsent() const {
    // The transfer exists only while the request runs, so the second test covers one that has
    // ended.
    if (m_transfer || IsDone()) {
        throw Error("The request has already been sent or aborted. Make a new one.");
    }
}

// The handler may abort the request from any of its calls, which also lets go of the handler.
void WebRequest::Update() {
    // Keeps the handler alive during its own calls. It also remembers that there was one, so that
    // after an abort in ReceiveContentLength the bytes do not end up in m_data.
    const std::shared_ptr<DownloadHandler> keptHandler = m_handler;
    Transfer::News news = m_transfer->TakeNews();
    if (news.response) {
        m_response = std::move(*news.response);
        if (m_handler && m_response.contentLength >= 0) {
            m_handler->ReceiveContentLength(m_response.contentLength);
        }
    }
    if (keptHandler) {
        Deliver(news.bytes);
    } else {
        // This is a running total, so it is assigned, whereas Deliver adds up its blocks.
        m_downloadedBytes = news.totalBytes;
        m_data = std::move(news.bytes);
    }
    if (news.isOver) {
        // The member is tested again, because the handler may have aborted in Deliver. Finish then
        // returns at once and the first reason stays.
        if (m_handler && news.failure.empty()) {
            m_handler->CompleteContent();
        }
        Finish(std::move(news.failure));
    }
}

void WebRequest::Deliver(std::string_view bytes) {
    // Finish empties m_handler, so an abort or a refused block ends the loop.
    while (m_handler && !bytes.empty()) {
        // At least one byte is taken, or a block size of 0 would loop forever. With a size of
        // 65536, 150000 bytes go out as 65536, 65536 and 18928.
        const std::string_view block = bytes.substr(0, std::max<size_t>(1, m_handler->BlockSize()));
        bytes.remove_prefix(block.size());
        // Counted before the call, so that the handler sees a figure that includes its block.
        m_downloadedBytes += std::ssize(block);
        if (!m_handler->ReceiveData(block)) {
            Finish(std::string(kHandlerFailed));
        }
    }
}

void WebRequest::Finish(std::string failure) {
    if (IsDone()) {
        return;
    }
    // The list may hold the last reference, and the object must outlive the erase and Complete.
    const std::shared_ptr<AsyncOperation> keptSelf = shared_from_this();
    m_failure = std::move(failure);
    // Stops and joins the transfer's thread before anyone hears of the end.
    m_transfer.reset();
    // Released last: its destructor may come back here.
    const std::shared_ptr<DownloadHandler> handler = std::move(m_handler);
    // A request that was never sent is not in the list, and nothing is erased.
    std::erase(Running(), keptSelf);
    // Callbacks may read the error or send new requests, so the state and the list are settled
    // first.
    Complete();
}

void WebRequest::Describe(ClassBuilder<WebRequest>& type) {
    type.Method("Get", &Get, Scripted)
        .Method("Head", &Head, Scripted)
        .Method("Post", Overload<std::string, const WebForm&>(&Post), Scripted)
        .Method("Post", Overload<std::string, std::string, std::string>(&Post), Scripted)
        .Method("EscapeURL", &Url::Escape, Scripted)
        .Method("UnescapeURL", &Url::Unescape, Scripted)
        .Method("SetRequestHeader", &WebRequest::SetRequestHeader, Scripted)
        .Method("GetResponseHeader", &WebRequest::GetResponseHeader, Scripted)
        .Method("Send", &WebRequest::Send, Scripted)
        .Method("Abort", &WebRequest::Abort, Scripted)
        .Property("url", &WebRequest::GetUrl, Scripted)
        .Property("timeout", &WebRequest::Timeout, &WebRequest::SetTimeout, Scripted)
        .Property("responseCode", &WebRequest::ResponseCode, Scripted)
        .Property("downloadedBytes", &WebRequest::DownloadedBytes, Scripted)
        .Property("downloadProgress", &WebRequest::DownloadProgress, Scripted)
        .Property("isHttpError", &WebRequest::IsHttpError, Scripted)
        .Property("isNetworkError", &WebRequest::IsNetworkError, Scripted)
        .Property("error", &WebRequest::ErrorText, Scripted)
        .Property("data", &WebRequest::Data, Scripted)
        .Property("text", &WebRequest::GetText, Scripted);
}

}  // namespace engine
