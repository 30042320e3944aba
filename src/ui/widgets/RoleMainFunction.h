#pragma once

#include <unordered_map>

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"

/// An entry of the main screen that shows only while the scripts say that its game function is unlocked.
class RoleMainFunction : public engine::Behaviour {
    BRASK_CLASS(RoleMainFunction, engine::Behaviour)

public:
    /// Takes a function's id. It counts as unset once its state has closed.
    static inline engine::LuaFunction isFunctionOpen;

    /// Activates the entries with these ids, which then ask again.
    static void FunctionOpen(const std::vector<int>& listId);

    void isOpen(bool value) { GetGameObject()->SetActive(value); }

    int id = 0;

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Examine() { isOpen(isFunctionOpen.Call<bool>(id)); }

    static inline std::unordered_map<int, std::vector<engine::Handle<RoleMainFunction>>> _dic;

    bool inited = false;  ///< It is listed.
    bool isStartExamine = false;
};
