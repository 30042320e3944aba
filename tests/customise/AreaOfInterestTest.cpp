/*
 * Checks which players near a point get loaded, and how a limited set of baked face textures is
 * passed among them. AOI_Handler ranks its players by squared distance during Update and fills one
 * queue of loads and one of unloads. AOI_KneadFaceBaker is driven through the same Update, and
 * SetBakeData then gives a requested player a texture. A grade has to be chosen before ranking,
 * and a player has to enter before his models are handed over. Ranked exposes the queues, while
 * the FaceBaker fixture builds the small models that are baked.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "customise/FaceModelDataHigh.h"
#include "customise/FaceModelDataLow.h"
#include "customise/aoi/AOIManager.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"

namespace {

using namespace engine;
using namespace BraskClient;
using KneadFace::AOI_KneadFaceBaker;

/// A handler whose ranking can be watched.
class Ranked : public AOI_Handler {
public:
    // The table gets a single row, and choosing grade 1 puts its distance and count into force.
    Ranked(float distance, int maxCount) {
        gradeInfos = {{distance, maxCount}};
        OnGradeChanged(1);
    }
    // Puts the record straight into the map, so a test can start with a player who is already
    // loaded. A repeated id would leave the stored record as it was, although the new one is
    // returned.
    ActorPtr Add(int64_t id, float x, EStatus status = EStatus::None) {
        const auto actor = std::make_shared<ActorInfo>();
        actor->id = id;
        actor->tran = GameObject::Create("Player")->GetTransform();
        actor->tran->SetPosition({x, 0, 0});
        actor->status = status;
        m_id2Actor.emplace(id, actor);
        return actor;
    }
    std::vector<int64_t> Loads() const { return Ids(PendingLoads()); }
    std::vector<int64_t> Unloads() const { return Ids(PendingUnloads()); }
    // Keeps the order of the queue, because the tests check the order and not just the membership.
    static std::vector<int64_t> Ids(const std::deque<ActorPtr>& queue) {
        std::vector<int64_t> ids;
        for (const ActorPtr& actor : queue) {
            ids.push_back(actor->id);
        }
        return ids;
    }
    int ticks = 0;
    void OnUpdate(float) override { ++ticks; }
};

using testing::ElementsAre;
using testing::IsEmpty;

TEST(AreaOfInterest, TheNearestWithinTheLoadDistanceAreQueuedInOrder) {
    const test::FreshScene fresh;
    Ranked handler(4, 2);
    // Squared distances 25, 4 and 9; the third would fit by distance, but the count is 2.
    handler.Add(1, 5);
    handler.Add(2, 2);
    handler.Add(3, 3);
    handler.Update(0.1f, {});
    EXPECT_THAT(handler.Loads(), ElementsAre(2, 3));

    Ranked edge(2, 5);
    // The limit is exclusive: 2 is not below 2, so this player is left out while the one at 1.5
    // gets in.
    edge.Add(1, 2);  // exactly at the load distance
    edge.Add(2, 1.5f);
    edge.Add(3, 9, AOI_Handler::EStatus::Done);
    edge.Update(0.1f, {});
    EXPECT_THAT(edge.Loads(), ElementsAre(2));
    EXPECT_THAT(edge.Unloads(), ElementsAre(3)) << "a loaded player beyond the outer distance is offered back";

    // A count of 0 loads nobody, however near he is.
    Ranked none(10, 0);
    none.Add(1, 1);
    none.Update(0.6f, {});
    EXPECT_THAT(none.Loads(), IsEmpty());
}

TEST(AreaOfInterest, LoadedPlayersAreOfferedBackFarthestFirst) {
    const test::FreshScene fresh;
    Ranked handler(10, 2);
    handler.Add(1, 1, AOI_Handler::EStatus::Done);
    handler.Add(2, 2, AOI_Handler::EStatus::Done);
    handler.Add(3, 3, AOI_Handler::EStatus::Done);
    handler.Add(4, 12, AOI_Handler::EStatus::Done);
    // The two nearest are now 5 and 1. Player 5 is new and is queued to load, and 1 stays. The
    // loaded players 2 and 3 no longer fit the count and 4 is beyond the distance, so these three
    // are offered back, farthest first.
    handler.Add(5, 0.5f);
    handler.Update(0.6f, {});
    EXPECT_THAT(handler.Loads(), ElementsAre(5));
    EXPECT_THAT(handler.Unloads(), ElementsAre(4, 3, 2));
}

TEST(AreaOfInterest, RankingWaitsForTheIntervalAndCarriesTheRestOver) {
    const test::FreshScene fresh;
    Ranked handler(10, 5);
    const AOI_Handler::ActorPtr actor = handler.Add(1, 1);
    handler.Update(0.6f, {});  // the timer starts at the interval, so the first tick ranks
    EXPECT_THAT(handler.Loads(), ElementsAre(1));
    // The stored distance changes only when a ranking runs, so moving the player between ticks
    // shows whether one did. It is squared: x = 2 gives 4 and x = 3 gives 9.
    actor->tran->SetPosition({2, 0, 0});
    handler.Update(1.3f, {});  // longer than two intervals: one ranking, 0.9 carried
    EXPECT_FLOAT_EQ(actor->dist, 4);
    actor->tran->SetPosition({3, 0, 0});
    handler.Update(0.05f, {});
    EXPECT_FLOAT_EQ(actor->dist, 9) << "the carried time ranks at the next tick";
    handler.Update(0.05f, {});
    EXPECT_FLOAT_EQ(actor->dist, 9);
    EXPECT_EQ(handler.ticks, 4) << "the hook runs every tick";
}

TEST(AreaOfInterest, GradesPickTheirDistances) {
    const test::FreshScene fresh;
    Ranked handler(0, 0);
    // Grades count from 1 and are clamped to the table: 0 uses the first row and 5 the last. The
    // limits 1, 2 and 3 let in one, two and three of the players below.
    handler.gradeInfos = {{1, 1}, {2, 2}, {3, 3}};
    handler.Add(1, 0.5f);
    handler.Add(2, 1.5f);
    handler.Add(3, 2.5f);
    const struct {
        int level;
        size_t loads;
    } rows[] = {{0, 1}, {1, 1}, {2, 2}, {3, 3}, {5, 3}};
    for (const auto& row : rows) {
        // The new limits have to be in force before the ranking in the next line uses them.
        handler.OnGradeChanged(row.level);
        handler.Update(0.6f, {});
        EXPECT_EQ(handler.Loads().size(), row.loads) << "grade " << row.level;
    }
}

/// A player's two face models, shaped by one morph bone.
struct Models {
    Handle<CharacterCustomize::FaceModelDataLow> low;
    Handle<CharacterCustomize::FaceModelDataHigh> high;
};

class FaceBaker : public test::FreshSceneTest {
protected:
    FaceBaker() {
        m_stage.Content().Load<Shader>("Shaders/character/FaceTextureBaker.shader");
        // At most two players within 10 units are served, and the texture counts of 2 in the tests
        // rest on this row.
        m_baker.gradeInfos = {{10, 2}};
        m_baker.mainTexSize = 16;
        m_baker.OnGradeChanged(1);
    }

    template <class Data>
    Handle<Data> Model(std::string_view name) {
        const Handle<GameObject> root = GameObject::Create(std::string(name));
        // Stays inactive while it is put together, so the data component first becomes active with
        // its renderer, mesh, bones and material in place.
        root->SetActive(false);
        const Handle<Transform> head = GameObject::Create("Bip001 Head")->GetTransform();
        head->SetParent(root->GetTransform(), false);
        const Handle<SkinnedMeshRenderer> renderer = root->AddComponent<SkinnedMeshRenderer>();
        const Handle<Mesh> mesh = CreateObject<Mesh>();
        // One triangle whose three vertices follow bone 0 with full weight. That bone is the head
        // set below, and the single bind pose belongs to it.
        mesh->SetData(
            {.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
             .uvs = {{{{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}}}},
             .boneWeights = {{{1, 0, 0, 0}, {0, 0, 0, 0}}, {{1, 0, 0, 0}, {0, 0, 0, 0}}, {{1, 0, 0, 0}, {0, 0, 0, 0}}},
             .indices = {0, 1, 2},
             .subMeshes = {{0, 3}},
             .bindPoses = {Matrix4x4::Identity()}});
        renderer->SetSharedMesh(mesh);
        renderer->SetBones({head});
        renderer->SetRootBone(head);
        Material& material = m_stage.NewMaterial("character/SkinFull.shader");
        material.SetTexture("_MainTex", CreateObject<Texture2D>(4, 4));
        renderer->SetSharedMaterials({&material});
        const Handle<Data> data = root->AddComponent<Data>();
        data->skinnedMeshRenderer = renderer;
        root->SetActive(true);
        return data;
    }

    Models ModelsFor() {
        return {Model<CharacterCustomize::FaceModelDataLow>("Low"),
                Model<CharacterCustomize::FaceModelDataHigh>("High")};
    }

    Handle<Transform> Player(float x) {
        const Handle<Transform> player = GameObject::Create("Player")->GetTransform();
        player->SetPosition({x, 0, 0});
        return player;
    }

    /// Each player's texture, by id, and how many distinct textures exist in all.
    std::set<RenderTexture*> Textures(const std::vector<int64_t>& ids) const {
        // A set counts a texture once even if it is found twice. Joining those held by the given
        // players with those in the pool shows whether a step created a new one or merely moved
        // one.
        std::set<RenderTexture*> textures;
        for (const int64_t id : ids) {
            if (const auto info = m_baker.Find(id); info && info->rt) {
                textures.insert(info->rt.Get());
            }
        }
        for (const Handle<RenderTexture>& pooled : m_baker.Pool()) {
            textures.insert(pooled.Get());
        }
        return textures;
    }

    test::PipelineStage m_stage;
    AOI_KneadFaceBaker m_baker;
};

TEST_F(FaceBaker, TexturesGoFromTheFarthestToTheNewNearestAndBackToThePool) {
    // The three stand within the distance of 10, so it is the count of two that leaves the player
    // at 8 out.
    const Handle<Transform> a = Player(1);
    const Handle<Transform> b = Player(2);
    const Handle<Transform> c = Player(8);
    m_baker.OnPlayerEnter(1, a);
    m_baker.OnPlayerEnter(2, b);
    m_baker.OnPlayerEnter(3, c);
    m_baker.Update(0.6f, {});
    // Without a script every request marks the player as started; one a frame.
    EXPECT_EQ(m_baker.Find(1)->status, AOI_Handler::EStatus::Done);
    EXPECT_EQ(m_baker.Find(2)->status, AOI_Handler::EStatus::None);
    // Even a very short step serves the next request in the queue.
    m_baker.Update(0.01f, {});
    EXPECT_EQ(m_baker.Find(2)->status, AOI_Handler::EStatus::Done);

    const Models first = ModelsFor();
    const Models second = ModelsFor();
    m_baker.SetBakeData(1, first.low, first.high);
    m_baker.SetBakeData(2, second.low, second.high);
    ASSERT_TRUE(m_baker.Find(1)->rt);
    ASSERT_TRUE(m_baker.Find(2)->rt);
    EXPECT_FALSE(first.low->faceBakedRT) << "the record owns the texture, not the model";
    EXPECT_EQ(Textures({1, 2, 3}).size(), 2u);
    m_baker.SetBakeData(1, first.low, first.high);
    EXPECT_EQ(Textures({1, 2, 3}).size(), 2u) << "baking a player again adds no texture";

    // The third comes nearest: the farthest baked one gives his texture up.
    c->SetPosition({0.5f, 0, 0});
    m_baker.Update(0.6f, {});
    EXPECT_EQ(m_baker.Find(3)->status, AOI_Handler::EStatus::Done);
    const Models third = ModelsFor();
    // Read before the bake, because that call moves the texture away and clears this player's
    // handle.
    RenderTexture* farthest = m_baker.Find(2)->rt.Get();
    m_baker.SetBakeData(3, third.low, third.high);
    EXPECT_EQ(m_baker.Find(3)->rt.Get(), farthest);
    EXPECT_FALSE(m_baker.Find(2)->rt);
    // Back at None he can be queued again once he is near enough, which a player marked Done is
    // not.
    EXPECT_EQ(m_baker.Find(2)->status, AOI_Handler::EStatus::None);
    EXPECT_EQ(Textures({1, 2, 3}).size(), 2u);

    for (const int64_t id : {1, 2, 3}) {
        m_baker.OnPlayerLeave(id, {});
    }
    EXPECT_EQ(m_baker.Pool().size(), 2u) << "every texture is back in the pool";
    // Player 1 has left, so there is no record to bake for and this call takes no texture. Clean
    // then empties the pool.
    m_baker.SetBakeData(1, first.low, first.high);
    m_baker.Clean();
    EXPECT_TRUE(m_baker.Pool().empty());
}

TEST_F(FaceBaker, MistakesAreLoggedAndChangeNothing) {
    const Handle<Transform> a = Player(1);
    m_baker.OnPlayerEnter(1, a);
    m_baker.OnPlayerEnter(1, Player(5));
    EXPECT_EQ(m_baker.Find(1)->tran, a) << "a second entry keeps the first record";
    const Models models = ModelsFor();
    // Id 7 never entered, and the next two calls each lack one of the two models. No texture may
    // be created for them, so the record and the pool both stay empty.
    m_baker.SetBakeData(7, models.low, models.high);
    m_baker.SetBakeData(1, {}, models.high);
    m_baker.SetBakeData(1, models.low, {});
    EXPECT_FALSE(m_baker.Find(1)->rt);
    EXPECT_TRUE(m_baker.Pool().empty());
    // An unknown id may leave without harm to the record of player 1, which goes with his own
    // call.
    m_baker.OnPlayerLeave(9, {});
    m_baker.OnPlayerLeave(1, {});
    EXPECT_FALSE(m_baker.Find(1));
}

}  // namespace
