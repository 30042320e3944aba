#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Debugger.h"

namespace test {

/// The client's log lines of one level while it lives, which the log file would otherwise take.
class ClientLines {
public:
    explicit ClientLines(engine::LogType level) : m_sink(std::make_shared<Sink>(level)) {
        Debugger::UseLog = false;
        Debugger::ForceUseError = false;
        Debugger::SetLogger(m_sink);
    }
    ~ClientLines() { Debugger::SetLogger(nullptr); }

    const std::vector<std::string>& Lines() const { return m_sink->lines; }

private:
    struct Sink : ILogger {
        explicit Sink(engine::LogType level) : level(level) {}
        void Log(std::string_view message, std::string_view, engine::LogType type) override {
            if (type == level) {
                lines.emplace_back(message);
            }
        }
        engine::LogType level;
        std::vector<std::string> lines;
    };

    std::shared_ptr<Sink> m_sink;
};

}  // namespace test
