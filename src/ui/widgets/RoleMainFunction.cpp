#include "ui/widgets/RoleMainFunction.h"

using namespace engine;

void RoleMainFunction::FunctionOpen(const std::vector<int>& listId) {
    for (const int functionId : listId) {
        const auto listed = _dic.find(functionId);
        if (listed == _dic.end()) {
            continue;
        }
        // A copy, as the script that is asked may destroy entries.
        for (const Handle<RoleMainFunction> entry : std::vector(listed->second)) {
            if (entry) {
                entry->isOpen(true);
            }
        }
    }
}

void RoleMainFunction::Start() {
    if (id < 1) {
        return;
    }
    _dic[id].push_back(this);
    inited = true;
    if (isFunctionOpen) {
        Examine();
        isStartExamine = true;
    } else {
        isOpen(false);
    }
}

void RoleMainFunction::Update() {
    if (!isStartExamine && isFunctionOpen) {
        // Asked once, also when the script's answer fails, so that a broken predicate does not raise every frame.
        isStartExamine = true;
        Examine();
    }
}

void RoleMainFunction::OnEnable() {
    if (inited && isFunctionOpen) {
        Examine();
    }
}

void RoleMainFunction::OnDestroy() {
    if (std::exchange(inited, false)) {
        std::erase(_dic[id], Handle(this));
    }
}

void RoleMainFunction::Describe(ClassBuilder<RoleMainFunction>& type) {
    type.Field("isFunctionOpen", &RoleMainFunction::isFunctionOpen, Scripted)
        .Field("id", &RoleMainFunction::id, Saved | Scripted)
        .Method("FunctionOpen", &RoleMainFunction::FunctionOpen, Scripted);
}
