/*
 * Plays the relic digging game on a small box of 27 pieces and checks each stage of it, from
 * fitting the relic to moving it onto its stand. A test first calls DoInit, then picks a break
 * position with TryBreakCollection, and only then launches pieces with ShowColliderAnimation or
 * sends the spade there. The static CollectionBreakUtil calls reach the breaker through its shared
 * instance, and the connection detector decides which further pieces have lost their support.
 * Frames are stepped by hand at a fixed length, so delays and lifetimes can be counted in frames.
 * The last two tests check plain helper functions without a stage.
 */
#include <gtest/gtest.h>

#include "engine/device/Input.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/drawing/Primitives.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PipelineStage.h"
#include "tests/support/LogCapture.h"
#include "world/features/collection/CollectionBoxBreaker.h"
#include "world/features/collection/CollectionBreakDebuger.h"
#include "world/features/collection/CollectionBreakUtil.h"
#include "world/features/collection/CollectionData.h"
#include "world/features/collection/CollectionEditorTouchDestroy.h"

namespace {

using namespace engine;
using namespace BraskClient::Collection;

constexpr int kPieceLayer = 12;
constexpr int kSide = 3;  ///< The box is 3 by 3 by 3 unit pieces, centred on (0, 1.5, 0).

// Each frame lasts 0.02 s, so 50 frames make one second; the frame counts in the tests are worked
// out from this.
void Step(int frames = 1) {
    for (int frame = 0; frame < frames; ++frame) {
        FrameLoop::RunFrame(0.02);
    }
}

/// A stage with a box of 27 pieces whose bottom layer rests on the floor, a relic template, a spade, a stand and a
/// camera that looks at the box from -z.
class Breaker : public test::FreshSceneTest {
protected:
    Breaker() {
        m_stage.LookAt({0, 1.5f, -10}, {0, 1.5f, 0});
        const Handle<GameObject> stage = GameObject::Create("Stage");
        // The stage is off while it is put together, so the breaker and the detector wake only
        // once their fields are filled in.
        stage->SetActive(false);
        m_breaker = stage->AddComponent<CollectionBoxBreaker>();
        m_detector = stage->AddComponent<CollectionConnectionDetect>();

        const Handle<GameObject> box = GameObject::Create("BrokenBox");
        // The box carries its own inactive flag, so switching the stage on at the end of the
        // constructor does not show it.
        box->SetActive(false);
        box->GetTransform()->SetParent(stage->GetTransform());
        for (int y = 0; y < kSide; ++y) {
            for (int z = 0; z < kSide; ++z) {
                for (int x = 0; x < kSide; ++x) {
                    // Centres run from -1 to 1 in x and z and from 0.5 to 2.5 in y, so unit cubes
                    // touch face to face. The loop order y, z, x sets the ids and has to match the
                    // id formula in Graph(). Piece 10 is at (0, 1.5, -1) and piece 19 at (0, 2.5,
                    // -1).
                    AddPiece(*box, {x - 1.0f, y + 0.5f, z - 1.0f});
                }
            }
        }
        m_breaker->brokenBox = box->GetTransform();
        const Handle<GameObject> whole = CreatePrimitive(PrimitiveType::Cube);
        // The unbroken cube fills the same space as the 27 pieces: 3 units a side around (0, 1.5,
        // 0).
        whole->GetTransform()->SetLocalPose({0, 1.5f, 0}, {}, {3, 3, 3});
        whole->SetActive(false);
        m_breaker->rawModel = whole;

        m_relic = GameObject::CreateDetached("Vase");
        m_relic->AddComponent<MeshFilter>()->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Sphere));
        m_relic->AddComponent<MeshRenderer>()->SetSharedMaterial(&test::Stage::Solid(Color(1, 1, 1)));
        m_breaker->modelInfos = CreateObject<CollectionModelInfos>();
        // The entry is found by the relic's name, so it has to equal the name of the template
        // object above.
        m_breaker->modelInfos->infos = {{.name = "Vase",
                                         .radius = 2,
                                         .ySize = 1,
                                         .ySizeOffset = 0.25f,
                                         .moveOffset = {0, 1, 0},
                                         .moveScale = 0.5f}};

        m_breaker->collectionParentPoint = GameObject::Create("Anchor")->GetTransform();
        m_breaker->tranSpade = GameObject::Create("Spade")->GetTransform();
        m_breaker->tranSpade->SetPosition({3, 6, 0});
        m_breaker->targetEraseTran = GameObject::Create("Stand")->GetTransform();
        m_breaker->targetEraseTran->SetPosition({10, 0, 0});
        m_breaker->targetEraseTran->SetEulerAngles({0, 90, 0});
        // A mask has one bit for each layer, so layer 12 is written as 1 << 12. The pieces are put
        // on that layer in AddPiece.
        m_breaker->layerMask = 1 << kPieceLayer;
        // Smaller than the 0.5 from a piece's centre to its faces, so a break placed at a centre
        // does not reach the neighbours.
        m_breaker->detectedRadial = 0.2f;
        m_breaker->boxRotateSpeed = 90;
        m_breaker->connectionDetecter = m_detector;
        m_detector->brokenBox = box;
        m_detector->debrisInfo = Graph();
        m_detector->isCheckConnection = true;
        // Comes last, after every reference is set; the single frame after it lets the components
        // start before a test touches them.
        stage->SetActive(true);
        Step();
    }

    void AddPiece(GameObject& box, const Vector3& at) {
        // The id is the number of pieces made so far, so it is also the index in m_pieces and in
        // the detector's debris list. Pushing to either list in another order would break the
        // lookups by number.
        const int id = static_cast<int>(m_pieces.size());
        const Handle<GameObject> piece = GameObject::Create("mesh_item_cangpincho_" + std::to_string(id));
        piece->GetTransform()->SetParent(box.GetTransform());
        piece->GetTransform()->SetPosition(at);
        piece->SetLayer(kPieceLayer);
        piece->AddComponent<MeshFilter>()->SetSharedMesh(&Mesh::Primitive(PrimitiveType::Cube));
        piece->AddComponent<MeshRenderer>()->SetSharedMaterial(&test::Stage::Solid(Color(0.5f, 0.4f, 0.3f)));
        piece->AddComponent<BoxCollider>();
        piece->AddComponent<CollectionDebrisRuntimeInfo>()->id = id;
        m_detector->debris.push_back(piece->GetComponent<CollectionDebrisRuntimeInfo>());
        m_pieces.push_back(piece);
    }

    /// Face neighbours; the bottom layer rests on the floor.
    static CollectionDebrisInfo Graph() {
        CollectionDebrisInfo graph;
        // Ids grow by 1 along x, by 3 along z and by 9 along y, so (1, 2, 0) is (2 * 3 + 0) * 3 +
        // 1 = 19.
        auto id = [](int x, int y, int z) { return (y * kSide + z) * kSide + x; };
        for (int y = 0; y < kSide; ++y) {
            for (int z = 0; z < kSide; ++z) {
                for (int x = 0; x < kSide; ++x) {
                    CollectionDebrisInfo::Info info{.id = id(x, y, z), .isConnect2Floor = y == 0};
                    // At least one triple has to be spelled as std::array, since a bare braced
                    // triple gives the loop no element type to deduce.
                    for (const auto& [dx, dy, dz] : {std::array{0, -1, 0},
                                                     {0, 0, -1},
                                                     {-1, 0, 0},
                                                     {1, 0, 0},
                                                     std::array{0, 0, 1},
                                                     std::array{0, 1, 0}}) {
                        const int nx = x + dx, ny = y + dy, nz = z + dz;
                        // Steps that leave the box are dropped, so a corner piece has three
                        // neighbours and the one in the middle has six. Piece 10 at (1, 1, 0)
                        // loses its step to z = -1 and ends with 1, 9, 11, 13 and 19.
                        if (nx >= 0 && nx < kSide && ny >= 0 && ny < kSide && nz >= 0 && nz < kSide) {
                            info.connectNodeIds.push_back(id(nx, ny, nz));
                        }
                    }
                    std::sort(info.connectNodeIds.begin(), info.connectNodeIds.end());
                    graph.infos.push_back(info);
                    if (y == 0) {
                        // Only ids 0 to 8 get here; they are the anchors from which the other
                        // pieces are held up.
                        graph.floorDebris.push_back(info.id);
                    }
                }
            }
        }
        return graph;
    }

    // The projection uses the place as given. It meets the intended piece only while the box has
    // not turned, so tests that step frames stop the rotation first.
    Vector3 ScreenOf(const Vector3& place) const { return m_stage.GetCamera().WorldToScreenPoint(place); }

    test::PipelineStage m_stage{64, 64};
    Handle<CollectionBoxBreaker> m_breaker;
    Handle<CollectionConnectionDetect> m_detector;
    Handle<GameObject> m_relic;
    // Indexed by piece id. A handle turns false once its object is destroyed, which is how the
    // tests see that a piece is gone.
    std::vector<Handle<GameObject>> m_pieces;
};

TEST_F(Breaker, TheRelicIsFittedIntoTheBoxWithItsOwnMaterials) {
    {
        const test::LogCapture log;
        // An empty prefab is reported in the log and leaves the model unset; it does not throw.
        m_breaker->DoInit({}, 1, {});
        EXPECT_TRUE(log.Contains("Null Collection Prefab "));
        EXPECT_FALSE(m_breaker->model);
    }
    m_breaker->DoInit(m_relic, 0, {});
    // Kept as a separate handle, so that the end of this clone can still be seen after a second
    // DoInit has replaced m_breaker->model.
    const Handle<GameObject> model = m_breaker->model;
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_EQ(model->Name(), "Vase(Clone)");
    EXPECT_EQ(m_breaker->m_curModelInfo.name, "Vase");
    // 4 × 0.8 ÷ 2 × 1, and it stands 0.25 − 1.6 × 1 × 0.5 above the anchor.
    EXPECT_NEAR(model->GetTransform()->LocalScale().x, 1.6f, 1e-6f);
    EXPECT_NEAR(model->GetTransform()->LocalPosition().y, -0.55f, 1e-6f);
    EXPECT_EQ(m_breaker->m_center, Vector3(0, 1.5f, 0));
    EXPECT_EQ(m_breaker->collectionParentPoint->Position(), Vector3(0, 1.5f, 0));
    EXPECT_EQ(CollectionData::camera, Camera::Main()) << "without a camera the main one serves";
    // One renderer with one material gives one copy. The relic wears the copy, so changes made
    // while cleaning do not reach the template's shared material.
    ASSERT_EQ(CollectionData::allMats.size(), 1u);
    EXPECT_NE(model->GetComponent<MeshRenderer>()->SharedMaterial(),
              m_relic->GetComponent<MeshRenderer>()->SharedMaterial());
    EXPECT_TRUE(m_breaker->isNeedRotate);
    EXPECT_FALSE(m_breaker->isEraseMode);

    // The turntable carries box and relic.
    Step(10);
    // Ten frames of 0.02 s at 90 degrees a second give 18 degrees.
    EXPECT_NEAR(m_breaker->GetBrokenBox()->LocalEulerAngles().y, 18, 0.01f);
    EXPECT_NEAR(model->GetTransform()->LocalEulerAngles().y, 18, 0.01f);

    // DoInit clears the running game itself, so no Clear is needed between two relics; the old
    // clone is gone after the next frame.
    m_breaker->DoInit(m_relic, 0, {});
    Step();
    EXPECT_FALSE(model) << "a new relic ends the game before";
}

TEST_F(Breaker, ATouchFindsThePieceAndABreakKnocksItOffWithTheUnsupportedOnes) {
    m_breaker->DoInit(m_relic, 0, {});
    // With the turntable stopped, the pieces stay where ScreenOf expects them through the frames
    // stepped below.
    m_breaker->isNeedRotate = false;
    m_breaker->liveTime = 1;
    // The ray through pixel (1, 1) passes beside the box, which leaves the break position at the
    // invalid value.
    CollectionBreakUtil::TryBreakCollection({}, {1, 1, 0}, 0);
    EXPECT_FALSE(CollectionBreakUtil::IsValidPos(CollectionBreakUtil::GetBreakWorldPos()))
        << "the corner of the screen";

    // The front piece of the top middle column: below it the middle layer still holds, so it falls alone.
    const Vector3 topFront = {0, 2.5f, -1};
    // The touch is aimed at the front face, off centre by 0.3 and 0.2. The stored position is
    // still the piece's centre, so the break does not depend on where on the piece the finger
    // lands.
    EXPECT_FALSE(CollectionBreakUtil::TryBreakCollection({}, ScreenOf(topFront + Vector3(0.3f, 0.2f, -0.5f)), 0.5f));
    EXPECT_EQ(CollectionBreakUtil::GetBreakWorldPos(), topFront) << "the centre of the piece that the ray hit";
    CollectionBreakUtil::ShowColliderAnimation(0);
    // The detector adds nothing to the piece that was hit: pieces 18 and 20 beside it and the one
    // behind it still stand on columns that reach the floor.
    ASSERT_EQ(m_breaker->FlyingPieces().size(), 1u);
    EXPECT_EQ(m_breaker->FlyingPieces()[0].trans, m_pieces[19]->GetTransform());
    Step();
    // A flying piece loses its collider, so it can no longer catch the ray meant for the piece
    // behind or below it.
    EXPECT_FALSE(m_pieces[19]->GetComponent<BoxCollider>());
    EXPECT_EQ(m_pieces[19]->GetTransform()->Parent(), m_breaker->GetTransform()) << "it leaves the turntable";
    EXPECT_LT(m_pieces[19]->GetTransform()->Position().y, topFront.y) << "it falls";

    // The front middle piece: the top front piece is gone, and the bottom one still holds the rest.
    const Vector3 midFront = {0, 1.5f, -1};
    CollectionBreakUtil::TryBreakCollection({}, ScreenOf(midFront), 0);
    CollectionBreakUtil::ShowColliderAnimation(0.5f);
    // A piece is listed as flying from the launch call on, even while its delay of 0.5 s is still
    // running.
    EXPECT_EQ(m_breaker->FlyingPieces().size(), 2u);
    const Vector3 held = m_pieces[10]->GetTransform()->Position();
    // Ten frames are 0.2 s, well inside the delay.
    Step(10);
    EXPECT_EQ(m_pieces[10]->GetTransform()->Position(), held) << "it waits for its delay";

    // Time runs out for the first one only; the second was knocked off later and lives 0.5 s more.
    Step(45);
    // Piece 19 has had 1 + 10 + 45 = 56 frames, or 1.12 s, against a life of 1 s. Piece 10 has had
    // 55 frames, or 1.1 s, but its delay and life add up to 1.5 s.
    EXPECT_FALSE(m_pieces[19]);
    EXPECT_TRUE(m_pieces[10]);
    Step(30);
    // By now piece 10 has had 85 frames, or 1.7 s, which is past its 1.5 s.
    EXPECT_FALSE(m_pieces[10]);
    EXPECT_TRUE(m_breaker->FlyingPieces().empty());
}

TEST_F(Breaker, CuttingEveryFloorPieceDropsTheWholeBoxAndABreakAllWidensTheBreak) {
    m_breaker->DoInit(m_relic, 0, {});
    m_breaker->liveTime = 10;
    // A last argument of 1 asks for everything to break: the call returns true, widens the radius
    // to 10 and stops the turntable. Smaller values, such as the 0.5 used above, return false and
    // leave the radius alone.
    EXPECT_TRUE(CollectionBreakUtil::TryBreakCollection({}, ScreenOf({0, 0.5f, -1}), 1));
    EXPECT_EQ(m_breaker->detectedRadial, 10);
    EXPECT_FALSE(m_breaker->isNeedRotate);
    CollectionBreakUtil::ShowColliderAnimation(0);
    // The piece farthest from the touched one is 3 units away, so a radius of 10 takes in all 27.
    EXPECT_EQ(m_breaker->FlyingPieces().size(), 27u);
    m_detector->CheckConnection();
    EXPECT_TRUE(m_detector->CurFloatingDebris().empty()) << "every launched piece is marked";

    // The radius stays for later games.
    m_breaker->DoInit(m_relic, 0, {});
    EXPECT_EQ(m_breaker->detectedRadial, 10);
    // DoInit also empties the list of flying pieces, although their life of 10 s has not run out.
    EXPECT_TRUE(m_breaker->FlyingPieces().empty());
}

TEST_F(Breaker, UnderEnginePhysicsKnockedOffPiecesKeepTheirCollidersAndFall) {
    m_breaker->DoInit(m_relic, 0, {});
    // Switches the launch from the breaker's own flying list to rigidbodies; that is why
    // FlyingPieces stays empty and the collider is kept.
    m_breaker->useEngineCollisionSystem = true;
    m_breaker->isNeedRotate = false;
    CollectionBreakUtil::TryBreakCollection({}, ScreenOf({0, 2.5f, -1}), 0);
    CollectionBreakUtil::ShowColliderAnimation(0);
    EXPECT_TRUE(m_breaker->FlyingPieces().empty());
    ASSERT_TRUE(m_pieces[19]->GetComponent<Rigidbody>());
    EXPECT_TRUE(m_pieces[19]->GetComponent<Rigidbody>()->UsesGravity());
    // Piece 19 sits right on piece 10 and would rest there as a solid body. As a trigger it passes
    // through, so the fall can be measured.
    m_pieces[19]->GetComponent<BoxCollider>()->SetTrigger(true);
    Step(30);
    EXPECT_TRUE(m_pieces[19]->GetComponent<BoxCollider>());
    EXPECT_LT(m_pieces[19]->GetTransform()->Position().y, 2);
}

TEST_F(Breaker, TheSpadeDipsToTheBreakAndTheRelicMovesToTheStand) {
    m_breaker->DoInit(m_relic, 0, {});
    // The speed is set to zero, not the isNeedRotate flag, because the flag itself is checked
    // further down.
    m_breaker->boxRotateSpeed = 0;
    m_breaker->spadeMoveSpeed = 10;
    CollectionBreakUtil::TryBreakCollection({}, ScreenOf({0, 2.5f, -1}), 0);
    // From (3, 6, 0): 4.7 units to the piece, and the 3.5 down from the spade's height, at 10 a second.
    const float time = CollectionBreakUtil::ShowSpadeAnimation(true);
    // The way to the piece is the root of 9 + 12.25 + 1, about 4.72, and with the 3.5 it makes
    // 8.22 units, so about 0.82 s at speed 10.
    EXPECT_NEAR(time, (std::sqrt(9 + 3.5f * 3.5f + 1) + 3.5f) / 10, 1e-5f);
    // 41 frames cover the returned time, and 15 more leave room for the spade to rise again to its
    // starting height of 6 over the break.
    Step(static_cast<int>(time / 0.02f) + 15);
    EXPECT_EQ(m_breaker->tranSpade->Position(), Vector3(0, 6, -1)) << "back above the break";

    // The stand move: half a second of waiting whatever Lua asks, then a second of travel.
    const float relicScale = m_breaker->model->GetTransform()->LocalScale().x;
    m_breaker->isNeedRotate = false;
    CollectionBreakUtil::ShowScaleAnimation(3);
    EXPECT_EQ(m_breaker->scaleDealy, 0.5f);
    // 30 frames are 0.6 s: the wait of 0.5 s is over and the relic has been travelling for about
    // 0.1 s.
    Step(30);
    // The spade stops the move where it is; the turntable is not switched back on.
    CollectionBreakUtil::ShowSpadeAnimation(true);
    // 1.6 s would have been enough for the whole move of 1.5 s, so a relic that has not arrived
    // was really stopped.
    Step(80);
    // The reference stays good to the end of the test because no further DoInit replaces the
    // model.
    const Transform& relic = *m_breaker->model->GetTransform();
    EXPECT_NE(relic.Position(), Vector3(10, 1, 0));
    EXPECT_FALSE(m_breaker->isNeedRotate);

    CollectionBreakUtil::ShowScaleAnimation(0);
    Step(80);
    // The stand at (10, 0, 0) plus the moveOffset of (0, 1, 0) from the relic's model info.
    EXPECT_EQ(relic.Position(), Vector3(10, 1, 0));
    EXPECT_NEAR(relic.LocalScale().x, relicScale * 2 * 0.5f, 1e-5f);
    EXPECT_NEAR(relic.EulerAngles().y, 90, 0.01f);
    // Only a move that runs to its end switches the turntable on again; the stopped one above left
    // it off.
    EXPECT_TRUE(m_breaker->isNeedRotate);

    // Passing false puts the spade away and takes no time. The direct call after it shows that the
    // breaker remembers this.
    EXPECT_EQ(CollectionBreakUtil::ShowSpadeAnimation(false), 0);
    EXPECT_EQ(m_breaker->ShowSpadeAnimation({0, 0, 0}), 0) << "the spade stays off";
}

TEST_F(Breaker, MovesWithoutADurationOrASpeedArriveAtOnce) {
    m_breaker->DoInit(m_relic, 0, {});
    m_breaker->boxRotateSpeed = 0;
    // Speed and duration are divisors in the timed moves, so zero needs its own path: the returned
    // time is 0 and the end position is reached within the next frames.
    m_breaker->spadeMoveSpeed = 0;
    m_breaker->scaleDuration = 0;
    m_breaker->scaleDealy = 0;
    CollectionBreakUtil::TryBreakCollection({}, ScreenOf({0, 2.5f, -1}), 0);
    EXPECT_EQ(CollectionBreakUtil::ShowSpadeAnimation(true), 0);
    Step(3);
    EXPECT_EQ(m_breaker->tranSpade->Position(), Vector3(0, 6, -1));

    // Called on the breaker directly, because the static call would put the wait back to half a
    // second.
    m_breaker->ShowScaleAnimation();
    Step(3);
    EXPECT_EQ(m_breaker->model->GetTransform()->Position(), Vector3(10, 1, 0));
    EXPECT_TRUE(m_breaker->isNeedRotate);

    m_breaker->modelInfos->infos[0].radius = 0;
    // Model infos are looked up through a cached map by name. Without the reset, DoInit could go
    // on using what was cached before the radius was changed.
    CollectionModelInfos::m_name2Infos.reset();
    const test::LogCapture capture;
    m_breaker->DoInit(m_relic, 0, {});
    EXPECT_TRUE(capture.Contains("has no radius"));
    // A radius of 0 cannot be divided by, so the relic keeps a scale of one and the problem is
    // logged.
    EXPECT_EQ(m_breaker->model->GetTransform()->LocalScale(), Vector3::One());
}

TEST_F(Breaker, CleaningGoesToTheBrushAndWithoutOneIsDone) {
    m_breaker->DoInit(m_relic, 0, {});
    CollectionBreakUtil::ToggleEraseMode(true);
    EXPECT_TRUE(m_breaker->isEraseMode);
    // The fixture sets up no brush. Erasing then reports full progress, 1, so a caller that waits
    // for the relic to be clean is not held up.
    EXPECT_EQ(CollectionBreakUtil::TryEraseDirty({}, {5, 5, 0}, 0), 1);
    // A second handle to the copied material; allMats is emptied by Clear and could not show
    // whether the copy itself was destroyed.
    const Handle<Material> copy = CollectionData::allMats.at(0);
    CollectionBreakUtil::Clear();
    Step();
    EXPECT_FALSE(m_breaker->model);
    EXPECT_TRUE(CollectionData::allMats.empty());
    EXPECT_FALSE(copy) << "the relic's material copies go with it";
}

TEST_F(Breaker, OnlyTheLiveStageAnswersAndALaterOneKeepsItsPlace) {
    EXPECT_EQ(CollectionBoxBreaker::instance, m_breaker);
    const Handle<GameObject> second = GameObject::Create("Second");
    const Handle<CollectionBoxBreaker> later = second->AddComponent<CollectionBoxBreaker>();
    // The newest breaker takes over the shared instance as soon as it is added.
    EXPECT_EQ(CollectionBoxBreaker::instance, later);
    Destroy(m_breaker->GetGameObject());
    Step();
    // A breaker may reset the instance on its way out only if it is the one registered; otherwise
    // ending the old stage would cut off the new one.
    EXPECT_EQ(CollectionBoxBreaker::instance, later) << "an older stage's end leaves the live one";
    Destroy(second.Get());
    Step();
    EXPECT_FALSE(CollectionBoxBreaker::instance);

    // With no breaker alive the static calls still answer: breaking and erasing count as finished,
    // positions are the invalid value, times are 0 and the name is empty.
    EXPECT_TRUE(CollectionBreakUtil::TryBreakCollection({}, {}, 0));
    EXPECT_EQ(CollectionBreakUtil::TryEraseDirty({}, {}, 0), 1);
    EXPECT_EQ(CollectionBreakUtil::GetBreakWorldPos(), CollectionData::INVALID_TOUCH_POS);
    EXPECT_EQ(CollectionBreakUtil::GetEraseWorldPos(), CollectionData::INVALID_TOUCH_POS);
    EXPECT_EQ(CollectionBreakUtil::ShowSpadeAnimation(true), 0);
    EXPECT_FALSE(CollectionBreakUtil::GetCameraPoint());
    EXPECT_EQ(CollectionBreakUtil::GetDebugCollectionName(), "");
    EXPECT_FALSE(CollectionBreakUtil::IsDebugMode());
}

TEST_F(Breaker, TheTestComponentsSetARelicUpAndKnockPiecesOffUnderThePointer) {
    const Handle<GameObject> tools = GameObject::Create("Tools");
    tools->SetActive(false);
    const Handle<CollectionBreakDebuger> debuger = tools->AddComponent<CollectionBreakDebuger>();
    debuger->collection = m_relic;
    debuger->camera = &m_stage.GetCamera();
    // Activated after the relic and camera are assigned, since the component reads them when it
    // starts in the next frame.
    tools->SetActive(true);
    Step();
    ASSERT_TRUE(m_breaker->model) << "the test component sets its relic up when it starts";
    m_breaker->isNeedRotate = false;

    // Held over a piece, the button only moves the break position.
    const Vector3 topFront = {0, 2.5f, -1};
    const Vector3 pointer = ScreenOf(topFront);
    // Input is posted before the step, so the frame that follows sees the pointer in place and the
    // button down.
    Input::Post(MouseMoveEvent{{pointer.x, pointer.y}});
    Input::Post(KeyEvent{KeyCode::Mouse0, true});
    Step();
    // Compared with where the piece is now, not with topFront: the set-up frame may already have
    // turned the box by up to 90 * 0.02 = 1.8 degrees.
    EXPECT_LT(Vector3::Distance(m_breaker->GetBreakWorldPos(), m_pieces[19]->GetTransform()->Position()), 1e-4f);
    EXPECT_TRUE(m_pieces[19]->GetComponent<BoxCollider>());
    Input::Post(KeyEvent{KeyCode::Mouse0, false});

    // The touch test knocks off what is under the pointer at once, while the support search is on.
    const Handle<CollectionEditorTouchDestroy> touch = tools->AddComponent<CollectionEditorTouchDestroy>();
    touch->layerMask = 1 << kPieceLayer;
    // With the search off the touch component leaves the piece alone, which the first of the two
    // steps shows; the second removes it once the search is back on.
    m_detector->isCheckConnection = false;
    Step();
    EXPECT_TRUE(m_pieces[19]);
    m_detector->isCheckConnection = true;
    Step();
    EXPECT_FALSE(m_pieces[19]);
    EXPECT_TRUE(m_pieces[10]);
    m_detector->CheckConnection();
    EXPECT_TRUE(m_detector->CurFloatingDebris().empty()) << "the piece was marked, and the rest stands";
}

TEST(RelicFacade, APositionIsValidOnlyFartherThanOneFromTheNoPositionValue) {
    const test::FreshScene fresh;
    // The distance has to be more than 1: -999 is exactly 1 away and still invalid, while -998.9
    // is 1.1 away and valid.
    const std::vector<std::pair<Vector3, bool>> cases = {{{-1000, -1000, -1000}, false},
                                                         {{-999.5f, -1000, -1000}, false},
                                                         {{-999, -1000, -1000}, false},
                                                         {{-998.9f, -1000, -1000}, true},
                                                         {{0, 0, 0}, true}};
    for (const auto& [pos, valid] : cases) {
        EXPECT_EQ(CollectionBreakUtil::IsValidPos(pos), valid) << pos.x;
    }
}

TEST(RelicFacade, TheStandTurnIsReachedByTheHalfTurnRule) {
    const test::FreshScene fresh;
    struct Case {
        float src, dst;
        bool increasing;
        float expected;
    };
    // The target is shifted by half turns, not full ones, until it lies less than 180 degrees from
    // the source in the asked direction. Going up from 90 to 0 gives 0 + 180 = 180; from 350 to 10
    // it gives 10 + 360 = 370. Going down from 10 to 350 gives 350 - 360 = -10. Equal angles need
    // no turn.
    const std::vector<Case> cases = {
        {0, 90, true, 90},    {90, 0, true, 180},    {0, 200, true, 20},    {10, 400, true, 40},
        {0, -90, false, -90}, {90, 0, false, 0},     {0, 90, false, -90},   {0, -200, false, -20},
        {350, 10, true, 370}, {10, 350, false, -10}, {-400, 0, true, -360}, {0, 0, true, 0},
    };
    for (const Case& row : cases) {
        EXPECT_FLOAT_EQ(CollectionBoxBreaker::EnsureRotateDir(row.src, row.dst, row.increasing), row.expected)
            << row.src << " to " << row.dst << (row.increasing ? " up" : " down");
    }
}

}  // namespace
