/*
 * Drives a single health bar on a mesh, without plates or styles. `Start` finds the material,
 * creates the one-record buffer and reads both sprite rectangles; `Update` then recomputes the
 * record from `value` and `position` and uploads it, and `OnDestroy` releases the buffer.
 */
#include "ui/hud/test_for_ImgHeathBar.h"

#include "engine/canvas/sprites/Sprite.h"
#include "engine/graphics/GraphicsBuffer.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/object/MathTypes.h"
#include "ui/hud/GpuHudUtils.h"

using namespace engine;

// Position and `Percent` fill the first 16 bytes, and each rectangle takes 16 more. The size is
// also the buffer's stride, so an added field changes the layout that the shader reads.
static_assert(sizeof(HealthBarImgStyleShaderData) == 48);

bool test_for_ImgHeathBar::IsReady() const {
    // A single texture is bound, as "_MainTex", so both rectangles must be fractions of the same
    // one.
    return m_Material && HealthBar_Bar && HealthBar_Bg && HealthBar_Bar->GetTexture() == HealthBar_Bg->GetTexture();
}

void test_for_ImgHeathBar::Start() {
    if (const Handle<MeshRenderer> renderer = GetComponentInChildren<MeshRenderer>()) {
        m_Material = renderer->SharedMaterial();
    }
    // Leaves `m_CBuffer` null, and nothing else creates it: sprites assigned after this point do
    // not bring the bar to life.
    if (!IsReady()) {
        return;
    }
    m_NativeArray.assign(1, HealthBarImgStyleShaderData());
    m_CBuffer = std::make_shared<GraphicsBuffer>(1, static_cast<int>(sizeof(HealthBarImgStyleShaderData)));
    m_ShaderData.UVRect1 = GpuHud::GpuHudUtils::GetUVRect(HealthBar_Bg);
    m_ShaderData.UVRect2 = GpuHud::GpuHudUtils::GetUVRect(HealthBar_Bar);
}

void test_for_ImgHeathBar::Update() {
    if (!IsReady() || !m_CBuffer) {
        return;
    }
    m_Material->SetTexture("_MainTex", HealthBar_Bg->GetTexture());
    m_ShaderData.Position = position;
    // The fill's edge in texture space: x = 0.1, width 0.4 and a value of 0.5 give 0.3.
    m_ShaderData.Percent = m_ShaderData.UVRect1.x + m_ShaderData.UVRect1.z * value;
    m_ShaderData.UVRect2.z = GpuHud::GpuHudUtils::GetUVRect(HealthBar_Bar).z / value;
    m_NativeArray[0] = m_ShaderData;
    m_CBuffer->SetData(m_NativeArray);
    m_Material->SetBuffer("_data", m_CBuffer);
}

void test_for_ImgHeathBar::OnDestroy() {
    if (m_CBuffer) {
        m_CBuffer->Release();
        // With the pointer cleared, a later `Update` would stop at its first check.
        m_CBuffer.reset();
    }
    m_NativeArray = {};
}

void HealthBarImgStyleShaderData::Describe(ClassBuilder<HealthBarImgStyleShaderData>& type) {
    using Self = HealthBarImgStyleShaderData;
    type.Field("Position", &Self::Position, Saved)
        .Field("Percent", &Self::Percent, Saved)
        .Field("UVRect1", &Self::UVRect1, Saved)
        .Field("UVRect2", &Self::UVRect2, Saved);
}

void test_for_ImgHeathBar::Describe(ClassBuilder<test_for_ImgHeathBar>& type) {
    using Self = test_for_ImgHeathBar;
    type.Field("HealthBar_Bar", &Self::HealthBar_Bar, Saved)
        .Field("HealthBar_Bg", &Self::HealthBar_Bg, Saved)
        .Field("value", &Self::value, Saved)
        .Field("position", &Self::position, Saved);
}
