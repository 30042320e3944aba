#pragma once

#include "lua/LuaBehaviour.h"

namespace BraskClient {

/// A notice badge. One with a node id registers its instance with the nearest `LuaBehaviour` above it.
class RedDotLuaBehaviour : public LuaBehaviour {
    BRASK_CLASS(RedDotLuaBehaviour, LuaBehaviour)

public:
    /// When it is set beforehand, the badge does not register.
    engine::Handle<LuaBehaviour> TargetLuaBehaviour;

protected:
    void Start() override;

private:
    /// 0 for none.
    float NodeId() const;
};

}  // namespace BraskClient
