#pragma once

#include "engine/object/ClassBuilder.h"

namespace BraskClient {

/// Lets scripts act on the update flow.
class ManagerLuaHelper {
    BRASK_CLASS(ManagerLuaHelper)

public:
    /// The update manager binds itself to it.
    static inline engine::Action<> CloseLogoHandler;

    /// Does nothing while there is no update manager.
    static void CloseLogoUI();
};

}  // namespace BraskClient
