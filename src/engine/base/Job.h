#pragma once

#include <concepts>
#include <memory>
#include <utility>

namespace engine {

/// A function to hand to another thread. Unlike `std::function`, it may own things that cannot be copied.
class Job {
public:
    template <std::invocable Function>
    Job(Function function) : m_body(std::make_unique<BodyOf<Function>>(std::move(function))) {}

    /// Logs what the function throws, with `where` as the trace.
    void Run(const char* where);

private:
    struct Body {
        virtual ~Body() = default;
        virtual void Run() = 0;
    };

    template <class Function>
    struct BodyOf final : Body {
        explicit BodyOf(Function body) : function(std::move(body)) {}
        void Run() override { function(); }
        Function function;
    };

    std::unique_ptr<Body> m_body;
};

}  // namespace engine
