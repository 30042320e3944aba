#include <memory>
#include <string_view>

#include "engine/base/LinkedTypes.h"
#include "skill/format/ByteToConfig.h"
#include "skill/runtime/SkillData.h"

// Any bytes: the editable reader, in both modes, either builds a skill or throws, and never reads outside them.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        brask::RegisterLinkedTypes();
        return true;
    }();
    static_cast<void>(registered);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (const bool isEdit : {true, false}) {
        try {
            SkillsEditor::Framework::ByteToConfig::instance().GetSkillData(
                std::make_shared<SkillsEditor::Framework::SkillData>(), bytes, nullptr, isEdit);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
