#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GraphicsBuffer;
class Material;
class Sprite;
}  // namespace engine

/// One health-bar record in the layout of the HUD's, for trying its shader on a plain mesh.
struct HealthBarImgStyleShaderData {
    BRASK_RECORD(HealthBarImgStyleShaderData)

    engine::Vector3 Position;
    float Percent = 0;        ///< The u where the filled part ends.
    engine::Vector4 UVRect1;  ///< Of the background.
    engine::Vector4 UVRect2;  ///< Of the bar, its width divided by the fill.
};

/// Feeds one health bar to the material of the first mesh renderer at or below its object, through a buffer "_data".
/// Both sprites must lie on one texture; otherwise it uploads nothing.
class test_for_ImgHeathBar : public engine::Behaviour {
    BRASK_CLASS(test_for_ImgHeathBar, engine::Behaviour)

public:
    engine::Handle<engine::Sprite> HealthBar_Bar;
    engine::Handle<engine::Sprite> HealthBar_Bg;
    float value = 1;
    engine::Vector3 position;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool IsReady() const;

    std::shared_ptr<engine::GraphicsBuffer> m_CBuffer;
    HealthBarImgStyleShaderData m_ShaderData;
    std::vector<HealthBarImgStyleShaderData> m_NativeArray;
    engine::Handle<engine::Material> m_Material;
};
