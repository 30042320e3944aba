#pragma once

#include <memory>

#include "host/Phone.h"

namespace brask::host {

/// A stand-in for the channel SDK, with one account. It answers on a later frame.
/// The setting "host.answers.channel.METHOD" replaces an answer, or gives one to a call that has none.
void DefineChannelSdk(const std::shared_ptr<Phone>& phone);

}  // namespace brask::host
