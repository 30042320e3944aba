#pragma once

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/scene/Behaviour.h"

class SectorMember;

/// A box of the world whose content may be streamed in and out. Every enabled sector is known to the package, so that
/// a loader can ask which of them a box touches. A frozen sector has its content unloaded. Main thread only.
class Sector : public engine::Behaviour {
    BRASK_CLASS(Sector, engine::Behaviour)

public:
    engine::Vector3 BoundsCenter;  ///< Of the box, from the sector's position.
    engine::Vector3 BoundsSize = engine::Vector3(10, 10, 10);
    bool Frozen = false;
    /// Stands for the sector's loaded content; its bounds widen the sector's own box while it lives.
    engine::Handle<SectorMember> ChildProxy;

    /// The world box: the sector's own, with the child proxy's bounds where there is one.
    engine::Bounds GetBounds() const;

    /// The enabled sectors, in the order they were enabled.
    static const std::vector<engine::Handle<Sector>>& All() { return s_all; }
    /// Replaces `into` with the enabled sectors whose box touches `box`.
    static void GetContaining(std::vector<engine::Handle<Sector>>& into, const engine::Bounds& box);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<engine::Handle<Sector>> s_all;
};
