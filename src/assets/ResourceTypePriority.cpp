/*
 * Ranks resources by type suffix and decides how long they live, from two static tables.
 * InitPriority and InitNeverDieConf fill the tables, and until they have run GetPriority gives 0
 * and only fonts and shaders never die.
 */
#include "assets/ResourceTypePriority.h"

#include <algorithm>

#include "assets/BundleNames.h"
#include "core/startup/KVconfig.h"
#include "engine/base/Text.h"

namespace BraskEngine {

using namespace engine;

void ResourceTypePriority::InitPriority() {
    // emplace keeps an entry that is already there, so a second call changes nothing.
    PriorityList.emplace(BundleNames::kScene, 2000);
    PriorityList.emplace(BundleNames::kPrefab, 1000);
    PriorityList.emplace(BundleNames::kMaterial, 500);
}

int ResourceTypePriority::GetPriority(std::string_view ext) {
    const auto found = PriorityList.find(ext);
    return found == PriorityList.end() ? 0 : found->second;
}

void ResourceTypePriority::InitNeverDieConf() {
    NeverDieList.clear();
    // Entry 0 holds the count and the names follow from 1: "3" reads entries 1 to 3. A text such
    // as "-2" fails the digit test and leaves the list empty.
    const std::string countText = KVconfig::GetStrById(0);
    if (countText.empty() || countText.front() < '0' || countText.front() > '9') {
        return;
    }
    const int count = Text::Parse<int>(countText);
    for (int read = 0; read < count; ++read) {
        if (std::string name = KVconfig::GetStrById(read + 1); !name.empty()) {
            NeverDieList.push_back(std::move(name));
        }
    }
}

ResourceTypePriority::LifeType ResourceTypePriority::GetLifeType(std::string_view Ext, std::string_view OutResourceName,
                                                                 std::string_view resourceName) {
    const bool isFontOrShader = Ext.starts_with(BundleNames::kFontSettings) || Ext.starts_with(BundleNames::kFont) ||
                                Ext.starts_with(BundleNames::kShader);
    // Only the requested name is lowered here; list entries are compared as they stand.
    if (isFontOrShader || std::ranges::find(NeverDieList, Text::ToLower(resourceName)) != NeverDieList.end()) {
        return LifeType::NeverDies;
    }
    const bool isMark = Ext.starts_with(BundleNames::kPicture) && OutResourceName.starts_with("mark");
    return isMark ? LifeType::Mark : LifeType::Ordinary;
}

}  // namespace BraskEngine
