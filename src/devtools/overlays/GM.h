#pragma once

#include "core/lifetime/ComponentSingleton.h"

#include <cstdint>
#include <string>

namespace BraskClient {

/// The game-master tools' target panel, filled from Lua: the selected target's name and health, at the right.
class GM : public ComponentSingleton<GM> {
    BRASK_CLASS(GM, engine::Behaviour)

public:
    void ShowTargetInfo(bool show) { _isShowTargetInfo = show; }

    bool _isShowTargetInfo = false;
    std::string TargetName;
    int64_t TargetHp = 0;

protected:
    void OnGUI() override;
};

/// Goes with `GM` in the game-master scene; it has nothing of its own.
class GMTest : public engine::Behaviour {
    BRASK_CLASS(GMTest, engine::Behaviour)
};

}  // namespace BraskClient
