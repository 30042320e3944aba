#include "engine/base/Text.h"
#include "engine/text/Font.h"
#include "engine/text/TextGenerator.h"

#include <cstdlib>

using namespace engine;

// Chat and player names reach the generator as their authors wrote them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TextGenerator generator;
    generator.Populate(text, {.font = &Font::Default(), .generationExtents = {120, 60}});
    if (std::ssize(generator.Vertices()) != 4 * (Text::Length(text) + 1)) {
        std::abort();
    }
    return 0;
}
