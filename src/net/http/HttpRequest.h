#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "net/http/EventDate.h"

namespace engine {
class WebForm;
}

/// Form posts and remote images. Each call is a routine of its own on `CoroutineManager`, and outlives this object.
/// Failures reach the callback in `m_error`. Main thread only.
class HttpRequest {
    BRASK_CLASS(HttpRequest)

public:
    using ServerCallBack = engine::Action<std::shared_ptr<EventDate>>;

    /// Without a form it is a GET.
    void BeginPost(std::string url, std::shared_ptr<engine::WebForm> form, ServerCallBack callback) const;
    /// Gives each try `timeOut` seconds, and succeeds only with a JSON object or array. Without tries nothing happens.
    void BeginPostWithTimeOut(std::string url, std::shared_ptr<engine::WebForm> form, ServerCallBack callback,
                              float timeOut, int tries) const;
    /// The callback owns the texture. With `needCache` a URL is fetched only once for each installation.
    void GetTexture(std::string url, ServerCallBack callback, bool needCache) const;

    /// Unix seconds, rounded to the nearest.
    static std::string GetTimeStamp();
    /// The path's case does not matter, and the extension's dot may be left out.
    static bool CheckFileExtension(std::string_view path, std::string_view extension);
};
