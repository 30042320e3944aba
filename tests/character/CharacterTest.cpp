/*
 * Drives a character built from the sample's humanoid, partly through the script facade and partly
 * through direct calls, and reads the outcome from its renderers, animator and bounds. The fixture
 * packs the assets, instantiates the model and registers it under one uid. Requests that load
 * assets take effect only once the loads have settled, so tests call Settle between asking and
 * checking. The table of characters and the override name tables are static, so whatever a test
 * puts there has to be removed again at its end.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "character/Character.h"
#include "character/CharacterUtil.h"
#include "character/MaterialsReplace.h"
#include "character/animator/AnimatorOverrideNameAsset.h"
#include "character/sway/MWSwayBone.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorOverrideController.h"
#include "engine/base/Error.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/math/support/Near.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;

// The Lua snippets below write this uid as a plain 7, so both must change together.
constexpr uint64_t kUid = 7;

/// The sample's hero as a resource named "hero", whose model object is named "hero" too, as the override keys want.
void AddHero(test::PackedPackage& package) {
    const test::TempFolder folder;
    // The -B keeps Python from writing bytecode files beside the script in the source tree.
    const std::string command =
        fmt::format("python3 -B '{}' '{}'", test::SourcePath("sample/art/humanoid.py"), folder.Path());
    // A failed script ends the setup here, with the command in the message, instead of letting
    // tests run without a model.
    if (std::system(command.c_str()) != 0) {
        throw Error("This failed: {}", command);
    }
    package.Add("Art/hero.glb", folder.Read("hero.glb"));
    package.Add("Art/Hero.controller", R"({"parameters": [{"name": "Speed"}], "layers": [{"states": [
        {"name": "Idle", "clip": "./hero.glb#hero^idle"}, {"name": "Walk", "clip": "./hero.glb#hero^walk"},
        {"name": "Run", "clip": "./hero.glb#hero^run"}, {"name": "Attack", "clip": "./hero.glb#hero^attack"}]}]})");
    package.Add("Art/Walker.prefab", R"({"template": "./hero.glb", "name": "hero",
        "components": {"Animator": {"runtimeAnimatorController": "./Hero.controller"}}})");
    // One original more than overrides: the last has none.
    package.Add("Art/Names.asset", R"({"class": "AnimatorOverrideNameAsset",
        "originalNames": ["hero^idle", "hero^walk", "hero^run"], "overrideNames": ["hero^attack", ""]})");
    // A career's clips: the walk keeps its own, the run's is missing from the package.
    package.Add("Art/Career.asset", R"({"class": "AnimatorOverrideNameAsset",
        "originalNames": ["hero^idle", "hero^walk", "hero^run"], "overrideNames": ["Swing", "", "Missing"]})");
    package.Add("Art/Swing.anim", R"({"wrapMode": "Loop", "duration": 1})");
    package.Add("Art/Ghost.mat", R"({"shader": "builtin:Engine/Unlit", "colors": {"_Color": "#8080ff80"}})");
    package.Add("Art/Stone.mat", R"({"shader": "builtin:Engine/Unlit", "colors": {"_Color": "#808080"}})");
}

// Each test gets a new hero, registered in the same way the scripts do it. A test that needs the
// character to be there asserts it, as the constructor only looks it up.
class CharacterTest : public test::FreshSceneTest, public test::LuaSnippets {
protected:
    using LuaSnippets::Run;

    // The order matters: the hero must be a Lua global before the snippet names it, and the
    // character can be looked up only after the snippet has added it.
    CharacterTest() {
        const auto walker = test::RunningAssets::Load<GameObject>("Walker");
        hero = Instantiate(walker);
        SetGlobal("hero", hero);
        Run("CharacterUtil.AddCharacter(hero, hero, 7, false)");
        character = Character::GetCharacter(kUid);
    }
    // The table keeps the first character of a uid, even a destroyed one, so an entry left behind
    // would shut out the hero of the next test.
    ~CharacterTest() override { Character::RemoveCharacter(kUid); }

    // Takes a snapshot of the material handles, one list for each skinned renderer. Two snapshots
    // are equal only if the very same material objects are worn, so an equal looking copy would
    // not pass.
    std::vector<std::vector<Handle<Material>>> Dress() const {
        std::vector<std::vector<Handle<Material>>> dress;
        for (const auto renderer : hero->GetComponentsInChildren<SkinnedMeshRenderer>()) {
            dress.push_back(renderer->SharedMaterials());
        }
        return dress;
    }

    // Initialised before the constructor's body runs, which loads the walker from it, and
    // destroyed after the two handles declared below.
    test::RunningAssets assets{AddHero};
    Handle<GameObject> hero;
    Handle<Character> character;
};

TEST_F(CharacterTest, TheLastOfTwoMaterialsIsWornAndTheOwnOnesComeBack) {
    ASSERT_TRUE(character);
    for (const auto renderer : hero->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        renderer->GetMaterials();  // Each wears its own copies from here on.
    }
    const auto own = Dress();
    ASSERT_GE(own.size(), 1);

    // The second request comes before the first has loaded, and once more after the second has.
    Run(R"(CharacterUtil.ReplaceMaterials(7, "Ghost"); CharacterUtil.ReplaceMaterials(7, "Stone"))");
    // Both loads are still pending up to here, so the later request has to win whichever of them
    // finishes first.
    test::RunningAssets::Settle();
    const auto stone = test::RunningAssets::Load<Material>("Stone");
    for (const auto& materials : Dress()) {
        EXPECT_THAT(materials, testing::Each(stone));
    }
    Run(R"(CharacterUtil.ReplaceMaterials(7, "Ghost"))");
    test::RunningAssets::Settle();
    EXPECT_THAT(Dress().front(), testing::Each(test::RunningAssets::Load<Material>("Ghost")));

    Run("CharacterUtil.ResetMaterials(7)");
    // Three requests were made since the snapshot, yet one reset goes all the way back to it.
    EXPECT_EQ(Dress(), own) << "not the stone of the first replacement";
}

// Uses the replacer directly, without the facade, and asks twice with no reset in between. The
// first record has to survive the second request, or the own materials would be lost.
TEST_F(CharacterTest, ARendererRecordedTwiceIsAnErrorAndKeepsItsOwnMaterials) {
    for (const auto renderer : hero->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        renderer->GetMaterials();
    }
    const auto own = Dress();
    const auto ghost = test::RunningAssets::Load<Material>("Ghost");
    MaterialsReplace replace;
    replace.Replace(hero, "Ghost");
    test::RunningAssets::Settle();
    {
        const test::GameLog log;
        replace.Replace(hero, "Stone");
        test::RunningAssets::Settle();
        // One message in all: the error ends the second replacement instead of being repeated for
        // the other renderers.
        EXPECT_EQ(log.Count("are recorded already"), 1) << log.Text();
    }
    for (const auto& materials : Dress()) {
        EXPECT_THAT(materials, testing::Each(ghost)) << "the error stops the second dressing";
    }
    replace.Reset();
    EXPECT_EQ(Dress(), own) << "from the first record, not the ghost";
}

// The idle clip goes from idle to run to attack, the walk from walk to run. "none" matches no clip
// of the controller and does not keep the other names from being replaced.
TEST_F(CharacterTest, EachReplacedClipComesBackAfterSeveralReplacements) {
    Run(R"(
        local animator = hero:GetComponent(Engine.Animator)
        CharacterUtil.ReplaceAnimationClip(7, animator, "run", {"idle", "walk", "none"})
        CharacterUtil.ReplaceAnimationClip(7, animator, "attack", {"idle"}))");
    const auto clipOf = [this](std::string_view name) {
        // The cast gives null while the animator has a controller of another kind. The lambda then
        // answers with an empty string, which fails the comparison instead of crashing the test.
        const auto controller = hero->GetComponent<Animator>()->Controller().As<AnimatorOverrideController>();
        return controller ? controller->GetClip(Concat("hero^", name))->Name() : std::string();
    };
    EXPECT_EQ(clipOf("idle"), "hero^attack");
    EXPECT_EQ(clipOf("walk"), "hero^run");

    Run("CharacterUtil.ResetAnimationClip(7)");
    EXPECT_EQ(clipOf("idle"), "hero^idle") << "the first clip saved for a key, not the run that replaced it";
    EXPECT_EQ(clipOf("walk"), "hero^walk");
    EXPECT_EQ(clipOf("run"), "hero^run");
}

TEST_F(CharacterTest, OverrideNamesAnswerOnlyForWhatBothListsHold) {
    // This reads static state, so it also depends on every earlier test in the process having
    // reset its tables.
    EXPECT_FALSE(AnimatorOverrideNameAsset::IsLoadDone()) << "nothing loaded";
    Run(R"(AnimatorOverrideNameAsset.Load(1, 2, "Names"))");
    test::RunningAssets::Settle();
    ASSERT_TRUE(AnimatorOverrideNameAsset::IsLoadDone());
    const struct {
        const char* original;
        std::optional<std::string> name;
    } kNames[] = {{"hero^idle", "hero^attack"},
                  {"hero^walk", ""},
                  {"hero^run", std::nullopt},
                  {"", std::nullopt},
                  {"hero^jump", std::nullopt}};
    // Names are paired by position. The walk's override is present but empty and comes back as an
    // empty string, while the run is third in a list with two overrides and gives no value at all.
    // Callers have to keep these two answers apart.
    for (const auto& [original, name] : kNames) {
        EXPECT_EQ(AnimatorOverrideNameAsset::GetOverrideAnimationClipName(original, 1, 2), name) << original;
    }
    // The table was loaded for the pair 1 and 2, so a different second number finds nothing, even
    // for a name it holds.
    EXPECT_EQ(AnimatorOverrideNameAsset::GetOverrideAnimationClipName("hero^idle", 1, 3), std::nullopt);
    AnimatorOverrideNameAsset::ResetData();
}

TEST_F(CharacterTest, ACareersClipIsPutOnTheAnimatorAndTheScriptIsCalledBackWhenItIsThere) {
    Run(R"(AnimatorOverrideNameAsset.Load(4, 5, "Career"))");
    test::RunningAssets::Settle();
    // Without a name, both the callback and its argument are nil, because `name and ...` passes
    // the nil on. With one, the callback appends that name to `called`, which therefore records
    // the order of the calls.
    Run(R"(
        animator = hero:GetComponent(Engine.Animator)
        called = {}
        function Put(clip, body, career, name)
            return AnimatorOverrideNameAsset.SetOverrideAnimationClip(animator, clip, body, career,
                name and function(t) table.insert(called, t.name) end, name and {name = name})
        end)");
    const struct {
        const char* clip;
        int career;
        const char* callback;  ///< Also the name that the callback notes.
        bool started;
    } kCalls[] = {
        {"hero^walk", 5, "walk", true},   // Its own clip: called back at once.
        {"hero^run", 5, "run", false},    // The clip to load is no resource.
        {"hero^jump", 5, "jump", false},  // The controller has no such clip.
        {"hero^idle", 6, "idle", false},  // No table for that career.
        {"hero^idle", 5, "idle", true},   // Loads, and calls back later.
        {"hero^idle", 5, "idle", true},   // Not yet overridden: loads once more.
        {"hero^idle", 5, nullptr, true},  // No callback given.
    };
    // The result tells whether the request was accepted, not whether the clip is there. Throughout
    // the loop `called` stays at "walk", since the idle clip's loads finish only in the Settle
    // below.
    for (const auto& [clip, career, callback, started] : kCalls) {
        const std::string name = callback ? fmt::format("'{}'", callback) : "nil";
        EXPECT_EQ(Eval<bool>(fmt::format("Put('{}', 4, {}, {})", clip, career, name)), started) << clip << career;
        EXPECT_EQ(Eval<std::string>("table.concat(called, ',')"), "walk") << clip << career;
    }
    test::RunningAssets::Settle();
    // Two accepted idle requests carried a callback and each is called once. The third had none
    // and adds nothing.
    EXPECT_EQ(Eval<std::string>("table.concat(called, ',')"), "walk,idle,idle");
    const auto controller = hero->GetComponent<Animator>()->Controller().As<AnimatorOverrideController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->GetClip("hero^idle")->Name(), "Swing");

    // Career 6 has no table and was refused above for this same clip. Now the clip is already
    // overridden, so the call succeeds and calls back at once, without a Settle.
    EXPECT_TRUE(Eval<bool>("Put('hero^idle', 4, 6, 'again')")) << "overridden already, whatever the table";
    EXPECT_EQ(Eval<std::string>("table.concat(called, ',')"), "walk,idle,idle,again");
    EXPECT_FALSE(Eval<bool>("AnimatorOverrideNameAsset.SetOverrideAnimationClip(nil, 'hero^idle', 4, 5, nil, nil)"));
    {
        const test::GameLog log;
        // An animator that was given no controller: the call has to return false and log the
        // object's name.
        SetGlobal("bare", GameObject::Create("Bare")->AddComponent<Animator>());
        EXPECT_FALSE(
            Eval<bool>("AnimatorOverrideNameAsset.SetOverrideAnimationClip(bare, 'hero^idle', 4, 5, nil, nil)"));
        EXPECT_EQ(log.Count("AnimatorOverrideNameAsset.SetOverrideAnimationClip, animator.runtimeAnimatorController is "
                            "null, objName: Bare"),
                  1)
            << log.Text();
    }
    AnimatorOverrideNameAsset::ResetData();
}

// Each accepted write measures the angle from the character to the point stored so far, and only
// then stores the new one. The angles thus lag one write behind, and the last row's own point
// never shows in a result.
TEST_F(CharacterTest, TheAimAngleIsThatOfThePointReplaced) {
    // The stored point starts at the character's own place, so the first write is refused.
    FrameLoop::RunFrame(1);  // The one blend toward the template's target point runs in the routine's first frame.
    const struct {
        Vector3 point;
        float angle;
    } kWrites[] = {
        {{0, 0, 5}, 0},        // Refused: the point replaced, (0, 0, 0), is where he stands.
        {{0, 0, 5}, 0},        // Still refused.
        {{5, 0, 0}, 0},        // He stands at (0, 0, -1) now: the origin, which is replaced, lies straight ahead.
        {{0, 0, -9}, 78.69f},  // Toward (5, 0, 0) from (0, 0, -1): atan(5 / 1).
        {{1, 0, -1}, 180},     // Toward (0, 0, -9).
    };
    character->GetTransform()->SetPosition({});
    for (size_t write = 0; write < std::size(kWrites); ++write) {
        if (write == 2) {
            // Stepping back by 1 parts him from the stored origin, which gives a direction to
            // measure, so from here on writes are accepted.
            character->GetTransform()->SetPosition({0, 0, -1});
        }
        character->SetAimPoint(kWrites[write].point);
        EXPECT_NEAR(character->AimAngleY, kWrites[write].angle, 1e-2f) << write;
    }
}

// The steps below share one animator value, which runs from 0 to 1, 3, 5 and then 2.5, so each
// part relies on where the one before it ended.
TEST_F(CharacterTest, AnimatorFloatsEaseFromTheNextFrameOverTheirDuration) {
    const int speed = Animator::StringToHash("Speed");
    const Handle<Animator> animator = hero->GetComponent<Animator>();
    SetGlobal("speed", speed);
    const auto step = [](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            FrameLoop::RunFrame(1.0 / 30);
        }
    };
    // Whole seconds from the facade: half way after one of two.
    Run("CharacterUtil.FadeAnimatorFloat(7, speed, 1, 2)");
    step(30);
    EXPECT_NEAR(animator->GetFloat(speed), 0.5f, 1e-3f);
    // One frame more than the remaining second, so that the ease has surely reached its end.
    step(31);
    EXPECT_FLOAT_EQ(animator->GetFloat(speed), 1);

    const struct {
        float duration;
        float value;
    } kAtOnce[] = {{0, 3}, {-1, 5}};  // Below zero is no duration either, rather than a fade away from the value.
    for (const auto& [duration, value] : kAtOnce) {
        const float before = animator->GetFloat(speed);
        character->FadeAnimatorFloat(speed, value, duration);
        EXPECT_FLOAT_EQ(animator->GetFloat(speed), before) << "only in the routine's next frame";
        step(1);
        EXPECT_FLOAT_EQ(animator->GetFloat(speed), value) << duration;
        // More frames after the jump show that the value stays put and no ease is still running.
        step(3);
        EXPECT_FLOAT_EQ(animator->GetFloat(speed), value) << duration;
    }

    // From 5 toward 0 in one second: 15 frames are half of it, which leaves 2.5. The 30 frames
    // after the stop would otherwise have finished the ease.
    Run("CharacterUtil.FadeAnimatorFloat(7, speed, 0, 1)");
    step(15);
    Run("Character.GetCharacter(7):StopAnimatorFloat(speed)");
    step(30);
    EXPECT_NEAR(animator->GetFloat(speed), 2.5f, 1e-3f) << "a stopped ease leaves the value where it was";
    // The controller declares only Speed. The write to an unknown parameter is dropped and reading
    // it gives 0, not 9.
    character->FadeAnimatorFloat(Animator::StringToHash("Height"), 9, 0);
    step(1);
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Height")), 0) << "no such parameter";
}

// Built without the fixture, since it needs only a sway chain on a child of the character. The
// rows are successive writes to one character. The last still sways although the player is no
// longer local, because the third had already decided for that life.
TEST(Character, OnlyTheLocalPlayersBonesSwayAsDecidedOnceInEachPooledLife) {
    const test::FreshScene fresh;
    const Handle<GameObject> model = GameObject::Create("Model");
    const Handle<GameObject> cape = GameObject::Create("Cape");
    cape->GetTransform()->SetParent(model->GetTransform(), false);
    const auto chain = cape->AddComponent<Morwen::Animation::MWSwayBone>();
    const Handle<Character> character = model->AddComponent<Character>();
    const struct {
        bool isLocalPlayer;
        bool pooledBefore;
        bool sways;
    } kWrites[] = {
        {false, false, false},  // Unchanged, yet the first write decides.
        {true, false, false},   // Decided already in this life.
        {true, true, true},     // A new life: decided again, though unchanged.
        {false, false, true},
    };
    for (size_t write = 0; write < std::size(kWrites); ++write) {
        if (kWrites[write].pooledBefore) {
            // Starts a new life, after which the next write decides about the bones again, even if
            // it repeats the value already set.
            character->PoolReset();
        }
        character->SetIsLocalPlayer(kWrites[write].isLocalPlayer);
        EXPECT_EQ(chain->IsEnabled(), kWrites[write].sways) << write;
        // The flag itself follows every write. Only its effect on the bones is fixed by the first
        // write of a life.
        EXPECT_EQ(character->IsLocalPlayer(), kWrites[write].isLocalPlayer) << write;
    }
}

TEST_F(CharacterTest, TheFirstCharacterOfAUidStaysUntilTheUidIsRemoved) {
    const Handle<Character> second = GameObject::Create("Second")->AddComponent<Character>();
    second->Uid = kUid;
    SetGlobal("second", second);
    Run("Character.AddCharacter(second)");
    EXPECT_EQ(Character::GetCharacter(kUid), character);
    // Destroying the hero empties the handle but not the table's entry. The uid then looks free to
    // a caller, yet adding another character under it has no effect until it is removed.
    DestroyImmediate(&*hero);
    EXPECT_TRUE(Eval<bool>("Character.GetCharacter(7) == nil")) << "destroyed, and still in the table";
    Run("Character.AddCharacter(second)");
    EXPECT_FALSE(Character::GetCharacter(kUid));
    Run("Character.RemoveCharacter(7); Character.AddCharacter(second)");
    EXPECT_EQ(Character::GetCharacter(kUid), second);
}

TEST_F(CharacterTest, TheSelfShadowSwitchesTheKeywordOfEachOwnMaterialOnlyOnAChange) {
    using Materials = std::vector<Handle<Material>>;
    const auto keywordsOn = [this] {
        int on = 0;
        for (const auto renderer : character->Renderers()) {
            // A destroyed renderer stays in the character's list as an empty handle. It counts as
            // having no materials here, so the lambda can still be used after one is destroyed
            // below.
            for (const Handle<Material> material : renderer ? renderer->GetMaterials() : Materials()) {
                on += material->IsKeywordEnabled(Character::SelfShadowKey) ? 1 : 0;
            }
        }
        return on;
    };
    const int materials = [this] {
        int count = 0;
        for (const auto renderer : character->Renderers()) {
            count += static_cast<int>(renderer->GetMaterials().size());
        }
        return count;
    }();
    // With no materials, the comparisons with the count below would hold without proving anything.
    ASSERT_GT(materials, 0);
    Run("Character.GetCharacter(7):SetSelfShadow(true)");
    EXPECT_EQ(keywordsOn(), materials);
    // Switches one keyword off behind the character's back. If the repeated call wrote to the
    // materials again, the count would return to the full number.
    character->Renderers().front()->GetMaterials().front()->SetKeyword(Character::SelfShadowKey, false);
    Run("Character.GetCharacter(7):SetSelfShadow(true)");
    EXPECT_EQ(keywordsOn(), materials - 1) << "no change, so nothing is written";

    // The destroyed renderer is met on the next real change. It is logged by name, and the keyword
    // still goes off on the living ones.
    DestroyImmediate(&*character->Renderers().back());
    const test::LogCapture log;
    Run("Character.GetCharacter(7):SetSelfShadow(false)");
    EXPECT_EQ(log.Count("hero(Clone) mesh 已销毁"), 1) << log.Text();
    EXPECT_EQ(keywordsOn(), 0);
}

TEST_F(CharacterTest, BoundsCountTheLivingRenderersThatTheCameraSees) {
    const Handle<Camera> camera = GameObject::Create("Eye")->AddComponent<Camera>();
    camera->GetTransform()->SetPosition({0, 1, -4});
    Bounds own;
    ASSERT_TRUE(character->TryGetBounds(own));
    // The limit is exactly the squared distance from the camera to the nearest point of the
    // bounds. It is inclusive: at this value the character counts, and at 0.99 of it the result is
    // empty.
    const float squared = own.SqrDistance(camera->GetTransform()->Position());
    EXPECT_EQ(Character::GetBoundsOfCharacters(*camera, squared).extents, own.extents) << "a squared distance";
    EXPECT_EQ(Character::GetBoundsOfCharacters(*camera, squared * 0.99f).extents, Vector3::Zero());
    // The limit of 1000 is far above the squared distance here, so only the direction of the view
    // can exclude the character.
    camera->GetTransform()->SetRotation(Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(Character::GetBoundsOfCharacters(*camera, 1000).extents, Vector3::Zero()) << "behind the camera";

    for (const auto renderer : hero->GetComponentsInChildren<Renderer>(true)) {
        DestroyImmediate(&*renderer);
    }
    Bounds left;
    // Still true with no renderer left, so a caller can't take the return value as a sign that the
    // bounds have any size.
    EXPECT_TRUE(character->TryGetBounds(left));
    EXPECT_EQ(left.extents, Vector3::Zero()) << "destroyed renderers are skipped";
    // Both calls walk a list in which every renderer is destroyed. They have to get through it,
    // and the flag must still record the request.
    character->ActiveRenderers(false);
    character->SetSelfShadow(true);
    EXPECT_FALSE(character->IsActiveRender);
}

}  // namespace
