/*
 * Keeps one static table from action id to animator hash, so that scripts can fire states by
 * number. InitAction has to run first, as GetActionHash only reads what it stored.
 */
#include "character/animator/ActionHashMgr.h"

#include <algorithm>

#include "core/Debugger.h"
#include "engine/animation/Animator.h"

namespace BraskClient {

void ActionHashMgr::InitAction(const std::vector<int>& idArray, const std::vector<std::string>& actionArray) {
    // Cleared before the checks, so a call with empty input leaves an empty table and not the old
    // one.
    ActionHashList.clear();
    if (idArray.empty() || actionArray.empty()) {
        Debugger::LogError("InitAction Fail no data");
        return;
    }
    if (idArray.size() != actionArray.size()) {
        Debugger::LogError("InitAction Fail Length not right");
    }
    // Unequal lengths are logged, but the common part is still stored: 5 ids with 3 names give 3
    // entries.
    const size_t count = std::min(idArray.size(), actionArray.size());
    for (size_t index = 0; index < count; ++index) {
        // Entries stored before the repeated id stay usable.
        if (!ActionHashList.emplace(idArray[index], engine::Animator::StringToHash(actionArray[index])).second) {
            Debugger::LogError("InitAction Fail the action id " + std::to_string(idArray[index]) + " is given twice");
            return;
        }
    }
}

int ActionHashMgr::GetActionHash(int id) {
    const auto found = ActionHashList.find(id);
    if (found == ActionHashList.end()) {
        Debugger::LogError("ActionHashMgr can not find action id" + std::to_string(id));
        return -1;
    }
    return found->second;
}

void ActionHashMgr::Describe(engine::ClassBuilder<ActionHashMgr>& type) {
    type.Method("InitAction", &InitAction, engine::Scripted).Method("GetActionHash", &GetActionHash, engine::Scripted);
}

}  // namespace BraskClient
