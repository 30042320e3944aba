#pragma once

#include <string>
#include <string_view>

#include "engine/scene/Routine.h"

/// Resolves names through the HTTP-DNS service of the setting "httpDns.url", in place of the system's resolver.
namespace Dnspod {

/// Gets the error and the address. After an error the address is the domain itself; an unknown domain leaves both
/// empty.
using DnsCallBack = engine::Action<std::string, std::string>;

engine::Routine GetIP(std::string domain, DnsCallBack callback);
/// Four numbers from 0 to 255, of up to three digits each, with dots between them.
bool IsIP(std::string_view text);

}  // namespace Dnspod
