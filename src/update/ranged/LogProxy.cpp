/*
 * Keeps one replaceable handler for each of three kinds of log line, and passes a line to the
 * current one on the thread that wrote it.
 */
#include "update/ranged/LogProxy.h"

#include <mutex>

namespace ZelvaneGT {

namespace {

/// A handler that may be replaced while workers call it.
class SharedHandler {
public:
    void Set(LogProxy::Handler handler) {
        const std::lock_guard lock(m_mutex);
        m_handler = std::move(handler);
    }

    // Returns a copy, so that the mutex is free again before the handler runs: a handler may
    // itself log or register another without a deadlock. A thread that fetched the old handler
    // just before a `Set` still calls it.
    LogProxy::Handler Get() const {
        const std::lock_guard lock(m_mutex);
        return m_handler;
    }

private:
    mutable std::mutex m_mutex;
    LogProxy::Handler m_handler;
};

SharedHandler LogHandler;
SharedHandler WarningHandler;
SharedHandler ErrorHandler;

}  // namespace

void LogProxy::RegisterLogHandler(Handler handler) {
    LogHandler.Set(std::move(handler));
}

void LogProxy::RegisterWarningHandler(Handler handler) {
    WarningHandler.Set(std::move(handler));
}

void LogProxy::RegisterErrorHandler(Handler handler) {
    ErrorHandler.Set(std::move(handler));
}

void LogProxy::Log(const std::string& text) {
    LogHandler.Get()(text);
}

void LogProxy::Warning(const std::string& text) {
    WarningHandler.Get()(text);
}

void LogProxy::Error(const std::string& text) {
    ErrorHandler.Get()(text);
}

}  // namespace ZelvaneGT
