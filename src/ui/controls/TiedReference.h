#pragma once

#include "lua/LuaRefUpdater.h"

namespace BraskEngine {

/// Stores a script reference in a field of `owner`, and ties it to the owner's life. The one that it replaces is
/// released at once, unless that is still needed.
template <class Reference>
void Retie(engine::Object& owner, Reference& field, const Reference& value, bool isOldStillNeeded = false) {
    if (field && field == value) {
        return;
    }
    if (!isOldStillNeeded) {
        BraskClient::LuaRefUpdater::Remove(&owner, field);
    }
    field = value;
    BraskClient::LuaRefUpdater::AddToObj(value, &owner);
}

}  // namespace BraskEngine
