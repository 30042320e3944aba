#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace BraskClient {

/// Casts one ray each frame and draws it as a debug line: to the hit, or at its full length.
class DrawRaycastLine : public engine::Behaviour {
    BRASK_CLASS(DrawRaycastLine, engine::Behaviour)

public:
    /// Makes the one instance on first use, hidden and never saved, and gives it the ray.
    static void Init(const engine::Vector3& origin, const engine::Vector3& direction, float maxDistance, int layerMask,
                     const engine::Color& color);
    /// Nothing before `Init`.
    static void SetEnable(bool enable);

    /// Also enables it.
    void SetData(const engine::Vector3& origin, const engine::Vector3& direction, float maxDistance, int layerMask,
                 const engine::Color& color);

    static inline engine::Handle<DrawRaycastLine> line;

    engine::Vector3 origin;
    engine::Vector3 direction = engine::Vector3::Forward();
    float maxDistance = 0;
    int layerMask = 0;
    engine::Color color = engine::Color::White();

protected:
    void Update() override;
};

}  // namespace BraskClient
