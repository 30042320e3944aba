#pragma once

#include <memory>

#include "host/Phone.h"

namespace brask::host {

/// A stand-in for the publishing SDK, with one account and one game server. It answers on a later frame.
/// The setting "host.answers.MODULE.FUNCTION" replaces an answer's result, or gives one to a call that has none;
/// "host.values.NAME" replaces a text that is returned at once.
void DefinePublishingSdk(const std::shared_ptr<Phone>& phone);

}  // namespace brask::host
