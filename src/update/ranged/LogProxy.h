#pragma once

#include <string>

#include "engine/object/Delegate.h"

namespace ZelvaneGT {

/// Relays the downloader's log lines to its owner, on the thread that wrote them. A line without a handler is dropped.
class LogProxy {
public:
    using Handler = engine::Action<const std::string&>;

    static void RegisterLogHandler(Handler handler);
    static void RegisterWarningHandler(Handler handler);
    static void RegisterErrorHandler(Handler handler);

    static void Log(const std::string& text);
    static void Warning(const std::string& text);
    static void Error(const std::string& text);
};

}  // namespace ZelvaneGT
