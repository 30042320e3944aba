#include <gtest/gtest.h>

#include "engine/base/LinkedTypes.h"
#include "engine/base/Log.h"
#include "tests/support/LogCapture.h"

namespace {

// The engine catches what callbacks throw, so without this a test could pass over a failure.
void FailOnUnexpectedError(engine::LogType type, std::string_view message, std::string_view) {
    const bool isError = type != engine::LogType::Log && type != engine::LogType::Warning;
    if (isError && !test::LogCapture::IsAnyActive()) {
        ADD_FAILURE() << "An error was logged outside a LogCapture: " << message;
    }
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const int listener = engine::Log::AddListener(FailOnUnexpectedError);
    brask::RegisterLinkedTypes();
    const int result = RUN_ALL_TESTS();
    engine::Log::RemoveListener(listener);
    return result;
}
