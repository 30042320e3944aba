/*
 * Exercises the components that animate an effect's material or clip, and the player that runs a
 * list of pooled effects one after another. Each test builds a small scene, sets the component's
 * fields before the first frame, and then drives FrameLoop with fixed steps, so timing is counted
 * in simulated seconds. Results are read back from the material, the property block, the animation
 * or the handles, which turn false once their object is destroyed.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/object/Object.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "skill/plugins/present/EffectFrames.h"
#include "skill/plugins/present/EffectTouches.h"
#include "skill/plugins/present/GameObjectArrayPlayer.h"
#include "skill/runtime/GameObjectCacheManager.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/graphics/support/Stage.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

// Declares both _TintColor and _Color, so a test can tell which of the two a component writes.
constexpr char kTinted[] = R"(#pragma shader "Test/Tinted"
#pragma property texture _MainTex white
#pragma property color _TintColor 0.5 0.5 0.5 0.5
#pragma property color _Color 1 1 1 1
#pragma pass
VARYING vec2 v_uv;
#ifdef VERTEX
void main() { gl_Position = vec4(a_position, 1.0); }
#else
uniform vec4 _TintColor;
out vec4 o_color;
void main() { o_color = _TintColor; }
#endif
)";

/// An object with a quad renderer and a material of its own.
Handle<MeshRenderer> AddRenderer(const char* name = "Effect") {
    const Handle<GameObject> object = GameObject::Create(name);
    object->AddComponent<MeshFilter>()->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Quad));
    const Handle<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(&test::Stage::Solid(Color::White()));
    return renderer;
}

// Advances the scene by whole frames: 0.5 s at the default step is 10 frames. The count is
// rounded, since a float quotient can land just below a whole number and truncation would then
// lose a frame.
void Pass(float seconds, float step = 0.05f) {
    for (int frame = 0; frame < Mathf::RoundToInt(seconds / step); ++frame) {
        FrameLoop::RunFrame(step);
    }
}

TEST(FX_UVAnimFrames, WalksTheSheetCellByCellAndStopsAfterItsCycles) {
    const test::FreshScene fresh;
    const Handle<MeshRenderer> renderer = AddRenderer();
    const Handle<FX_UVAnimFrames> frames = renderer->GetGameObject()->AddComponent<FX_UVAnimFrames>();
    frames->Row = 4;
    frames->Col = 4;
    frames->TotalTime = 1.6f;
    frames->Cycles = 1;
    frames->OverTime = 0.2f;
    // One tiny frame lets the component set the texture scale, 1/4 each way for a 4 by 4 sheet.
    // The variable now starts at 0.001 below to account for it.
    FrameLoop::RunFrame(0.001);
    const Handle<Material> material = renderer->GetMaterial();
    EXPECT_EQ(material->GetTextureScale("_MainTex"), Vector2(0.25f, 0.25f));

    // Cell k shows from 0.1 k s: column k mod 4, row k div 4, offset (column / 4, (1 - row) / 4).
    struct Cell {
        float at;
        Vector2 offset;
    };
    float now = 0.001f;
    // The samples fall in the middle of a cell, which lasts 1.6 s / 16 = 0.1 s, so small drift
    // cannot tip them into a neighbour. At 0.55 s cell 5 shows: column 1, row 1, offset (0.25, 0).
    for (const auto& [at, offset] :
         {Cell{0.05f, {0, 0.25f}}, Cell{0.55f, {0.25f, 0}}, Cell{0.75f, {0.75f, 0}}, Cell{1.45f, {0.5f, -0.5f}}}) {
        Pass(at - now, 0.01f);
        now = at;
        EXPECT_EQ(material->GetTextureOffset("_MainTex"), offset) << at;
    }
    // The first pass ends in the last cell, pauses 0.2 s, and the second pass is the last.
    Pass(0.2f, 0.01f);
    // The time is now about 1.65 s, inside the pause from 1.6 to 1.8 s, so the component still
    // runs and no cycle has been counted.
    EXPECT_TRUE(frames->IsEnabled());
    EXPECT_EQ(frames->curCycle, 0);
    // Reaches about 3.45 s, just beyond the end of the second pass at 1.8 + 1.6 = 3.4 s.
    Pass(1.8f, 0.01f);
    EXPECT_FALSE(frames->IsEnabled()) << "two passes in all";
    DestroyImmediate(renderer->GetGameObject());
}

TEST(FX_UVAnimFrames, ASheetWithoutCellsIsReported) {
    const test::FreshScene fresh;
    struct Case {
        int row, col;
        float total;
        const char* error;
    };
    // Each case zeroes one value and keeps the others valid, so each message is tied to its own
    // cause.
    for (const auto& [row, col, total, error] :
         {Case{0, 4, 1, "TimeLineUpdate TexCount == 0"}, Case{4, 4, 0, "TimeLineUpdate TotalTime == 0"}}) {
        // Created anew for each case, so that a message from the first cannot satisfy the second.
        const test::GameLog log;
        const Handle<MeshRenderer> renderer = AddRenderer();
        const Handle<FX_UVAnimFrames> frames = renderer->GetGameObject()->AddComponent<FX_UVAnimFrames>();
        frames->Row = row;
        frames->Col = col;
        frames->TotalTime = total;
        Pass(0.1f);
        EXPECT_TRUE(log.Contains(error)) << log.Text();
        DestroyImmediate(renderer->GetGameObject());
    }
}

TEST(FX_Material, TintsAndScrollsThroughTheRenderersOwnPropertiesAndEndsItsLife) {
    const test::FreshScene fresh;
    const Handle<MeshRenderer> renderer = AddRenderer();
    const Handle<FX_Material> fx = renderer->GetGameObject()->AddComponent<FX_Material>();
    fx->_TintColor = {1, 0.5f, 0.25f, 0.8f};
    // The alpha factor falls by 0.01 per second: at a game time of 0.5 s it is 0.995, which turns
    // 0.8 into 0.796.
    fx->alphaCurve = AnimationCurve::Linear(0, 1, 100, 0);
    fx->UVSpeed = {1, 2};
    fx->UVTile = {2, 3};
    fx->life = 1;
    Pass(0.5f);
    MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    const Color tint = block.GetColor("_TintColor");
    EXPECT_NEAR(tint.r, 1, 1e-5);
    EXPECT_NEAR(tint.a, 0.8f * (1 - Time::Now() / 100), 1e-4) << "the curve at the game's time";
    // The vector holds the tiling in x and y and the offset in z and w. Half a second at speeds 1
    // and 2 gives offsets of 0.5 and 1.0, and the tolerances allow for one 0.05 s frame more or
    // less.
    const Vector4 st = block.GetVector("_MainTex_ST");
    EXPECT_EQ(st.x, 2);
    EXPECT_EQ(st.y, 3);
    EXPECT_NEAR(st.z, 0.5f, 0.051f) << "one second's speed per second";
    EXPECT_NEAR(st.w, 1.0f, 0.101f);
    EXPECT_FALSE(renderer->GetMaterial()->HasProperty("_MainTex_ST") &&
                 renderer->SharedMaterial()->GetVector("_MainTex_ST").z != 0)
        << "the material itself is left alone";
    // Fetched while the renderer still exists. The next 0.6 s bring the total to 1.1 s, beyond the
    // life of 1.
    const Handle<GameObject> object = renderer->GetGameObject();
    Pass(0.6f);
    EXPECT_FALSE(object) << "destroyed after its life";

    const Handle<MeshRenderer> forever = AddRenderer();
    // With life left at its default the object has no end, so it is still there after 3 s.
    forever->GetGameObject()->AddComponent<FX_Material>();
    Pass(3);
    EXPECT_TRUE(forever);
    DestroyImmediate(forever->GetGameObject());
}

TEST(FX_UVAnim, StopsExactlyOnTheEndOrStartsOverWithLoop) {
    const test::FreshScene fresh;
    for (const bool loop : {false, true}) {
        SCOPED_TRACE(loop ? "looping" : "once");
        const Handle<MeshRenderer> renderer = AddRenderer();
        const Handle<FX_UVAnim> scroll = renderer->GetGameObject()->AddComponent<FX_UVAnim>();
        scroll->UVOffsetEnd = {1, 0};
        scroll->UVMoveDir = {1, 0};
        scroll->MoveSpeedCoef = 2;
        scroll->Loop = loop;
        FrameLoop::RunFrame(1.0 / 60);
        const Handle<Material> material = renderer->GetMaterial();
        int frames = 1;
        // The comparison is exact, so the scroll has to land on the end and not step over it; the
        // limit of 100 frames ends the loop if it never does. Speed 2 covers the distance of 1 in
        // half a second, or 30 frames, and the count starts at 1 for the frame already run.
        while (material->MainTextureOffset() != Vector2(1, 0) && frames < 100) {
            FrameLoop::RunFrame(1.0 / 60);
            ++frames;
        }
        EXPECT_NEAR(frames, 30, 1) << "about half a second";
        EXPECT_EQ(material->MainTextureOffset(), Vector2(1, 0));
        // One frame beyond the end separates the two modes: a looping scroll is back at zero, the
        // other rests where it stopped.
        FrameLoop::RunFrame(1.0 / 60);
        EXPECT_EQ(material->MainTextureOffset(), loop ? Vector2(0, 0) : Vector2(1, 0));
        DestroyImmediate(renderer->GetGameObject());
    }
}

TEST(FX_ModelRandomMove, PlaysTheClipOnceAfterItsLengthAndARandomWait) {
    const test::FreshScene fresh;
    // The wait is drawn at random, so several runs give both permitted values a chance to appear.
    for (int run = 0; run < 6; ++run) {
        const Handle<GameObject> model = GameObject::Create("Model");
        const Handle<Animation> animation = model->AddComponent<Animation>();
        const Handle<AnimationClip> clip = CreateObject<AnimationClip>();
        ClipTracks tracks;
        // The last key at 2.5 s sets the clip's length. The model has no bone of this name, and
        // needs none, because only the length and the playing state are checked.
        tracks.bones.push_back({"Elsewhere", BoneTrack::Target::Position, {0, 2.5f}, {{}, {}}});
        clip->SetTracks(std::move(tracks));
        ASSERT_FLOAT_EQ(clip->Length(), 2.5f);
        animation->SetClip(clip);
        const Handle<FX_ModelRandomMove> move = model->AddComponent<FX_ModelRandomMove>();
        move->_animation = animation;
        move->randomTime_From = 1;
        move->randomTime_To = 3;
        FrameLoop::RunFrame(0.01);
        // The clip counts for 2 whole seconds and the wait adds 1 or 2, since the upper bound of 3
        // is not drawn; that leaves 3 or 4.
        EXPECT_TRUE(move->randomTime == 3 || move->randomTime == 4) << move->randomTime;
        EXPECT_FALSE(animation->IsPlayingAny());
        // Stops 0.1 s short of the chosen time, then steps 0.2 s across it, so a start that comes
        // too early or too late is caught.
        Pass(static_cast<float>(move->randomTime) - 0.1f);
        EXPECT_FALSE(animation->IsPlayingAny());
        Pass(0.2f);
        EXPECT_TRUE(animation->IsPlayingAny());
        DestroyImmediate(model);
    }
    const Handle<GameObject> model = GameObject::Create("Model");
    const Handle<Animation> animation = model->AddComponent<Animation>();
    const Handle<FX_ModelRandomMove> move = model->AddComponent<FX_ModelRandomMove>();
    move->_animation = animation;
    FrameLoop::RunFrame(0.01);
    animation->Stop();
    move->SetEnabled(false);
    Pass(1);
    EXPECT_FALSE(animation->IsPlayingAny()) << "disabling cancels the playback";
    DestroyImmediate(model);
}

TEST(FX_ModifyShaderColor, SetsTheTintWhereTheShaderHasOneElseTheMainColour) {
    const test::FreshScene fresh;
    // The tinted shader has both colours, so that run also shows the main colour staying white.
    // The plain material lacks a tint and falls back to _Color.
    for (const bool tinted : {true, false}) {
        const Handle<MeshRenderer> renderer = AddRenderer();
        if (tinted) {
            renderer->SetSharedMaterial(&test::Stage::MaterialOf(kTinted));
        }
        renderer->GetGameObject()->AddComponent<FX_ModifyShaderColor>()->curColor = Color::Red();
        FrameLoop::RunFrame(0.01);
        const Handle<Material> own = renderer->GetMaterial();
        EXPECT_EQ(own->GetColor(tinted ? "_TintColor" : "_Color"), Color::Red());
        if (tinted) {
            EXPECT_EQ(own->GetColor("_Color"), Color::White());
        }
        DestroyImmediate(renderer->GetGameObject());
    }
}

// Gives each test a pool with a single registered template, so any other path yields no instance.
// The pool is a singleton and is cleared both before and after, which keeps templates from leaking
// between tests.
class ArrayPlayer : public test::FreshSceneTest {
protected:
    ArrayPlayer() {
        pool.AssetClear();
        still = GameObject::Create("Still");
        still->AddComponent<MeshFilter>()->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Quad));
        still->AddComponent<MeshRenderer>();
        still->SetActive(false);  // a template, which searches do not find
        pool.Register("Fx/Still.prefab", still);
    }
    ~ArrayPlayer() override { pool.AssetClear(); }

    SkillsEditor::Framework::GameObjectCacheManager& pool = SkillsEditor::Framework::GameObjectCacheManager::instance();
    Handle<GameObject> still;
};

TEST_F(ArrayPlayer, PlaysThePooledEntriesInTurnAndSkipsTheRest) {
    std::vector<std::string> spawned;
    // Records what the player spawns. The callback refers to this local object, which in turn
    // points at spawned, so both must live for as long as the player can still spawn.
    struct Sink {
        std::vector<std::string>* names;
        void Spawned(Handle<GameObject> object, bool reset) {
            EXPECT_TRUE(reset);
            names->push_back(object->Name());
        }
    } sink{&spawned};
    // The empty path and the unregistered one give no instance and take no turn, so only the last
    // two entries are played.
    const Handle<GameObjectArrayPlayer> player =
        GameObjectArrayPlayer::Create({"", "Fx/Missing.prefab", "Fx/Still.prefab", "Fx/Still.prefab"},
                                      [&sink](Handle<GameObject> object, bool reset) { sink.Spawned(object, reset); });
    EXPECT_EQ(player->GetGameObject()->Name(), "GAMEOBJECT_ARRAY_PLAYER");
    FrameLoop::RunFrame(0.05);
    EXPECT_EQ(player->PlayingName(), "Still");
    EXPECT_FALSE(player->Stopped());
    const Handle<GameObject> first = GameObject::Find("Still");
    // Seen once, then still for over half a second: its turn is over.
    ASSERT_TRUE(first);
    EXPECT_NE(first, still);
    // The first copy never moves, so its turn ends within this span and the second entry is
    // spawned. The 0.7 s further down do the same for the second copy, which ends the list.
    Pass(0.6f);
    EXPECT_EQ(spawned.size(), 2u);
    EXPECT_FALSE(first) << "destroyed once its turn was over";
    Pass(0.7f);
    EXPECT_TRUE(player->Stopped());
    EXPECT_EQ(player->PlayingName(), "");
    EXPECT_EQ(spawned, (std::vector<std::string>{"Still", "Still"}));
    DestroyImmediate(player->GetGameObject());
}

TEST_F(ArrayPlayer, AnEffectThatNeverRestsIsCutOffAfterTenSeconds) {
    test::LogCapture log;
    const double start = Time::Now();
    // The callback is left empty although an instance is spawned, so the player has to work
    // without one.
    const Handle<GameObjectArrayPlayer> player = GameObjectArrayPlayer::Create({"Fx/Still.prefab"}, {});
    FrameLoop::RunFrame(0.05);
    Handle<GameObject> playing;
    // 220 frames of 0.05 s make 11 s, enough to cross the ten second limit while still ending the
    // loop if the player never stops.
    for (int frame = 0; frame < 220 && !player->Stopped(); ++frame) {
        if (!playing) {
            playing = GameObject::Find("Still");
        }
        if (playing) {
            // Moving a little every frame keeps the instance from counting as still, so only the
            // time limit can end its turn.
            playing->GetTransform()->Translate({0.1f, 0, 0});
        }
        FrameLoop::RunFrame(0.05);
    }
    EXPECT_TRUE(player->Stopped());
    EXPECT_NEAR(Time::Now() - start, 10, 0.2f + 0.05f * 2);
    EXPECT_TRUE(log.Contains("Fx/Still.prefab TIMEOUT, READY TO SKIP")) << log.Text();
    EXPECT_FALSE(playing) << "the finished instance is destroyed";
    DestroyImmediate(player->GetGameObject());
}

TEST_F(ArrayPlayer, WithoutAnyInstanceTheSequenceRunsToItsEndAtOnce) {
    // None of the entries has a template, so all three are passed over within the first frame
    // instead of one per frame.
    const Handle<GameObjectArrayPlayer> player =
        GameObjectArrayPlayer::Create({"", "Fx/Missing.prefab", "Effects/Other.prefab"}, {});
    FrameLoop::RunFrame(0.05);
    EXPECT_TRUE(player->Stopped());
    DestroyImmediate(player->GetGameObject());
    // An empty list is already stopped on creation, before any frame has run.
    EXPECT_TRUE(GameObjectArrayPlayer::Create({}, {})->Stopped()) << "no list at all";
}

}  // namespace
