/*
 * Runs form posts and image downloads as coroutines and hands each result to a callback as an
 * `EventDate`. The public methods only move their arguments into a coroutine and start it. `Post`
 * sends once and passes the reply's text on as it is, `PostWithTimeOut` retries and insists on
 * JSON, and `FetchTexture` goes through a disk cache if asked. An empty `m_error` in the record
 * means that the request succeeded.
 */
#include "net/http/HttpRequest.h"

#include "core/CoroutineManager.h"
#include "core/Debugger.h"
#include "core/Define.h"
#include "core/log/Secrets.h"
#include "core/log/WriterLog.h"
#include "engine/base/Crc32.h"
#include "engine/base/Files.h"
#include "engine/graphics/Texture2D.h"
#include "engine/math/Random.h"
#include "engine/web/WebRequest.h"

using namespace BraskClient;
using namespace engine;

namespace {

using ServerCallBack = HttpRequest::ServerCallBack;

// Bounds, in seconds, of the random time added to the pause between two tries.
constexpr float kLeastExtraPause = 0.5f;
constexpr float kMostExtraPause = 2;

// The request is already under way when it is returned. Each try needs a new one, since the one
// before it has been aborted.
std::shared_ptr<WebRequest> Send(const std::string& url, const std::shared_ptr<WebForm>& form) {
    return (form ? WebRequest::Post(url, *form) : WebRequest::Get(url))->Send();
}

std::shared_ptr<EventDate> MakeRecord(std::string url, std::string error) {
    auto record = std::make_shared<EventDate>();
    record->m_url = std::move(url);
    record->m_error = std::move(error);
    return record;
}

// The parameters are taken by value because the coroutine goes on after its caller has returned.
// The callback runs on failure too, with `m_error` set and `m_content` left unset.
Routine Post(std::string url, std::shared_ptr<WebForm> form, ServerCallBack callback) {
    const std::shared_ptr<WebRequest> request = Send(url, form);
    co_await request;
    const std::shared_ptr<EventDate> record = MakeRecord(url, request->ErrorText());
    if (!request->HasError()) {
        record->m_content = request->GetText();
    }
    try {
        callback(record);
    } catch (const std::exception&) {
        // A plain post is fire and forget: its callers count on a failing callback staying out of the log.
    }
}

/// Null for anything but an object or an array.
Json ParseDocument(std::string_view text) {
    try {
        Json document = Json::Parse(text);
        // Bare values such as 5 or "ok" are valid JSON, but come back null just like malformed
        // text, so the caller has a single case to test.
        return document.IsObject() || document.IsArray() ? std::move(document) : Json();
    } catch (const Error&) {
        return {};
    }
}

std::shared_ptr<EventDate> MakeJsonRecord(std::string url, std::string text) {
    Json document = ParseDocument(text);
    if (document.IsNull()) {
        // The body passes through `LoggedBody` before it reaches the log; keep it that way for any
        // new log line that quotes a reply.
        Debugger::LogError("PostWithTimeOut " + LoggedBody(text));
        return MakeRecord(std::move(url), "json decode error");
    }
    std::shared_ptr<EventDate> record = MakeRecord(std::move(url), "");
    // The text is moved only now, because the parser and the error log above still read it.
    record->m_content = std::move(text);
    record->m_json = std::move(document);
    return record;
}

Routine PostWithTimeOut(std::string url, std::shared_ptr<WebForm> form, ServerCallBack callback, float timeOut,
                        int tries) {
    // Inside the loop `tries` counts the tries that are left after this one. With 3 it reads 2, 1
    // and 0, and only the pass that reads 0 reports a failure. Zero or less skips the loop, so the
    // callback never runs.
    while (tries-- > 0) {
        const std::shared_ptr<WebRequest> request = Send(url, form);
        // Polls once a frame instead of awaiting the request, which would wait with no regard to
        // `timeOut`. A try can therefore overrun its limit by up to a frame.
        for (const double start = Time::PreciseRealtime();
             !request->IsDone() && Time::PreciseRealtime() - start < timeOut;) {
            co_await NextFrame();
        }
        if (request->IsDone() && !request->HasError()) {
            // Any reply without a transport error ends the retries, even one that is not JSON:
            // that one is reported as "json decode error".
            callback(MakeJsonRecord(url, request->GetText()));
            co_return;
        }
        // A request that merely ran out of time has no error text of its own, so it is reported as
        // "DefaultError".
        const std::string error = request->HasError() ? request->ErrorText() : "DefaultError";
        Debugger::Log(Concat("m_url: ", url, " PostWithTimeOut:", error));
        request->Abort();
        if (tries > 0) {
            // With a `timeOut` of 10 the pause lasts 10.5 to 12 seconds, so three failing tries
            // take at most about 3 * 10 + 2 * 12 = 54 seconds.
            co_await Seconds(timeOut + Random::Range(kLeastExtraPause, kMostExtraPause));
        } else {
            co_await NextFrame();
            callback(MakeRecord(url, error));
        }
    }
}

std::string CachePathOf(std::string_view url) {
    // The checksum is written as a signed number, so 4294967295 gives "-1.img". Changing the cast
    // or the checksum would orphan the files that are already cached.
    return Define::InUserData(Concat(Const::AppName, "/", static_cast<int32_t>(Crc32(url)), ".img"));
}

// Turns undecodable data into an empty result, so that `FetchTexture` handles it just like a
// failed download.
std::optional<Bitmap> TryDecode(std::string_view file) {
    try {
        return DecodeImage(file);
    } catch (const Error&) {
        return std::nullopt;
    }
}

/// A cache that cannot be written costs only the next download.
void StoreInCache(const std::string& path, std::string_view url, const Bitmap& image) {
    try {
        // The cache holds the image encoded anew, not the bytes received. Only a URL that ends in
        // ".jpg" gives a JPEG: "a.jpeg" and "a.jpg?x=1" are both stored as PNG.
        Files::Replace(path, HttpRequest::CheckFileExtension(url, "jpg") ? EncodeJpeg(image) : EncodePng(image));
    } catch (const Error& error) {
        Debugger::LogException(error);
    }
}

Handle<Texture2D> MakeTexture(const Bitmap& image, TextureFormat format) {
    const Handle<Texture2D> texture = CreateObject<Texture2D>(image.Width(), image.Height(), format, false);
    // The pixels must be in the texture's own format, hence the conversion, and must be in place
    // before `Apply`.
    texture->Level(0) = image.Converted(format);
    texture->Apply();
    return texture;
}

Routine FetchTexture(std::string url, ServerCallBack callback, bool needCache) {
    const std::string path = CachePathOf(url);
    const bool isCached = needCache && Files::IsFile(path);
    // A cached image is read through the same kind of request with a file URL, so both cases share
    // the code below. The record still carries the original URL.
    const std::shared_ptr<WebRequest> request = WebRequest::Get(isCached ? "file:///" + path : url)->Send();
    co_await request;

    const std::shared_ptr<EventDate> record = MakeRecord(url, request->ErrorText());
    if (const std::optional<Bitmap> image = request->HasError() ? std::nullopt : TryDecode(request->Data())) {
        // Looks at the disk again, because another fetch of the same URL may have stored the image
        // during the wait. An image that came from the cache is not written back either.
        if (needCache && !Files::IsFile(path)) {
            StoreInCache(path, url, *image);
        }
        // RGB24 has no alpha channel, so a caller that needs transparency has to ask for the
        // cache.
        record->m_texture = MakeTexture(*image, needCache ? TextureFormat::RGBA32 : TextureFormat::RGB24);
    }
    callback(record);
}

}  // namespace

void HttpRequest::BeginPost(std::string url, std::shared_ptr<WebForm> form, ServerCallBack callback) const {
    CoroutineManager::StartCoroutine(Post(std::move(url), std::move(form), std::move(callback)));
}

void HttpRequest::BeginPostWithTimeOut(std::string url, std::shared_ptr<WebForm> form, ServerCallBack callback,
                                       float timeOut, int tries) const {
    CoroutineManager::StartCoroutine(
        PostWithTimeOut(std::move(url), std::move(form), std::move(callback), timeOut, tries));
}

void HttpRequest::GetTexture(std::string url, ServerCallBack callback, bool needCache) const {
    CoroutineManager::StartCoroutine(FetchTexture(std::move(url), std::move(callback), needCache));
}

std::string HttpRequest::GetTimeStamp() {
    return WriterLog::GetTimeStamp();
}

bool HttpRequest::CheckFileExtension(std::string_view path, std::string_view extension) {
    // Only the path is lowered, so the extension must be given in lower case: "A.JPG" matches
    // "jpg" but not "JPG". The dot is part of the test, so "axjpg" does not match.
    return Text::ToLower(path).ends_with(Concat(extension.starts_with('.') ? "" : ".", extension));
}

void HttpRequest::Describe(ClassBuilder<HttpRequest>& type) {
    // Scripts call the methods by these strings, so a renamed method has to keep its string here.
    type.Constructor<>()
        .Method("BeginPost", &HttpRequest::BeginPost, Scripted)
        .Method("BeginPostWithTimeOut", &HttpRequest::BeginPostWithTimeOut, Scripted)
        .Method("GetTexture", &HttpRequest::GetTexture, Scripted)
        .Method("GetTimeStamp", &GetTimeStamp, Scripted);
}
