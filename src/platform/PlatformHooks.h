#pragma once

#include <string>

#include "engine/object/Delegate.h"

namespace BraskClient {

/// What the SDK facade asks of the networking above it, which connects these when it registers its types.
struct PlatformHooks {
    /// Gets the body, and the error, which is empty on success. On the main thread.
    using HttpAnswer = engine::Action<std::string, std::string>;

    /// Both post without a form. The second takes the seconds for each attempt, and the number of attempts.
    static inline engine::Action<std::string, HttpAnswer> BeginPost;
    static inline engine::Action<std::string, HttpAnswer, float, int> BeginPostWithTimeOut;

    /// Whether the process was started with a port for the PC SDK's channel; and the start of that channel.
    static inline engine::Delegate<bool()> HasPCChannel;
    static inline engine::Action<> ConnectPCChannel;

    /// The audio facade's music switch, turned off while an embedded web page is open.
    static inline engine::Action<bool> SetMusicEnabled;
};

}  // namespace BraskClient
