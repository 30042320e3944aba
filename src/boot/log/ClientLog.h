#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "engine/base/Log.h"

namespace BraskClient {

/// Relays the engine's warnings and errors to the Lua table `ClientLog`, five a second, and reports each distinct error
/// to the platform once for each step of the start-up.
class ClientLog {
public:
    enum class MessageType { normal, threaded, uncaught };

    struct MessageContent {
        std::string msg;
        std::string stackTrace;
        MessageType msgType = MessageType::normal;
        engine::LogType logType = engine::LogType::Log;
    };

    /// Starts the relay on the game manager. Only the first call that succeeds counts.
    static void Init() { RegisterExceptionHandler(); }
    static bool IsInitialized() { return SIsInitialized; }

    /// Any thread may queue an entry.
    static void HandleException(engine::LogType type, std::string_view message, std::string_view stackTrace);
    static void HandleExceptionThreaded(engine::LogType type, std::string_view message, std::string_view stackTrace);
    /// Ignores all but the general kind of error.
    static void OnUncaughtExceptionHandler(const std::exception& error);

private:
    static void RegisterExceptionHandler();
    static void OnLogCallbackHandler(engine::LogType type, std::string_view condition, std::string_view stackTrace);

    static inline bool SIsInitialized = false;
};

}  // namespace BraskClient
