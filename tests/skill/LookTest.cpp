/*
 * Checks the effects that change how a caster looks: the rim flash, the two dissolves and the
 * sinking at death. The fixture gives the caster a renderer with known rim values and lists it in
 * a level-of-detail group; a test then puts a plugin on a track, moves to chosen times and reads
 * the materials back. Much of it is about restoring: the rim plugin shares one static entry per
 * caster among overlapping flashes, so the order and number of destroy and reset calls matter.
 */
#include <gtest/gtest.h>

#include "character/baked/TARunSkinnedMeshGPUInstance.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "skill/plugins/look/DeathPlugins.h"
#include "skill/plugins/look/RimLightPlugin.h"
#include "skill/runtime/Difference.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/skill/support/PluginTrack.h"
#include "tests/support/LogCapture.h"
#include "world/streaming/lod/MWLODGroup.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Plugin;

namespace {

/// The caster wears one material with a faint blue rim of its own, listed by a level-of-detail group.
class Looks : public test::PluginTrack {
protected:
    Looks() {
        renderer = caster->AddComponent<MeshRenderer>();
        Material& own = test::Stage::Solid(Color::Gray());
        // Differs from the flash's white colour and from its powers at the tested times, so a
        // restored rim can be told from one that is merely off.
        own.SetFloat("_RimPower", 0.3f);
        own.SetColor("_RimColor", Color::Blue());
        renderer->SetSharedMaterial(&own);
        caster->AddComponent<Morwen::LOD::MWLODGroup>()->LOD0Renderers = {renderer};
    }

    float Power() { return renderer->GetMaterial()->GetFloat("_RimPower"); }

    /// The update of track time `seconds` on a track from frame 0.
    void At(float seconds) {
        // The frame is rounded while the exact time is passed along, so effects can be read
        // between frames: 0.075 seconds is frame 2 with the time still 0.075.
        const int frame = static_cast<int>(std::lround(seconds * 30));
        FrameLoop::RunFrame(1.0 / 30);
        group.TimeLineUpdate(frame, seconds);
    }

    Handle<MeshRenderer> renderer;
};

TEST_F(Looks, TheRimRisesFallsAndComesBack) {
    struct Case {
        float endTime;
        std::vector<std::pair<float, float>> powers;  ///< Seconds, rim power.
    };
    // The power rises to 5.1 within 0.15 seconds and falls to 0 at the track's end, at 1 second.
    // The fall is 5.1 * (1 - t) / (1 - endTime), counted from the end time and not from the peak:
    // with 0, time 0.2 gives 5.1 * 0.8 = 4.08. With 0.6 the peak holds until then, and time 0.8
    // gives 5.1 * 0.2 / 0.4 = 2.55.
    const Case cases[] = {
        {0, {{0, 0}, {0.075f, 2.55f}, {0.15f, 5.1f}, {0.2f, 4.08f}, {0.5f, 2.55f}, {1, 0}}},
        {0.6f, {{0.15f, 5.1f}, {0.4f, 5.1f}, {0.8f, 2.55f}, {1, 0}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.endTime);
        const auto plugin = Use<RimLightPlugin>(0, 30);
        plugin->m_endTime = row.endTime;
        for (const auto& [seconds, power] : row.powers) {
            At(seconds);
            EXPECT_NEAR(Power(), power, 1e-4) << seconds;
            EXPECT_EQ(renderer->GetMaterial()->GetColor("_RimColor"), Color::White());
        }
        // Frame 31 is the first one past the track, where the plugin puts the material's own
        // values back.
        At(31.0f / 30);
        EXPECT_FLOAT_EQ(Power(), 0.3f) << "its own power again after the track";
        EXPECT_EQ(renderer->GetMaterial()->GetColor("_RimColor"), Color::Blue());
        group.m_timeLineList[0]->OnReset();
        EXPECT_FALSE(RimLightPlugin::s_dic.contains(caster->InstanceId()));
        group.m_timeLineList.clear();
    }
}

TEST_F(Looks, OverlappingFlashesRestoreWhatWasThereBeforeTheFirst) {
    const auto first = Use<RimLightPlugin>(0, 30);
    const auto second = Use<RimLightPlugin>(3, 30);
    // Frame 3, where both tracks have started. The entry keeps the power found by the first flash;
    // saving it again for the second would make the raised value permanent.
    At(0.1f);
    EXPECT_EQ(RimLightPlugin::s_dic.at(caster->InstanceId()).m_count, 2);
    EXPECT_FLOAT_EQ(RimLightPlugin::s_dic.at(caster->InstanceId()).m_power, 0.3f) << "not the raised value";
    first->OnDestroy();
    EXPECT_FLOAT_EQ(Power(), 0.3f);

    // A third flash that never started cannot end the entry that the second still holds.
    const auto idle = std::make_shared<RimLightPlugin>();
    idle->OnReset();
    first->OnReset();
    ASSERT_TRUE(RimLightPlugin::s_dic.contains(caster->InstanceId()));
    // OnDestroy and OnReset of the first flash together take off one holder, from 2 to 1, and the
    // reset of the idle one takes off none.
    EXPECT_EQ(RimLightPlugin::s_dic.at(caster->InstanceId()).m_count, 1);
    second->PoolReset();
    EXPECT_FALSE(RimLightPlugin::s_dic.contains(caster->InstanceId()));
    second->OnReset();
}

TEST_F(Looks, ARimOfNoLengthEndsAtZeroAndBakedSkinsFlashThroughTheirBlock) {
    const Handle<GameObject> crowd = GameObject::Create("Crowd");
    crowd->GetTransform()->SetParent(caster->GetTransform());
    const Handle<MeshRenderer> baked = crowd->AddComponent<MeshRenderer>();
    const test::LogCapture log;  // the crowd member has no baked animation to play, and says so
    const Handle<TARunSkinnedMeshGPUInstance> instancing = crowd->AddComponent<TARunSkinnedMeshGPUInstance>();
    // A power of its own, different from the material's 0.3, shows which of the two the entry
    // saves.
    instancing->MatPB().SetFloat("_RimPower", 0.7f);
    caster->GetComponent<Morwen::LOD::MWLODGroup>()->LOD1Renderers = {baked};
    const auto plugin = Use<RimLightPlugin>(0, 0);
    plugin->m_startTime = 0;
    At(0);
    EXPECT_FLOAT_EQ(plugin->m_startTime, 1) << "a start time of 0 becomes 1";
    EXPECT_FLOAT_EQ(instancing->MatPB().GetFloat("_RimPower"), 0);
    EXPECT_FLOAT_EQ(RimLightPlugin::s_dic.at(caster->InstanceId()).m_power, 0.7f) << "the block's power wins";
    plugin->m_startTime = -1;
    // Called directly to stay on frame 0 with a time past the track's zero length. At could round
    // half a frame up to frame 1, where the effect has already ended.
    group.TimeLineUpdate(0, 0.5f / 30);
    EXPECT_FLOAT_EQ(instancing->MatPB().GetFloat("_RimPower"), 0) << "no NaN from a fall of no length";
    At(1.0f / 30);
    EXPECT_FLOAT_EQ(instancing->MatPB().GetFloat("_RimPower"), 0.7f);
    group.m_timeLineList[0]->OnReset();
}

TEST_F(Looks, DissolvesRunOverTheirTrack) {
    const Handle<SkinnedMeshRenderer> skin = caster->AddComponent<SkinnedMeshRenderer>();
    skin->SetSharedMaterial(&test::Stage::Solid(Color::White()));
    const auto plugin = Use<TRDeathDissolvePlugin>(0, 30);
    plugin->m_isReverse = true;
    // Lets the effect go on after its last frame, which the row at 1.5 seconds needs. Reversed,
    // the value is 1 less the progress and is not clamped, so it reaches -0.5 there.
    group.m_timeLineList[0]->m_forever = true;
    for (const auto& [seconds, value] : {std::pair{0.0f, 1.0f}, {0.5f, 0.5f}, {1.0f, 0.0f}, {1.5f, -0.5f}}) {
        At(seconds);
        EXPECT_NEAR(skin->GetMaterial()->GetFloat("_Dissolve"), value, 1e-5) << seconds;
    }
    group.m_timeLineList[0]->m_endFrame = 0;
    // Resets the track so that it starts afresh with the new length and direction. Unreversed, a
    // finished dissolve is 1, whereas the reversed one would end at 0.
    group.m_timeLineList[0]->OnReset();
    plugin->m_isReverse = false;
    At(0);
    EXPECT_FLOAT_EQ(skin->GetMaterial()->GetFloat("_Dissolve"), 1) << "a track of no length is complete";
}

TEST_F(Looks, TheSwapDissolveCoversEverySlotAndPutsTheCastersMaterialsBack) {
    Material& dissolve = test::Stage::Solid(Color::Red());
    // Filled in by hand under the name given to the plugin below, so the material comes from the
    // cache.
    TRDeathDissolveTexturePlugin::s_dicMesh["Fx/Dissolve.mat"] = &dissolve;
    Material& second = test::Stage::Solid(Color::Green());
    Material& third = test::Stage::Solid(Color::Blue());
    // Three different materials, so that a restore which misses a slot or mixes up their order is
    // noticed.
    const std::vector<Handle<Material>> own = {renderer->SharedMaterial(), &second, &third};
    renderer->SetSharedMaterials(own);
    const auto plugin = Use<TRDeathDissolveTexturePlugin>(0, 30);
    plugin->m_materialName = "Fx/Dissolve.mat";
    At(0);
    At(0.5f);
    const std::vector<Handle<Material>>& swapped = renderer->SharedMaterials();
    ASSERT_EQ(swapped.size(), 3u);
    EXPECT_NE(swapped[0].Get(), &dissolve) << "a copy of the cached material";
    // One copy serves all three slots, so a single write of the dissolve value reaches the whole
    // renderer.
    EXPECT_EQ(swapped[0], swapped[1]);
    EXPECT_EQ(swapped[1], swapped[2]);
    EXPECT_FLOAT_EQ(swapped[0]->GetFloat("_Dissolve"), 0.5f);
    plugin->PoolReset();
    EXPECT_EQ(renderer->SharedMaterials(), own);
    plugin->OnDestroy();
    EXPECT_FALSE(renderer->IsEnabled()) << "its renderers are left off";
    plugin->OnReset();

    // The cache is static and outlives the plugin; clearing the skill caches has to empty it too.
    Difference::Difference::CacheClear();
    EXPECT_TRUE(TRDeathDissolveTexturePlugin::s_dicMesh.empty());
}

TEST_F(Looks, TheCasterSinksFromItsFirstHeight) {
    caster->GetTransform()->SetPosition({0, 3, 0});
    Use<TRDeathFallPlugin>(0, 90);
    At(0);
    // Moved after the first update to show what is remembered: only the starting height of 3.
    // After 2 seconds at one unit per second y is 3 - 2 = 1, the new height of 10 is ignored, and
    // x and z keep the caster's current values.
    caster->GetTransform()->SetPosition({4, 10, 1});
    At(2);
    EXPECT_EQ(caster->GetTransform()->Position(), Vector3(4, 1, 1));
}

}  // namespace
