/*
 * Checks how scenes replace, join and leave one another, using small scenes made in code. The
 * fixture registers a source for them, loads Town, and records load and unload events in one
 * string, so that the tests prove their order as well as their number. Loading moves on with the
 * frames, so the RunShortFrames calls decide how far a load has come when a test looks at it.
 */
#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>

#include "engine/base/Error.h"
#include "tests/engine/scene/Probe.h"
#include "tests/support/LogCapture.h"

namespace test {
namespace {

using namespace engine;

/// Takes two frames to become ready, and holds one object named after it.
class SmallScene : public PendingScene {
public:
    explicit SmallScene(std::string_view name) : m_name(name) {}

    std::string Name() const override { return m_name; }
    // Gives 0.5 on the first call and 1.0 on the second.
    float Advance() override { return m_progress += 0.5f; }

    std::vector<Handle<GameObject>> CreateRoots() override {
        if (m_name == "Corrupt") {
            throw Error("corrupt");
        }
        const Handle<GameObject> root = GameObject::CreateDetached(m_name);
        root->AddComponent<Probe>();
        return {root};
    }

private:
    std::string m_name;
    float m_progress = 0;
};

class Scenes : public testing::Test {
protected:
    Scenes() {
        // Bound to the fixture, so that the tests after this one in the process neither reach it nor see its scenes.
        SceneManager::AddSource(
            Bind(&m_lifetime, [](std::string_view name) { return std::make_unique<SmallScene>(name); }));
        SceneManager::sceneLoaded +=
            Bind(&m_lifetime, [this](auto scene, LoadSceneMode) { m_events += "+" + scene->Name(); });
        SceneManager::sceneUnloaded += Bind(&m_lifetime, [this](auto scene) { m_events += "-" + scene->Name(); });
        SceneManager::LoadScene("Town");
        RunShortFrames();
        // Drops the "+Town" of the load above, so that a test sees the events of its own steps
        // alone.
        m_events.clear();
    }

    FreshProbes m_fresh;
    std::string m_events;
    // Declared last and so destroyed first: the callbacks bound to it end before m_events, which
    // they write to.
    Lifetime m_lifetime;
};

TEST_F(Scenes, ASingleLoadIsHeldUntilAllowedAndSparesKeptObjects) {
    const Handle<Probe> kept = Probe::Create("kept");
    DontDestroyOnLoad(kept);
    // Roots that are never saved are no part of the scene either; a hidden mark alone is.
    const Handle<GameObject> unsaved = GameObject::Create("unsaved");
    unsaved->SetHideFlags(HideFlags::HideAndDontSave);
    const Handle<GameObject> hidden = GameObject::Create("hidden");
    hidden->SetHideFlags(HideFlags::HideInHierarchy);
    const auto load = SceneManager::LoadSceneAsync("Cave");
    load->allowSceneActivation = false;
    // Two frames are enough for SmallScene, so after five it is the flag alone that holds the load
    // at 0.9.
    RunShortFrames(5);
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_TRUE(GameObject::Find("Town"));

    load->allowSceneActivation = true;
    RunShortFrames();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(m_events, "-Town+Cave");
    EXPECT_FALSE(GameObject::Find("Town"));
    EXPECT_TRUE(kept);
    EXPECT_TRUE(unsaved);
    EXPECT_FALSE(hidden);
    EXPECT_EQ(GameObject::Create()->GetScene()->Name(), "Cave");
}

TEST_F(Scenes, AnAdditiveSceneUnloadsAloneButTheLastOneStays) {
    SceneManager::LoadSceneAsync("Cave", LoadSceneMode::Additive);
    RunShortFrames(2);
    SceneManager::UnloadSceneAsync("Town");
    // No frame has run since Town's unload was asked for, yet Cave already counts as the last
    // scene and is refused.
    EXPECT_THROW(SceneManager::UnloadSceneAsync("Cave"), Error);
    RunShortFrames();
    EXPECT_EQ(m_events, "+Cave-Town");
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Cave");
}

TEST_F(Scenes, BadContentLeavesThePresentSceneStanding) {
    const LogCapture log;
    const auto load = SceneManager::LoadSceneAsync("Corrupt");
    RunShortFrames(2);
    // A failed load still finishes, so whoever waits for it is not left waiting; the error shows
    // in the log.
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(log.Contains("corrupt"));
    EXPECT_TRUE(GameObject::Find("Town"));
}

}  // namespace
}  // namespace test
