/*
 * Follows the life of an effect's instance: taken for a track, shown after its delay, moved with
 * its target, hidden after the track and handed back to its pool. The tests play frames with
 * `Step`, move the caster between them and compare the pose of `SceneGameObject`. Instances and
 * the count in `SkillSystemGlobal` outlive a single plug-in, so several tests check that a used
 * instance or a reset plug-in carries nothing over into its next use.
 */
#include <gtest/gtest.h>

#include "audio/components/EmitterSound.h"
#include "core/Debugger.h"
#include "core/log/WriterLog.h"
#include "engine/particles/ParticleSystem.h"
#include "skill/plugins/ComplexEffectsPlugin.h"
#include "skill/plugins/EffectControl.h"
#include "skill/plugins/Runtimes.h"
#include "skill/runtime/SkillSystemGlobal.h"
#include "tests/skill/support/PluginTrack.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace SkillsEditor;
using namespace SkillsEditor::Plugin;

namespace {

class ComplexEffects : public test::PluginTrack {
protected:
    std::shared_ptr<ComplexEffectsPlugin> Effect(int start, int end) {
        auto plugin = Use<ComplexEffectsPlugin>(start, end);
        plugin->m_GameObject = Template("Spark");
        return plugin;
    }
};

TEST_F(ComplexEffects, ShowsFromItsDelayFollowsAndGoesBackToThePool) {
    const auto plugin = Effect(0, 10);
    plugin->m_delayFrame = 5;
    plugin->m_Position = {0, 1, 2};
    // The counter is global, so the test compares with its value before and not with zero.
    const int effectsBefore = SkillSystemGlobal::EffectsNum;
    Step(0, 0);
    const Handle<GameObject> instance = plugin->SceneGameObject();
    ASSERT_TRUE(instance);
    // The effect counts from the moment its instance is made, even while it is still hidden by its
    // delay.
    EXPECT_EQ(SkillSystemGlobal::EffectsNum, effectsBefore + 1);
    EXPECT_FALSE(instance->ActiveSelf()) << "hidden before its delay";
    Step(1, 4);
    EXPECT_FALSE(instance->ActiveSelf());
    Step(5, 5);
    EXPECT_TRUE(instance->ActiveSelf());
    EXPECT_EQ(instance->GetTransform()->Position(), Vector3(0, 1, 2));

    // The caster turns a quarter to the right and moves: the offset turns with it.
    caster->GetTransform()->SetPositionAndRotation({3, 0, 0}, Quaternion::Euler(0, 90, 0));
    Step(6, 6);
    // A quarter turn to the right carries the offset (0, 1, 2) to (2, 1, 0), and the caster's
    // place (3, 0, 0) makes it (5, 1, 0).
    EXPECT_EQ(instance->GetTransform()->Position(), Vector3(5, 1, 0));
    EXPECT_NEAR(instance->GetTransform()->EulerAngles().y, 90, 1e-3);

    // With this flag set, the caster's next move must not reach the instance.
    plugin->ForbidFollowTarget = true;
    caster->GetTransform()->SetPosition({-3, 0, 0});
    Step(7, 7);
    EXPECT_EQ(instance->GetTransform()->Position(), Vector3(5, 1, 0)) << "a trajectory holds it";

    Step(11, 11);
    EXPECT_FALSE(instance->ActiveSelf()) << "hidden after its track";
    plugin->OnDestroy();
    EXPECT_FALSE(plugin->SceneGameObject());
    // The plug-in lets go of the instance and the count drops, while the handle taken earlier
    // stays valid because the object itself lives on.
    EXPECT_EQ(SkillSystemGlobal::EffectsNum, effectsBefore);
    EXPECT_TRUE(instance) << "parked in its pool, not destroyed";

    // The next use takes the same instance back.
    plugin->ForbidFollowTarget = false;
    group.m_timeLineList[0]->OnReset();
    // The prefab is given to the plug-in again after its reset, this time looked up in the cache
    // by name.
    plugin->m_GameObject = Framework::GameObjectCacheManager::instance().GetAsset("Spark");
    Step(0, 0);
    EXPECT_EQ(plugin->SceneGameObject(), instance);
}

TEST_F(ComplexEffects, KeepsTheAxesThatDoNotFollowAndAddsItsAngles) {
    const auto plugin = Effect(0, 10);
    plugin->m_EulerAngles = {0, 90, 0};
    // All three axes of the caster are turned, so any pitch or roll passed on by mistake would
    // show.
    caster->GetTransform()->SetEulerAngles({20, 30, 40});
    Step(0, 0);
    const Vector3 angles = plugin->SceneGameObject()->GetTransform()->EulerAngles();
    // The instance was made level, so it keeps pitch and roll 0 and faces the caster's yaw plus 90 degrees.
    EXPECT_NEAR(angles.x, 0, 1e-3);
    EXPECT_NEAR(angles.y, 120, 1e-3);
    EXPECT_NEAR(angles.z, 0, 1e-3);
}

TEST_F(ComplexEffects, AnyChangeOfItsAnglesTurnsItAsAnEffectMadeWithThem) {
    // Two effects follow one caster; the first then takes a pitch a few millionths of a degree from its own, which
    // is the second's, and must stand turned exactly as the second does.
    const auto changed = Effect(0, 10);
    const auto made = Effect(0, 10);
    // About five steps of a float away from 10, so the two values really differ. A comparison of
    // the angles with a tolerance would take them for equal and keep the turn worked out for 10.
    constexpr float kNear = 10.000005f;
    changed->m_EulerAngles = {10, 0, 0};
    made->m_EulerAngles = {kNear, 0, 0};
    for (const auto& plugin : {changed, made}) {
        plugin->m_isOrientationFollow = true;
    }
    caster->GetTransform()->SetEulerAngles({0, 30, 0});
    Step(0, 0);
    const Transform& changedAt = *changed->SceneGameObject()->GetTransform();
    const Transform& madeAt = *made->SceneGameObject()->GetTransform();
    EXPECT_FALSE(changedAt.Rotation().Equals(madeAt.Rotation()));
    changed->m_EulerAngles.x = kNear;
    caster->GetTransform()->SetEulerAngles({0, 45, 0});
    Step(1, 1);
    // Exact equality is needed here; a comparison within a tolerance would have held before the
    // change as well.
    EXPECT_TRUE(changedAt.Rotation().Equals(madeAt.Rotation()));
    EXPECT_NEAR(madeAt.EulerAngles().y, 45, 1e-3);
}

TEST_F(ComplexEffects, AMissingTargetFallsBackToItsOption) {
    struct Case {
        const char* option;
        bool clientPoint;
        Vector3 expected;
    };
    const Case cases[] = {
        {"targetOptionClient", false, {0, 0, 0}},
        {"targetOptionClient", true, {7, 0, 1}},
        {"targetOptionSelf", false, {2, 0, 0}},
    };
    caster->GetTransform()->SetPosition({2, 0, 0});
    const Handle<GameObject> spark = Template("Spark");
    for (const Case& row : cases) {
        SCOPED_TRACE(std::string(row.option) + (row.clientPoint ? " with a point" : ""));
        const auto plugin = Use<ComplexEffectsPlugin>(0, 10);
        plugin->m_GameObject = spark;
        plugin->m_Target = "scene_target";
        plugin->m_TargetOption = row.option;
        // The point of one row must not be left for the next, since its presence decides where the
        // client option puts the effect.
        group.m_serverData.clear();
        if (row.clientPoint) {
            group.SetServerData(ServerDataKey::TARGET_CLIENT_POINT, Vector3(7, 0, 1));
        }
        Step(0, 0);
        ASSERT_TRUE(plugin->SceneGameObject());
        // No object named `scene_target` is made here, so the option decides: the client's point
        // if there is one, else the world's origin, and for self the caster's place.
        EXPECT_EQ(plugin->SceneGameObject()->GetTransform()->Position(), row.expected);
        group.OnDestroy();
        group.m_timeLineList.clear();
    }
}

TEST_F(ComplexEffects, AClosedSkillStopsFollowingForThisUseOnly) {
    const auto plugin = Effect(0, 30);
    Step(0, 2);
    group.SetIsSkillClose(true);
    caster->GetTransform()->SetPosition({4, 0, 0});
    Step(3, 3);
    const Handle<GameObject> instance = plugin->SceneGameObject();
    // The caster has moved to x = 4 after the skill was closed, but the instance stays where it
    // stood.
    EXPECT_EQ(instance->GetTransform()->Position(), Vector3::Zero());
    EXPECT_TRUE(instance->ActiveSelf()) << "stays visible without m_isSkillOver";
    group.m_timeLineList[0]->OnReset();
    // The same plug-in is played again later. Following must therefore stop without lasting harm
    // to its flags, or every later use would stand still.
    EXPECT_TRUE(plugin->m_isFollowTarget) << "the cached configuration keeps its flags";
    EXPECT_TRUE(plugin->m_isOrientationFollow);
}

TEST_F(ComplexEffects, AnInstanceGoesBackToThePoolAtItsDefaultSpeed) {
    const Handle<GameObject> spark = Template("Fast", true);
    const Handle<GameObject> child = GameObject::Create("Particles");
    child->GetTransform()->SetParent(spark->GetTransform());
    child->AddComponent<ParticleSystem>();
    const auto plugin = Use<ComplexEffectsPlugin>(0, 10);
    plugin->m_GameObject = spark;
    group.m_playSpeed = 2;
    Step(0, 1);
    // Both handles are taken before `OnDestroy`, after which the plug-in no longer gives out its
    // instance.
    const Handle<GameObject> instance = plugin->SceneGameObject();
    ASSERT_TRUE(instance);
    const auto particles = instance->GetComponentInChildren<ParticleSystem>(true);
    ASSERT_TRUE(particles);
    EXPECT_FLOAT_EQ(particles->settings.simulationSpeed, 2);
    plugin->OnDestroy();
    // The instance is shared through its pool: left at 2, it would run at double speed for its
    // next user.
    EXPECT_FLOAT_EQ(particles->settings.simulationSpeed, 1);
}

/// Each effect that ends says how many are left, to the log file's writer and its listeners while the log is on, and
/// to an outside logger while it is off.
TEST_F(ComplexEffects, AnEndingEffectTellsTheLogHowManyAreLeft) {
    struct Lines : ILogger {
        void Log(std::string_view message, std::string_view, LogType type) override {
            if (type == LogType::Warning) {
                text += std::string(message) + "\n";
            }
        }
        std::string text;
    };
    // The switch is global. It is changed only after the last assertion that can leave the test,
    // and put back before the results are checked.
    const bool useLog = Debugger::UseLog;
    for (const bool logOn : {true, false}) {
        group.m_timeLineList.clear();
        const auto plugin = Effect(0, 10);
        plugin->SetPlauingIndex("spark-1");
        Step(0, 0);
        ASSERT_TRUE(plugin->SceneGameObject());
        // Worked out while the effect still counts, hence the 1 taken off: the message gives the
        // number left after this one.
        const std::string expected =
            "Reduce Effect Count " + std::to_string(SkillSystemGlobal::EffectsNum - 1) + " spark-1";
        std::string written;
        const auto lines = std::make_shared<Lines>();
        Debugger::UseLog = logOn;
        {
            const WriterLog::OnLog listener(
                [&written](std::string_view entry) { written += std::string(entry) + "\n"; });
            Debugger::SetLogger(lines);
            plugin->OnDestroy();
            // The logger is taken out again, while `lines` keeps it alive for its text to be read
            // below.
            Debugger::SetLogger(nullptr);
        }
        Debugger::UseLog = useLog;
        if (logOn) {
            EXPECT_NE(written.find("Warn\t"), std::string::npos) << written;
            EXPECT_NE(written.find(expected), std::string::npos) << written;
            EXPECT_EQ(lines->text, "");
        } else {
            EXPECT_EQ(written, "");
            EXPECT_EQ(lines->text, expected + "\n");
        }
    }
}

}  // namespace

namespace {

TEST_F(ComplexEffects, AnEffectOfTheLocalPlayerPutsItsSoundUnderThePlayersControl) {
    const test::LogCapture log;  // no sound engine runs here: its emitters say so
    const Handle<GameObject> spark = Template("Loud", true);
    spark->SetActive(false);
    const auto control = spark->AddComponent<GameFramework::Battle::Core::EffectControl>();
    control->effectSound = spark->AddComponent<GameAudio::Components::EffectSound>();
    // Either condition is enough: the user type, or a 1 from the server for the main character.
    // Only the first row spells out `std::tuple`; the others take their type from it.
    for (const auto& [user, fromMain, expected] : {std::tuple{SkillSystemUserType::All, 0.0, false},
                                                   {SkillSystemUserType::LocalPlayer, 0.0, true},
                                                   {SkillSystemUserType::All, 1.0, true}}) {
        const auto plugin = Use<ComplexEffectsPlugin>(0, 10);
        plugin->m_GameObject = spark;
        plugin->UserType = user;
        group.SetServerData(ServerDataKey::FROM_MAIN_CHARACTER, fromMain);
        Step(0, 0);
        const auto held =
            GameFramework::Battle::Core::EffectManager::GetEffectControl(plugin->SceneGameObject()->InstanceId());
        ASSERT_TRUE(held && held->effectSound);
        EXPECT_EQ(held->effectSound->UnderPlayerControl, expected);
        group.OnDestroy();
        group.m_timeLineList.clear();
    }
}

}  // namespace
