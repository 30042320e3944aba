#include <memory>
#include <string>

#include "engine/base/LinkedTypes.h"
#include "skill/editor/JsonToConfig.h"
#include "skill/runtime/SkillData.h"

// Any text: the skill JSON reader, in both modes, either builds a skill or throws, and never reaches undefined
// behaviour. Without a load queue no asset is looked up.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        brask::RegisterLinkedTypes();
        return true;
    }();
    static_cast<void>(registered);
    using namespace SkillsEditor::Framework;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const Dic map = JsonToDictionary::instance().JsonToDic(text);
        for (const bool isEdit : {true, false}) {
            try {
                JsonToConfig::instance().GetSkillData(std::make_shared<SkillData>(), map, nullptr, isEdit);
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
    return 0;
}
