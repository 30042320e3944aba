/*
 * Checks the scene components that hand light probes to renderers and find probe positions and
 * reflection probes. The instancing tests put balls among red and blue probes, run frames and read
 * both the renderer state and the drawn pixels, with and without support for instancing. The
 * remaining tests cover the collecting of probe positions from a hierarchy and the lookup of a
 * reflection probe on the same object.
 */
#include <gtest/gtest.h>

#include "engine/base/Settings.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/lighting/LightProbeGroup.h"
#include "engine/scene/GameObject.h"
#include "render/lighting/probe/ProbeUtilities.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;

/// Eight probes of one constant colour around `center`.
void AddProbes(const Vector3& center, const Color& color) {
    const Handle<LightProbeGroup> group = GameObject::Create("Probes")->AddComponent<LightProbeGroup>();
    // The three bits of the index pick the signs of x, y and z, giving the corners of a cube with
    // sides of 4. Corner 5 is binary 101 and lands at (+2, -2, +2) from the centre.
    for (int corner = 0; corner < 8; ++corner) {
        group->probePositions.push_back(
            center + Vector3((corner & 1) ? 2.f : -2.f, (corner & 2) ? 2.f : -2.f, (corner & 4) ? 2.f : -2.f));
        SphericalHarmonics probe{};
        // With only the constant coefficient set, the light is the same from every direction, so a
        // ball's colour depends on its probes and not on the spot that is sampled.
        probe.coefficients[0] = color;
        group->bakedProbes.push_back(probe);
    }
    group->MarkChanged();
}

/// A group of three balls: one in red probes, one in blue ones, and one that takes no probes.
class InstancedGroup : public test::FreshSceneTest {
protected:
    InstancedGroup() {
        m_stage.LookAt({0, 0, -12}, {0, 0, 0});
        AddProbes({-3, 0, 0}, Color(0.6f, 0, 0, 0));
        AddProbes({3, 0, 0}, Color(0, 0, 0.6f, 0));
        // The group has to exist before the balls, since Ball() parents each one to it. The order
        // of the balls matters too: red and blue are expected to get entries 0 and 1.
        m_group = GameObject::Create("Group");
        m_red = Ball({-3, 0, 0});
        m_blue = Ball({3, 0, 0});
        m_plain = Ball({0, 3, 0});
        m_plain->SetLightProbeUsage(LightProbeUsage::Off);
    }

    Handle<MeshRenderer> Ball(const Vector3& position) {
        MeshRenderer& ball =
            test::PipelineStage::AddShape(PrimitiveType::Sphere, position, {2, 2, 2}, m_stage.Lit(Color::White()));
        ball.GetTransform()->SetParent(m_group->GetTransform());
        return &ball;
    }

    test::PipelineStage m_stage{64, 64};
    Handle<GameObject> m_group;
    Handle<MeshRenderer> m_red, m_blue, m_plain;
};

TEST_F(InstancedGroup, EachRendererIsLitFromItsOwnEntryAndKeepsItWhenMoved) {
    const Handle<InstancingSetup> setup = m_group->AddComponent<InstancingSetup>();
    // The flag is set after the component is added, so it has to take effect in the frame that
    // follows.
    setup->useLightProbes = true;
    m_stage.RunFrame();
    m_stage.Screenshot("instanced-probes");
    EXPECT_EQ(m_red->GetLightProbeUsage(), LightProbeUsage::CustomProvided);
    EXPECT_EQ(m_red->GetProbeInstance(), 0);
    EXPECT_EQ(m_blue->GetProbeInstance(), 1);
    EXPECT_EQ(m_plain->GetLightProbeUsage(), LightProbeUsage::Off);
    EXPECT_FALSE(m_plain->HasPropertyBlock()) << "not given the block";

    // The camera looks from -z, so z = -1 is the front of a ball of diameter 2 centred at z = 0.
    const Color red = m_stage.PixelAt({-3, 0, -1});
    const Color blue = m_stage.PixelAt({3, 0, -1});
    EXPECT_GT(red.r, 0.4f);
    EXPECT_LT(red.b, 0.1f);
    EXPECT_GT(blue.b, 0.4f);
    EXPECT_LT(blue.r, 0.1f);

    // The new place has the x of the blue probes, but lies low enough not to cover the blue ball.
    // The colour comes from the entry stored at setup, not from a new lookup by position.
    m_red->GetTransform()->SetPosition({3, -3, 0});
    m_stage.RunFrame();
    EXPECT_GT(m_stage.PixelAt({3, -3, -1}).r, 0.4f) << "still its own red";
}

TEST_F(InstancedGroup, WithoutInstancingTheGroupIsCombinedAndKeepsItsProbeUsage) {
    // The setting is changed before the component is added, and put back at the end for the tests
    // that follow.
    Settings::Set("device.supportsInstancing", false);
    const Handle<InstancingSetup> setup = m_group->AddComponent<InstancingSetup>();
    setup->useLightProbes = true;
    m_stage.RunFrame();
    EXPECT_EQ(m_red->GetLightProbeUsage(), LightProbeUsage::BlendProbes);
    EXPECT_FALSE(m_red->IsEnabled()) << "drawn as part of the combined mesh";
    EXPECT_FALSE(m_blue->IsEnabled() || m_plain->IsEnabled());
    // Ball() asks for a new material each time, so three balls give three combined meshes: 3 + 3 =
    // 6 children.
    EXPECT_EQ(m_group->GetTransform()->ChildCount(), 6) << "the three balls and a combined mesh for each material";
    EXPECT_GT(m_stage.PixelAt({-3, 0, -1}).r, 0.4f) << "the combined mesh still takes the probes";
    Settings::Set("device.supportsInstancing", true);
}

TEST(ScatterLightProbes, TheRootsDescendantsGiveThePositions) {
    const test::FreshScene fresh;
    const Handle<GameObject> root = GameObject::Create("Root");
    const Handle<ScatterLightProbe> scatter = GameObject::Create("Scatter")->AddComponent<ScatterLightProbe>();
    scatter->probePosObjectRoot = root;
    test::Stage::RunFrame();
    // The root itself is not a position: without descendants the list stays empty.
    EXPECT_TRUE(scatter->probePosList.empty());

    root->GetTransform()->SetPosition({10, 0, 0});
    for (const float x : {1.f, 2.f}) {
        const Handle<GameObject> child = GameObject::Create("Child");
        child->GetTransform()->SetParent(root->GetTransform());
        // The local position is set after parenting, so it is relative to the root at x = 10. The
        // list holds world positions, 10 + 1 and 10 + 2, in the order of the children.
        child->GetTransform()->SetLocalPosition({x, 0, 0});
    }
    test::Stage::RunFrame();
    ASSERT_EQ(scatter->probePosList.size(), 2u);
    EXPECT_EQ(scatter->probePosList[0], Vector3(11, 0, 0));
    EXPECT_EQ(scatter->probePosList[1], Vector3(12, 0, 0));
}

TEST(ReflectionProbes, TheMarkerFindsItsProbe) {
    const test::FreshScene fresh;
    const Handle<GameObject> object = GameObject::Create("Probe");
    const Handle<ReflectionProbe> probe = object->AddComponent<ReflectionProbe>();
    probe->size = {4, 2, 4};
    const Handle<TRReflectionProbe> marker = object->AddComponent<TRReflectionProbe>();
    EXPECT_EQ(marker->maxSize, 128);
    // The start callback is called directly, so no frame has to run before the lookup is checked.
    marker->OnStart();
    EXPECT_EQ(marker->Probe(), probe);
}

}  // namespace
