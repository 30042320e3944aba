#include <string_view>

#include "skill/format/ByteToConfigData.h"

// Any bytes: the run-time reader either parses them or throws, and never reads outside them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        SkillsEditor::Framework::ByteToConfigData::instance().GetSkillData(
            std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
    }
    return 0;
}
