/*
 * Runs one HTTP exchange on a libcurl multi handle, driven from inside the caller's own blocking
 * calls. Opening and reading share a loop that waits for traffic, lets curl take a step and checks
 * its condition again. During a step curl calls back with header lines and body bytes, which fill
 * the response and the receive buffer. Once a transfer has a result it keeps it, so later reads
 * hand out what is left and then report the end or throw. The abort flag is the one piece of state
 * that another thread may set.
 */
#include "engine/web/HttpStream.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/base/Stopwatch.h"
#include "engine/web/Url.h"

namespace engine {
namespace {

using Kind = WebError::Kind;

// Makes a deleter type from a C release function, so that a `unique_ptr` can own what curl hands
// out.
template <auto Release>
struct Releaser {
    void operator()(auto* resource) const { Release(resource); }
};

CURLM* NewDriver() {
    // A local static is initialized once, even when several threads make their first stream at the
    // same time.
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
}

double DeadlineIn(double seconds) {
    // No limit becomes infinity, so that two deadlines can go through std::min without a special
    // case.
    return seconds > 0 ? Stopwatch::Now() + seconds : std::numeric_limits<double>::infinity();
}

bool IsLoopback(const std::string& url) {
    const std::unique_ptr<CURLU, Releaser<curl_url_cleanup>> parsed(curl_url());
    char* name = nullptr;
    curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_GUESS_SCHEME);
    curl_url_get(parsed.get(), CURLUPART_HOST, &name, 0);
    // curl allocates the name, so curl_free must release it. It stays null when the URL has no
    // readable host, which then counts as not loopback.
    const std::unique_ptr<char, Releaser<curl_free>> owned(name);
    const std::string_view host = name ? name : "";
    return host == "localhost" || host == "127.0.0.1" || host == "[::1]";
}

const std::string& OneLine(const std::string& text) {
    // A line break would begin another header, and a zero byte would cut the text short at
    // c_str(). The length 3 is spelled out because the literal itself holds a zero byte.
    if (text.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        throw WebError(Kind::Network, "A request's method or header holds a line break");
    }
    return text;
}

WebError ErrorOf(CURLcode code) {
    if (code == CURLE_OPERATION_TIMEDOUT) {
        return WebError::Timeout();
    }
    return {code == CURLE_PARTIAL_FILE ? Kind::CutShort : Kind::Network, curl_easy_strerror(code)};
}

}  // namespace

/// Drives one transfer only while its reader waits, so a slow reader slows the server and fills no buffer.
class HttpStream::Exchange {
public:
    explicit Exchange(HttpOptions options) : m_options(std::move(options)) {}
    // The transfer has to leave the driver before either is cleaned up, and the members are
    // destroyed only after this body.
    ~Exchange() { curl_multi_remove_handle(m_driver.get(), m_transfer.get()); }

    const HttpResponse& Response() const { return m_response; }

    bool HasArrivedBytes() const { return m_given < m_received.size(); }

    void Open() {
        // Reading comes through here too, so a caller may read without opening first, and the
        // request is still sent once.
        if (!m_transfer) {
            Start();
        }
        DriveUntil([this] { return m_hasResponse; }, m_options.responseTimeout);
    }

    // Bytes are handed out from m_given onwards. With 100 bytes waiting and a buffer of 64, the
    // first call gives 64 and the second 36, which empties the store. When the transfer has ended
    // well and nothing is left, the copy gives 0. An empty buffer gives 0 as well, so a caller
    // must not take that for the end.
    size_t Read(std::span<char> buffer) {
        Open();
        DriveUntil([this] { return HasArrivedBytes(); }, m_options.readTimeout);
        const size_t count = m_received.copy(buffer.data(), buffer.size(), m_given);
        m_given += count;
        if (m_given == m_received.size()) {
            m_received.clear();
            m_given = 0;
        }
        return count;
    }

    void Abort() {
        // The flag is set before the wake-up, so that the loop sees it when the poll returns. curl
        // allows curl_multi_wakeup from another thread.
        m_aborted = true;
        curl_multi_wakeup(m_driver.get());
    }

private:
    template <class T>
    void Set(CURLoption option, T value) {
        // The curl function is variadic and converts nothing, so each value must already have the
        // type that the option expects, hence the L suffixes and casts.
        curl_easy_setopt(m_transfer.get(), option, value);
    }

    void Start() {
        // The total limit starts here and also counts the time that the reader spends between
        // calls.
        m_deadline = DeadlineIn(m_options.totalTimeout);
        // The list must be complete before SetContent gives its head to curl.
        ListHeaders();
        m_transfer.reset(curl_easy_init());
        SetAddress();
        SetContent();
        Set(CURLOPT_HEADERFUNCTION, &Receive<&Exchange::TakeHeaderLine>);
        Set(CURLOPT_HEADERDATA, this);
        Set(CURLOPT_WRITEFUNCTION, &Receive<&Exchange::TakeBody>);
        Set(CURLOPT_WRITEDATA, this);
        // Otherwise the proxy's answer to CONNECT would reach TakeHeaderLine and pass for the
        // response.
        Set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
        Set(CURLOPT_BUFFERSIZE, 128L * 1024);
        Set(CURLOPT_NOSIGNAL, 1L);
        // Otherwise an abort would wait for a name look-up that hangs.
        Set(CURLOPT_QUICK_EXIT, 1L);
        if (curl_multi_add_handle(m_driver.get(), m_transfer.get()) != CURLM_OK) {
            // Kept as the result, so that the DriveUntil that follows throws it.
            m_result = CURLE_FAILED_INIT;
        }
    }

    void SetAddress() {
        constexpr long kMostRedirects = 32;
        const std::string url = Url::Normalize(m_options.url);
        Set(CURLOPT_URL, url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_FOLLOWLOCATION, 1L);
        Set(CURLOPT_MAXREDIRS, kMostRedirects);
        Set(CURLOPT_HTTP_VERSION, long{CURL_HTTP_VERSION_1_1});
        if (!m_options.useProxy || IsLoopback(url)) {
            // An empty string turns off proxies altogether, also those from environment variables.
            Set(CURLOPT_PROXY, "");
        }
    }

    void SetContent() {
        const std::string& method = m_options.method;
        Set(CURLOPT_USERAGENT, "Brask");
        Set(CURLOPT_HTTPHEADER, m_headers.get());
        if (method == "HEAD") {
            // Without this, curl would wait for the body that the headers of a HEAD response may
            // announce.
            Set(CURLOPT_NOBODY, 1L);
        } else if (method != "GET") {
            // The size is given because the body may hold zero bytes. curl does not copy
            // POSTFIELDS, so it points into m_options, which outlives the transfer.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_options.body.size()));
            Set(CURLOPT_POSTFIELDS, m_options.body.data());
            // POSTFIELDS already makes this a POST, and a custom name such as PUT replaces only
            // the verb. It would also stick through redirects, so POST passes null.
            Set(CURLOPT_CUSTOMREQUEST, method == "POST" ? nullptr : method.c_str());
        }
    }

    void ListHeaders() {
        OneLine(m_options.method);
        const auto add = [this](const std::string& line) {
            // Ownership is released first, because a reset to the same head would free the list
            // that is still in use.
            m_headers.reset(curl_slist_append(m_headers.release(), line.c_str()));
        };
        for (const auto& [name, value] : m_options.headers) {
            add(OneLine(name + ": " + value));
        }
        // An empty value removes the header: a body is sent without asking first.
        add("Expect:");
        if (!m_options.keepAlive) {
            add("Connection: close");
        }
    }

    // Adapts a member function to curl's C callback. The size argument is always 1, so `count` is
    // the number of bytes; returning any other number would make curl fail the transfer.
    template <void (Exchange::*Take)(std::string_view)>
    static size_t Receive(char* bytes, size_t, size_t count, void* self) {
        (static_cast<Exchange*>(self)->*Take)({bytes, count});
        return count;
    }

    void TakeHeaderLine(std::string_view line) {
        line = Text::Trim(line);
        // Header lines can still come after the body, as trailers, and must not change the
        // finished response.
        if (m_hasResponse) {
            return;
        }
        if (line.starts_with("HTTP/")) {
            TakeStatusLine(line);
        } else if (line.empty()) {
            EndHeaders();
        } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
            std::string& value = m_incoming.headers[std::string(line.substr(0, colon))];
            // A name that comes twice, with "a" and then "b", ends as "a, b".
            value.append(value.empty() ? "" : ", ").append(Text::Trim(line.substr(colon + 1)));
        }
    }

    void TakeStatusLine(std::string_view line) {
        const std::vector<std::string> words = Text::Split(line, ' ');
        // Drops the headers of a redirect or an interim answer that came before this one.
        m_incoming = {};
        if (words.size() >= 2) {
            m_incoming.status = Text::TryParse<int>(words[1]).value_or(0);
            m_incoming.statusText = Text::Join(std::span(words).subspan(2), " ");
        }
    }

    void EndHeaders() {
        // A 100, or a 302 with a Location, is passed over, and the next status line starts afresh.
        // A 304 has no Location and counts as the response. A status that could not be parsed is 0
        // and is passed over too.
        const bool isInterim = m_incoming.status < 200;
        const bool isRedirect = m_incoming.status / 100 == 3 && !m_incoming.headers.GetOr("Location").empty();
        if (!isInterim && !isRedirect) {
            m_response = std::move(m_incoming);
            const auto length = Text::TryParse<int64_t>(m_response.headers.GetOr("Content-Length"));
            m_response.contentLength = std::max<int64_t>(length.value_or(-1), -1);
            m_hasResponse = true;
        }
    }

    void TakeBody(std::string_view bytes) { m_received += bytes; }

    /// Returns when the condition holds, or the transfer has ended well.
    template <class Condition>
    void DriveUntil(Condition isMet, double timeout) {
        const double deadline = std::min(m_deadline, DeadlineIn(timeout));
        // The condition is tested before the result, so bytes that came ahead of a failure are
        // still given out. The error is thrown once none are left.
        while (!m_aborted && !isMet() && !m_result) {
            WaitForTraffic(deadline);
            Step();
        }
        if (m_aborted) {
            throw WebError::Aborted();
        }
        if (!isMet() && m_result != CURLE_OK) {
            throw ErrorOf(*m_result);
        }
    }

    void WaitForTraffic(double deadline) {
        constexpr double kLongestWait = 1;
        const double left = deadline - Stopwatch::Now();
        if (left <= 0) {
            // Stored as well as thrown, so that the transfer stays failed for later calls.
            m_result = CURLE_OPERATION_TIMEDOUT;
            throw WebError::Timeout();
        }
        // The cap turns an infinite deadline into 1000 ms, which fits an int. Rounding up makes
        // 0.0004 seconds a wait of 1 ms instead of a busy loop at 0.
        const auto milliseconds = static_cast<int>(std::ceil(std::min(left, kLongestWait) * 1000));
        curl_multi_poll(m_driver.get(), nullptr, 0, milliseconds, nullptr);
    }

    void Step() {
        int count = 0;
        if (curl_multi_perform(m_driver.get(), &count) != CURLM_OK) {
            m_result = CURLE_FAILED_INIT;
        } else if (const CURLMsg* end = curl_multi_info_read(m_driver.get(), &count)) {
            // An end without final headers counts as an error, or Open would return a response
            // with status 0.
            const bool endedInHeaders = end->data.result == CURLE_OK && !m_hasResponse;
            m_result = endedInHeaders ? CURLE_WEIRD_SERVER_REPLY : end->data.result;
        }
    }

    // Members are destroyed in reverse order: the transfer goes before the header list and the
    // body it points to, and before its driver.
    const HttpOptions m_options;
    const std::unique_ptr<CURLM, Releaser<curl_multi_cleanup>> m_driver{NewDriver()};
    std::unique_ptr<curl_slist, Releaser<curl_slist_free_all>> m_headers;
    std::unique_ptr<CURL, Releaser<curl_easy_cleanup>> m_transfer;
    double m_deadline = 0;
    std::atomic<bool> m_aborted = false;
    // Empty while the transfer runs.
    std::optional<CURLcode> m_result;

    HttpResponse m_incoming;
    HttpResponse m_response;
    bool m_hasResponse = false;
    std::string m_received;
    size_t m_given = 0;
};

HttpStream::HttpStream(HttpOptions options) : m_exchange(std::make_unique<Exchange>(std::move(options))) {}

HttpStream::~HttpStream() = default;

const HttpResponse& HttpStream::Open() {
    if (OpenAnyStatus().IsError()) {
        throw WebError(Kind::Http, Response().StatusLine());
    }
    return Response();
}

const HttpResponse& HttpStream::OpenAnyStatus() {
    m_exchange->Open();
    return Response();
}

const HttpResponse& HttpStream::Response() const {
    return m_exchange->Response();
}

size_t HttpStream::Read(std::span<char> buffer) {
    return m_exchange->Read(buffer);
}

std::string HttpStream::ReadAll() {
    std::string body;
    char buffer[64 * 1024];
    // A failure throws out of the loop, and the part read so far is lost.
    while (const size_t count = Read(buffer)) {
        body.append(buffer, count);
    }
    return body;
}

bool HttpStream::HasArrivedBytes() const {
    return m_exchange->HasArrivedBytes();
}

void HttpStream::Abort() {
    m_exchange->Abort();
}

}  // namespace engine
