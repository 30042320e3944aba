/*
 * Checks the setup that gathers the lights under a showcase's root and hands them to its relic and
 * its table. The lights travel as arrays and a count in each renderer's property block, so two
 * objects with one shared material can be lit differently. Some tests read these arrays back and
 * compare them with hand-computed values, and one renders the relic and looks at its colour. A
 * change to an entry takes effect when ResetLight is called.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/drawing/Primitives.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "render/lighting/CollectionLightingSetup.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;

// The light hangs under the root given, which is how the setup finds it. The range of 10 set here
// is behind the falloff of -2.778 / 100 expected further down.
Handle<Light> AddLight(Transform& root, LightType type, const Vector3& at, const Color& color = {1, 1, 1}) {
    const Handle<GameObject> object = GameObject::Create("Light");
    object->GetTransform()->SetParent(&root);
    object->GetTransform()->SetPosition(at);
    const Handle<Light> light = object->AddComponent<Light>();
    light->SetType(type);
    light->SetColor(color);
    light->SetRange(10);
    return light;
}

// Reads the values set on this renderer itself; the material is shared and could not tell the
// relic from the table.
std::vector<Vector4> Read(const Renderer& renderer, const char* name) {
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    return block.GetVectorArray(name);
}

float CountOf(const Renderer& renderer) {
    MaterialPropertyBlock block;
    renderer.GetPropertyBlock(block);
    return block.GetVector("_CollectionLightsCount").x;
}

/// A showcase: a relic and its table in the relic shader, and nothing else to light them.
class Showcase : public test::FreshSceneTest {
protected:
    Showcase() {
        m_stage.LookAt({0, 0, -6}, {0, 0, 0});
        // Both renderers share this material, so a difference in their lighting can come only from
        // their property blocks.
        Material& material = m_stage.NewMaterial("collection/Relic.shader");
        material.SetFloat("_Roughness", 1);
        m_relic = CreatePrimitive(PrimitiveType::Sphere)->GetComponent<MeshRenderer>();
        m_relic->GetTransform()->SetLocalScale({2, 2, 2});
        m_relic->SetSharedMaterial(&material);
        m_table = CreatePrimitive(PrimitiveType::Cube)->GetComponent<MeshRenderer>();
        m_table->GetTransform()->SetLocalPose({0, -2, 0}, {}, {4, 1, 4});
        m_table->SetSharedMaterial(&material);
        m_entry->Root = GameObject::Create("Lights")->GetTransform();
        m_entry->CollectionRenderer = m_relic;
        m_entry->TableRenderer = m_table;
        m_entry->IsEnabled = true;
    }

    // Builds the setup on an inactive object, so that Collections is filled before the component
    // first becomes active. The tests add their lights before calling this. The frame at the end
    // lets the component run once.
    Handle<CollectionLightingSetup> Start() {
        const Handle<GameObject> object = GameObject::Create("Setup");
        object->SetActive(false);
        const Handle<CollectionLightingSetup> setup = object->AddComponent<CollectionLightingSetup>();
        // The entry is shared, not copied: a later change to m_entry by a test is what the setup
        // sees on its next reset.
        setup->Collections = {m_entry};
        object->SetActive(true);
        FrameLoop::RunFrame(0.02);
        return setup;
    }

    // Members are created in this order before the constructor body runs, so the stage exists
    // before the first primitive is made.
    test::PipelineStage m_stage{64, 64};
    Handle<MeshRenderer> m_relic;
    Handle<MeshRenderer> m_table;
    std::shared_ptr<CollectionLightingSetup::CollectionData> m_entry =
        std::make_shared<CollectionLightingSetup::CollectionData>();
};

TEST_F(Showcase, TheShowcaseLightsAloneLightTheRelic) {
    // The relic is a sphere of radius 1, so this is its point nearest the camera at z = -6.
    const Vector3 front = {0, 0, -1};
    const Handle<Light> red = AddLight(*m_entry->Root, LightType::Point, {0, 0, -3}, {1, 0, 0});
    const Handle<CollectionLightingSetup> setup = Start();
    m_stage.RunFrame();
    const Color lit = m_stage.PixelAt(front);
    EXPECT_GT(lit.r, 0.3f);
    EXPECT_LT(lit.g, 0.05f) << "only the red light reaches it";

    // Clearing the flag changes nothing by itself; the reset below writes the new state to the
    // renderers.
    m_entry->IsEnabled = false;
    setup->ResetLight();
    m_stage.RunFrame();
    EXPECT_LT(m_stage.PixelAt(front).r, 0.05f) << "switched off, the relic is dark";
    EXPECT_TRUE(red);
}

TEST_F(Showcase, TheRelicTakesTwoLightsAndTheTableOnlyTheSpots) {
    const Handle<Light> point = AddLight(*m_entry->Root, LightType::Point, {1, 2, 3}, {1, 0.5f, 0});
    const Handle<Light> spot = AddLight(*m_entry->Root, LightType::Spot, {0, 4, 0});
    spot->SetSpotAngle(60);
    spot->SetIntensity(2);
    // The small z keeps the direction from being exactly parallel to the up axis, where a look
    // rotation has no defined roll.
    spot->GetTransform()->SetRotation(Quaternion::LookRotation({0, -1, 0.0001f}));
    // The relic has room for two lights, and the point and spot above fill it. This third light
    // and the directional one must not show up in the arrays.
    AddLight(*m_entry->Root, LightType::Point, {5, 5, 5});
    AddLight(*m_entry->Root, LightType::Directional, {0, 9, 0});
    Start();

    EXPECT_EQ(CountOf(*m_relic), 2);
    const std::vector<Vector4> positions = Read(*m_relic, "_CollectionLightsPosition");
    ASSERT_EQ(positions.size(), 2u);
    // The w component is -2.778 divided by the range squared, 10 * 10, and belongs to the distance
    // falloff.
    EXPECT_EQ(positions[0], Vector4(1, 2, 3, -2.778f / 100));
    EXPECT_EQ(positions[1], Vector4(0, 4, 0, -2.778f / 100));
    const std::vector<Vector4> colors = Read(*m_relic, "_CollectionLightsColor");
    // sRGB 0.5 is about 0.214 in linear light.
    EXPECT_NEAR(colors[0].y, 0.2140f, 1e-3f);
    // The white colour is multiplied by the intensity of 2, in the fourth component as well.
    EXPECT_EQ(colors[1], Vector4(2, 2, 2, 2));
    const std::vector<Vector4> spots = Read(*m_relic, "_CollectionLightsSpotDir");
    EXPECT_NEAR(spots[1].y, 1, 1e-3f) << "against the spot's forward";
    EXPECT_EQ(spots[0], Vector4(0, 0, 1, 0)) << "a point light keeps the default";
    const std::vector<Vector4> cones = Read(*m_relic, "_CollectionLightsAttenuation");
    // The outer edge is half of the 60 degree cone. The inner edge scales its tangent by 46 / 64,
    // which gives about 22.5 degrees.
    const float cosOuter = std::cos(30 * Mathf::kDeg2Rad);
    const float cosInner = std::cos(std::atan(std::tan(30 * Mathf::kDeg2Rad) * 46 / 64));
    // The z and w components are a scale and an offset: cosine * z + w is 0 at the outer edge and
    // 1 at the inner one. Here they are about 17.4 and -15.0.
    EXPECT_NEAR(cones[1].z, 1 / (cosInner - cosOuter), 1e-3f);
    EXPECT_NEAR(cones[1].w, -cosOuter / (cosInner - cosOuter), 1e-3f);
    // For a point light the scale is 0 and the offset 1, so the cone term is 1 in every direction.
    EXPECT_EQ(cones[0], Vector4(1, 0, 0, 1));

    EXPECT_EQ(CountOf(*m_table), 1);
    EXPECT_EQ(Read(*m_table, "_CollectionLightsPosition")[0], Vector4(0, 4, 0, -2.778f / 100));
    // The relic received two lights, but the list on the entry holds what was filtered last, for
    // the table: just the spot.
    ASSERT_EQ(m_entry->Collectionlights.size(), 1u) << "the table's filter stays on the entry";
    EXPECT_EQ(m_entry->Collectionlights[0], spot);
    EXPECT_NE(m_entry->Collectionlights[0], point);
}

TEST_F(Showcase, ADisabledEntryWritesNoLightsAndARangeOfZeroFadesAtOnce) {
    const Handle<Light> flat = AddLight(*m_entry->Root, LightType::Point, {0, 0, -3});
    // The falloff divides by the range squared, and a negative number over zero is minus infinity
    // in floating point, not an error.
    flat->SetRange(0);
    const Handle<CollectionLightingSetup> setup = Start();
    EXPECT_EQ(Read(*m_relic, "_CollectionLightsPosition")[0].w, -std::numeric_limits<float>::infinity());

    m_entry->IsEnabled = false;
    setup->ResetLight();
    // The count alone switches the lights off. The arrays keep their old content, so a reader must
    // go by the count and not by the array size.
    EXPECT_EQ(CountOf(*m_relic), 0);
    EXPECT_EQ(CountOf(*m_table), 0);
    EXPECT_TRUE(m_entry->Collectionlights.empty());
    EXPECT_EQ(Read(*m_relic, "_CollectionLightsPosition")[0].w, -std::numeric_limits<float>::infinity())
        << "what was written before stays";
}

}  // namespace
