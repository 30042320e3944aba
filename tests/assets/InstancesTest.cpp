#include "assets/ResourcesManager.h"
#include "assets/instances/DestroyCallBack.h"
#include "assets/instances/GameObjectInstanceLoader.h"
#include "assets/instances/PreLoadManager.h"
#include "engine/base/Error.h"
#include "engine/scene/Behaviour.h"
#include "tests/assets/DepotFixture.h"

namespace {

using namespace BraskEngine;
using namespace engine;
using namespace test;
using testing::IsEmpty;

class Instances : public DepotFixture {
protected:
    void Make(const std::string& name, Handle<Transform> parent = {}, bool isWorldPos = false) {
        GameObjectInstanceLoader::LoadGameObjectInstance(name, parent, isWorldPos, keep);
    }

    std::vector<Handle<GameObject>> made;
    GameObjectInstanceLoader::Callback keep = [this](Handle<GameObject> go) { made.push_back(go); };
};

TEST_F(Instances, OneTemplateServesRequestsInOrderAndGoesWithItsLastInstance) {
    const Handle<Transform> parent = GameObject::Create()->GetTransform();
    parent->SetPosition({5, 0, 0});
    Make("Lamp", parent, false);
    Make("Lamp", parent, true);
    Settle();
    ASSERT_EQ(made.size(), 2);
    EXPECT_EQ(made[0]->GetTransform()->Position().x, 5);
    EXPECT_EQ(made[1]->GetTransform()->Position().x, 0);

    parent->GetGameObject()->SetActive(false);
    Make("Lamp", parent);
    DestroyImmediate(parent->GetGameObject());
    EXPECT_EQ(HoldersOf("Lamp"), 1) << "The third never woke, so only the sweep finds it.";
    RunFor(5.1);
    EXPECT_EQ(HoldersOf("Lamp"), 0);
}

TEST_F(Instances, FailuresGiveNullAndDoNotStarveOtherRequests) {
    const LogCapture warnings;
    Make("Nothing");
    Make("A");
    GameObjectInstanceLoader::LoadGameObjectInstance("Lamp", nullptr, false, [](auto) { throw Error("broken"); });
    const Handle<GameObject> doomedParent = GameObject::Create();
    Make("Lamp", doomedParent->GetTransform());
    DestroyImmediate(doomedParent);
    Settle();
    ASSERT_EQ(made.size(), 3);
    EXPECT_TRUE(!made[0] && !made[1] && made[2]);
    EXPECT_TRUE(warnings.Contains("Load GameObject 'A' failed"));
    EXPECT_EQ(HoldersOf("A"), 0);
}

TEST_F(Instances, ClearingTheQueueDropsWaitingRequests) {
    Make("Lamp");
    Request("A");
    ResourcesManager::ClearResourceQueue();
    Settle();
    EXPECT_THAT(made, IsEmpty());
    EXPECT_THAT(answers, IsEmpty());
    EXPECT_EQ(HoldersOf("Lamp"), 0);
}

TEST_F(Instances, QuittingDropsWaitingRequestsAndLetsGoOfTheirTemplates) {
    GameObject::Create()->AddComponent<ResourcesManager>();
    Make("Lamp");
    Behaviour::NotifyQuit();
    Settle();
    EXPECT_THAT(made, IsEmpty());
    EXPECT_EQ(HoldersOf("Lamp"), 0) << "A waiting request holds its template, and the template holds the request.";
}

TEST_F(Instances, ThePoolTakesInstancesBackAndSkipsDeadOnes) {
    const LogCapture errors;
    const std::shared_ptr<PreLoadManager> pool = PreLoadManager::Instance();
    const auto take = [&] { pool->CreateResInstance("Lamp", [&](auto go, auto) { keep(go); }, {}); };
    take();
    take();
    Settle();
    EXPECT_EQ(errors.Count("not find DestroyCallBack in Lamp"), 2);
    EXPECT_EQ(HoldersOf("Lamp"), 1);

    for (const Handle<GameObject> go : made) {
        go->GetComponent<DestroyCallBack>()->BeginNow();
    }
    RunFor(1.1);
    DestroyImmediate(made.at(1));
    take();
    EXPECT_EQ(made.at(2), made[0]);
    EXPECT_FALSE(made[0]->ActiveSelf());

    pool->Recycle("Lamp", made[0]);
    pool->ClearData();
    EXPECT_FALSE(made[0]);
    EXPECT_EQ(HoldersOf("Lamp"), 0);
}

}  // namespace
