/*
 * Looks up a domain over HTTP and hands the result to a callback. GetIP answers without a request
 * when the text is already an address; otherwise it waits for the service and passes on the reply
 * only if IsIP accepts it. Each of its paths calls the callback once.
 */
#include "net/http/Dnspod.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/web/Url.h"
#include "engine/web/WebRequest.h"

namespace Dnspod {

using namespace engine;

namespace {

// The length and digit tests come before the parse, so it only sees 0 to 999: "256" fails the last
// test, while "007" passes.
bool IsOctet(const std::string& part) {
    return !part.empty() && part.size() <= 3 && part.find_first_not_of("0123456789") == std::string::npos &&
           Text::Parse<int>(part) <= 255;
}

}  // namespace

Routine GetIP(std::string domain, DnsCallBack callback) {
    if (IsIP(domain)) {
        callback("", domain);
        co_return;
    }
    const std::string service = Settings::GetString("httpDns.url", "http://127.0.0.1:8083");
    // Escaped, so that a caller's text cannot add to the query. A real domain name reads the same either way.
    const std::shared_ptr<WebRequest> request = WebRequest::Get(Concat(service, "/d?dn=", Url::Escape(domain)))->Send();
    co_await request;
    if (request->HasError()) {
        Log::Error(request->ErrorText());
        callback(request->ErrorText(), domain);
        co_return;
    }
    // Of several addresses with semicolons between them the first counts, and a reply that does
    // not begin with an address is reported as an unknown domain.
    const std::string first = Text::Split(request->GetText(), ';').front();
    callback("", IsIP(first) ? first : "");
}

bool IsIP(std::string_view text) {
    const std::vector<std::string> parts = Text::Split(text, '.');
    return parts.size() == 4 && std::ranges::all_of(parts, IsOctet);
}

}  // namespace Dnspod
