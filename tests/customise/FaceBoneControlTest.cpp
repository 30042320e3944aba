/*
 * Checks how key frame text becomes poses on a face rig, from the parser through the weighing
 * formula to control points that move bones. The text builders at the top compose rows of nine
 * records, which ParsOneData turns into groups held in a process-wide store. FaceRig stores such a
 * row before it activates a small head, because activation is when the row is looked up and
 * missing groups are reported. A test then poses a control point and calls ChangeBonePoint, whose
 * effect runs to the bone, its mirror and the pivots of the associated groups. The last test puts
 * an editor stub in place of that lookup.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "customise/BoneControlTool.h"
#include "customise/FaceEditorLink.h"
#include "customise/FaceModelDataHigh.h"
#include "customise/KneadFaceConfigManager.h"
#include "engine/base/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/customise/support/ClientLines.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;

// One key frame as a record's ten numbers.
std::string Numbers(float source, Vector3 position = {}, Vector3 angles = {}, Vector3 scale = Vector3::One()) {
    // The fields are told apart by place alone, so this order must match the parser's: source,
    // position, angles, scale. Numbers(-1) gives -1,0,0,0,0,0,0,1,1,1, a key frame that changes
    // nothing.
    return Format("{0},{1},{2},{3},{4},{5},{6},{7},{8},{9}", source, position.x, position.y, position.z, angles.x,
                  angles.y, angles.z, scale.x, scale.y, scale.z);
}

std::string Record(std::string_view group, const std::string& negative, const std::string& positive,
                   std::string_view prefix = "bcp_") {
    // A record is 21 fields: the prefixed name, then ten numbers for the negative key frame and
    // ten for the positive one. The closing ampersand is part of it, since text after the last
    // ampersand is not stored.
    return std::string(prefix) + std::string(group) + "," + negative + "," + positive + "&";
}

// A group's nine records; channels not given have neutral key frames at -1 and 1.
std::string Group(std::string_view name, const std::vector<std::pair<int, std::pair<std::string, std::string>>>& set) {
    std::string records;
    for (int channel = 0; channel < 9; ++channel) {
        std::string negative = Numbers(-1);
        std::string positive = Numbers(1);
        // An entry replaces both key frames of its channel. The loop does not stop at a match, so
        // of two entries for one channel the later wins.
        for (const auto& [which, pair] : set) {
            if (which == channel) {
                negative = pair.first;
                positive = pair.second;
            }
        }
        records += Record(name, negative, positive);
    }
    return records;
}

// The cheek follows the eye's x, y and turn about x, and its scale about x.
std::string Cheek(std::string_view name, float side) {
    // Channels 0 to 2 are the position's x, y and z, 3 to 5 the angles and 6 to 8 the scale, so 0,
    // 1, 3 and 6 are set here. Only the x offset takes the side: with side -1 the key frame at
    // 0.01 moves the cheek by -0.006. The scale channel's sources are whole scales, 0.8 and 1.2,
    // not differences from 1.
    return Group(name, {{0, {Numbers(-0.01f, {-0.006f * side, 0, 0}), Numbers(0.01f, {0.006f * side, 0, 0})}},
                        {1, {Numbers(-0.01f, {0, -0.008f, 0}), Numbers(0.01f, {0, 0.008f, 0})}},
                        {3, {Numbers(-20, {}, {0, 0, -10}), Numbers(20, {}, {0, 0, 10})}},
                        {6, {Numbers(0.8f, {}, {}, {0.5f, 1, 1}), Numbers(1.2f, {}, {}, {2, 1, 1})}}});
}

// The tolerance of 1e-5 is a hundredth of the smallest offset these tests use, 0.001, so a
// movement that did not happen cannot pass as rounding.
void ExpectNear(const Vector3& actual, const Vector3& expected, std::string_view what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(FaceBoneControlTable, RowsBecomeGroupsOfNineChannelsNamedWithoutTheirPrefix) {
    const test::FreshScene fresh;
    KneadFaceConfigManager& store = KneadFaceConfigManager::instance();
    store.ParsOneData(5, "Eye_L", Cheek("Cheek_L", 1) + Cheek("Cheek_R", -1));

    const auto groups = store.getKeyFrameByBoneNameAndBody(5, "Eye_L");
    const auto names = store.getKeyFrameNameByBoneNameAndBody(5, "Eye_L");
    ASSERT_TRUE(groups && names);
    EXPECT_THAT(*names, testing::ElementsAre("Cheek_L", "Cheek_R"));
    ASSERT_EQ(groups->size(), 2u);
    ASSERT_EQ((*groups)[1].size(), 9u);
    // The indices are group, channel and side, where side 0 is the negative key frame and 1 the
    // positive one. Group 1 is Cheek_R, built with side -1, which gives 0.006 * -1.
    const DataStruct& positive = (*groups)[1][0][1];
    EXPECT_FLOAT_EQ(positive.sourceValue, 0.01f);
    ExpectNear(positive.targetPos, {-0.006f, 0, 0}, "the right cheek's x key frame");
    ExpectNear((*groups)[0][6][0].targetScale, {0.5f, 1, 1}, "the scale key frame");

    // An unknown body or control point gives a null pointer, not an empty list, so callers have to
    // test it before use.
    EXPECT_EQ(store.getKeyFrameByBoneNameAndBody(6, "Eye_L"), nullptr);
    EXPECT_EQ(store.getKeyFrameNameByBoneNameAndBody(5, "Nose"), nullptr);
}

TEST(FaceBoneControlTable, KeepsTheFirstRowAndLosesWhatFollowsTheLastAmpersand) {
    const test::FreshScene fresh;
    KneadFaceConfigManager& store = KneadFaceConfigManager::instance();
    // The first four characters go whatever they are: abcdLip is named Lip, and the bare abcd
    // below ends up with an empty name.
    const std::string one = Record("abcdLip", Numbers(-1), Numbers(1), "");
    // Two records of the same name fold into one group with two channels, so a group's size
    // follows the text and is not fixed at nine. The Lost record lacks its closing ampersand and
    // never reaches the store.
    store.ParsOneData(3, "Nose", one + one + "bcp_Lost," + Numbers(-1) + "," + Numbers(1));
    // Body 3 already has a row for Nose, so this one changes nothing.
    store.ParsOneData(3, "Nose", Cheek("Cheek_L", 1));
    store.ParsOneData(3, "Chin", Record("abcd", Numbers(-1), Numbers(1), ""));

    const auto groups = store.getKeyFrameByBoneNameAndBody(3, "Nose");
    ASSERT_TRUE(groups);
    ASSERT_EQ(groups->size(), 1u) << "two records make one group, and the later row is dropped";
    EXPECT_EQ((*groups)[0].size(), 2u);
    EXPECT_THAT(*store.getKeyFrameNameByBoneNameAndBody(3, "Nose"), testing::ElementsAre("Lip"));
    EXPECT_THAT(*store.getKeyFrameNameByBoneNameAndBody(3, "Chin"), testing::ElementsAre(""));
}

TEST(FaceBoneControlTable, AMalformedRecordDropsItsRowWithAnError) {
    const test::FreshScene fresh;
    KneadFaceConfigManager& store = KneadFaceConfigManager::instance();
    std::vector<std::string> errors;
    {
        // Each bad row costs one error and leaves nothing behind, not even the part read before
        // the fault. No exception reaches the caller.
        const test::ClientLines captured(LogType::Error);
        store.ParsOneData(4, "Short", "bcp_Lip,1,2,3&");
        // Replacing the minus sign turns the first number into x1. The field count is right here,
        // so it is the reading of a number that fails, whereas the row above has 4 fields instead
        // of 21.
        store.ParsOneData(4, "Word", Record("Lip", Numbers(-1), Numbers(1).replace(0, 1, "x")));
        errors = captured.Lines();
    }

    EXPECT_EQ(store.getKeyFrameByBoneNameAndBody(4, "Short"), nullptr);
    EXPECT_EQ(store.getKeyFrameByBoneNameAndBody(4, "Word"), nullptr);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[0], testing::HasSubstr("body 4, control point Short"));
    EXPECT_THAT(errors[1], testing::HasSubstr("control point Word"));
}

TEST(FaceBoneControlTable, RemovePreCountsCharacters) {
    const test::FreshScene fresh;
    EXPECT_EQ(KneadFaceConfigManager::RemovePre("bcp_Cheek", 4), "Cheek");
    // A name shorter than the count is kept whole, while one of exactly four characters, as in the
    // test above, is emptied.
    EXPECT_EQ(KneadFaceConfigManager::RemovePre("abc", 4), "abc");
    // The three Chinese characters and the underscore are 4 characters but 10 bytes in UTF-8.
    // Cutting 4 bytes would split the second character.
    EXPECT_EQ(KneadFaceConfigManager::RemovePre("左脸颊_Cheek", 4), "Cheek");
    EXPECT_FLOAT_EQ(KneadFaceConfigManager::GetFloat(" -0.25"), -0.25f);
    EXPECT_THROW(KneadFaceConfigManager::GetFloat("half"), std::exception);
}

TEST(FaceBoneControlResult, WeighsTheKeyFrameOnTheSourcesSideBySourceOverItsValue) {
    const test::FreshScene fresh;
    // The weight is the source over the key frame's value, held at 1 at most. A source of 0.005
    // weighs 0.005 / 0.01 = 0.5, which gives x 0.5, 5 degrees and a scale of 1 + 0.5 * (3 - 1) =
    // 2. Position and angles grow from 0, the scale from 1.
    const KeyFramePair pair = {{-0.02f, {-2, 0, 0}, {0, -20, 0}, {0.5f, 1, 1}},
                               {0.01f, {1, 0, 0}, {0, 10, 0}, {3, 1, 1}}};
    // Dividing by a stored 0 is avoided by taking 1 above zero and -1 below: a source of -0.25
    // weighs 0.25, and 0.25 * -2 = -0.5.
    const KeyFramePair zeros = {{0, {-2, 0, 0}, {}, {1, 1, 1}}, {0, {1, 0, 0}, {}, {1, 1, 1}}};
    // For a scale the source is the difference from 1 while the stored values are whole scales.
    // 1.2 becomes 0.2, so a source of 0.1 weighs one half and the result is 1.5.
    const KeyFramePair scales = {{0.8f, {}, {}, {0.5f, 1, 1}}, {1.2f, {}, {}, {2, 1, 1}}};
    struct Case {
        const char* what;
        float source;
        // The {} of the last case binds this reference to a temporary. It lives as long as the
        // array because the cases are initialised with braces.
        const KeyFramePair& pair;
        bool isScale;
        float x, angleY, scaleX;
    } cases[] = {
        {"at rest", 0, pair, false, 0, 0, 1},
        {"half way up", 0.005f, pair, false, 0.5f, 5, 2},
        {"at the key frame", 0.01f, pair, false, 1, 10, 3},
        {"beyond it", 0.02f, pair, false, 1, 10, 3},
        {"half way down", -0.01f, pair, false, -1, -10, 0.75f},
        {"beyond the negative one", -0.5f, pair, false, -2, -20, 0.5f},
        {"a stored 0 counts as 1", 0.5f, zeros, false, 0.5f, 0, 1},
        {"and as -1 below", -0.25f, zeros, false, -0.5f, 0, 1},
        {"a scale's values lose 1", 0.1f, scales, true, 0, 0, 1.5f},
        {"below too", -0.1f, scales, true, 0, 0, 0.75f},
        {"no key frames", 3, {}, false, 0, 0, 1},
    };
    for (const Case& each : cases) {
        Vector3 position;
        Vector3 angle;
        Vector3 scale;
        BoneControlTool::CalculateResult(each.source, each.pair, each.isScale, position, angle, scale);
        EXPECT_NEAR(position.x, each.x, 1e-5f) << each.what;
        EXPECT_NEAR(angle.y, each.angleY, 1e-4f) << each.what;
        EXPECT_NEAR(scale.x, each.scaleX, 1e-5f) << each.what;
    }
}

/// A head with an eye bone on each side and two cheek bones, and a rig: a group for each with its pivot and control
/// point. The left eye mirrors onto the right one and moves both cheeks.
class FaceRig : public test::FreshSceneTest {
protected:
    // Everything is built while the model is inactive and SetActive(true) comes last, so the
    // components wake with their targets, pivots and row in place. Activated sooner, they would
    // look for groups that do not exist yet.
    void SetUp() override {
        // A body of each test's own, as the table is the process's.
        static int s_body = 100;
        // The bodies start at 101, clear of the small numbers in the table tests. With a repeated
        // body the store would keep the earlier test's row, whose name list one of the tests below
        // empties.
        body = ++s_body;
        // Missing has no group in the rig and stands between the two cheeks on purpose: Cheek_R
        // must still get its own key frames, so names and groups have to stay matched by index.
        KneadFaceConfigManager::instance().ParsOneData(
            body, "Eye_L", Cheek("Cheek_L", 1) + Cheek("Missing", 1) + Cheek("Cheek_R", -1));
        model = GameObject::Create("Head");
        model->SetActive(false);
        face = model->AddComponent<FaceModelDataHigh>();
        face->body = body;
        const Handle<GameObject> skeleton = GameObject::Create("Skeleton");
        skeleton->GetTransform()->SetParent(model->GetTransform(), false);
        const Handle<GameObject> rig = GameObject::Create("BoneCtl");
        rig->GetTransform()->SetParent(model->GetTransform(), false);
        face->goBoneCtl = rig;
        for (const auto& [name, place] : {std::pair{"Eye_L", Vector3(0.05f, 0.02f, 0.1f)},
                                          {"Eye_R", Vector3(-0.05f, 0.02f, 0.1f)},
                                          {"Cheek_L", Vector3(0.07f, -0.03f, 0.1f)},
                                          {"Cheek_R", Vector3(-0.07f, -0.03f, 0.1f)}}) {
            const Handle<GameObject> bone = GameObject::Create(name);
            bone->GetTransform()->SetParent(skeleton->GetTransform(), false);
            // The rest pose has a place and a turn other than zero, so a result that replaced it
            // instead of adding to it would show.
            bone->GetTransform()->SetLocalPose(place, Quaternion::Euler(0, 30, 0), {1, 1, 1});
            bones[name] = bone->GetTransform();
            const Handle<GameObject> group = GameObject::Create(name);
            group->GetTransform()->SetParent(rig->GetTransform(), false);
            const Handle<GameObject> pivot = GameObject::Create("Pivot");
            pivot->GetTransform()->SetParent(group->GetTransform(), false);
            pivots[name] = pivot->GetTransform();
            const Handle<GameObject> point = GameObject::Create(name);
            // The control point hangs under the pivot, so its pose within the group combines both.
            // An associated eye moves the pivot, and the cheek's own editing moves the point.
            point->GetTransform()->SetParent(pivot->GetTransform(), false);
            tools[name] = point->AddComponent<BoneControlTool>();
            tools[name]->Target = bone->GetTransform();
        }
        tools["Eye_L"]->symmetryBoneCtrl = tools["Eye_R"]->GetTransform();
        // A group whose pivot holds nothing to apply.
        const Handle<GameObject> jaw = GameObject::Create("Jaw");
        jaw->GetTransform()->SetParent(rig->GetTransform(), false);
        pivots["Jaw"] = GameObject::Create("Pivot")->GetTransform();
        pivots["Jaw"]->SetParent(jaw->GetTransform(), false);
        const test::ClientLines captured(LogType::Error);
        model->SetActive(true);
        // The lines are copied out because the capture ends with SetUp.
        errors = captured.Lines();
    }

    Transform& Point(const std::string& name) { return *tools[name]->GetTransform(); }

    // Sets the control point's whole local pose and then applies it with the signal on. Angles and
    // scale that are left out return to neutral, so a second call does not build on the first.
    void Shape(const std::string& name, Vector3 position, Vector3 angles = {}, Vector3 scale = Vector3::One()) {
        Point(name).SetLocalPose(position, Quaternion::Euler(angles), scale);
        tools[name]->ChangeBonePoint(true);
    }

    int body = 0;
    Handle<GameObject> model;
    Handle<FaceModelDataHigh> face;
    std::map<std::string, Handle<Transform>> bones;
    std::map<std::string, Handle<Transform>> pivots;
    std::map<std::string, Handle<BoneControlTool>> tools;
    std::vector<std::string> errors;
};

TEST_F(FaceRig, ListsTheLeftAndMiddleControlPointsAndNamesTheMissingGroup) {
    std::vector<std::string> listed;
    for (const Handle<BoneControlTool>& tool : face->BoneControlTools()) {
        listed.push_back(tool->GetGameObject()->Name());
    }
    // Neither right-hand point is listed, although Eye_R is the mirror of another point and
    // Cheek_R is not.
    EXPECT_THAT(listed, testing::ElementsAre("Eye_L", "Cheek_L"));
    EXPECT_EQ(face->getBcpParentNameToTransform("Cheek_R"), pivots["Cheek_R"]);
    EXPECT_THROW(face->getBcpParentNameToTransform("Nose"), std::exception);
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("Eye_L names the group 'Missing'")));
    EXPECT_THAT(errors, testing::Contains(testing::HasSubstr("group Jaw holds no control point")));
    // The error about Jaw does not keep its pivot from being registered.
    EXPECT_EQ(face->getBcpParentNameToTransform("Jaw"), pivots["Jaw"]);
    EXPECT_EQ(tools["Eye_L"]->GetSymmetryName(), "Eye_R");
    // The name 无, "none", is what a control point without a symmetry partner reports.
    EXPECT_EQ(tools["Cheek_L"]->GetSymmetryName(), "无");
    EXPECT_EQ(tools["Eye_L"]->GetTargetName(), "Eye_L");
}

TEST_F(FaceRig, AtRestTheTargetStaysAtItsOrigin) {
    Shape("Eye_L", {});
    ExpectNear(bones["Eye_L"]->LocalPosition(), {0.05f, 0.02f, 0.1f}, "position");
    ExpectNear(bones["Eye_L"]->LocalEulerAngles(), {0, 30, 0}, "angles");
    ExpectNear(bones["Eye_L"]->LocalScale(), {1, 1, 1}, "scale");
    ExpectNear(pivots["Cheek_L"]->LocalPosition(), {}, "the cheek's pivot");
}

TEST_F(FaceRig, ALeftControlPointPosesItsBoneItsMirrorAndItsAssociatesKeyFrames) {
    // The cheek's weights are 0.005 / 0.01 = 0.5 for x, 0.01 / 0.01 = 1 for y and (1.1 - 1) / (1.2
    // - 1) = 0.5 for the scale. The eye itself is not weighed: its offset is added to the rest
    // pose, 0.05 + 0.005 = 0.055, and the mirror negates x.
    Shape("Eye_L", {0.005f, 0.01f, 0.002f}, {}, {1.1f, 1, 1});

    ExpectNear(bones["Eye_L"]->LocalPosition(), {0.055f, 0.03f, 0.102f}, "the left eye");
    ExpectNear(bones["Eye_L"]->LocalScale(), {1.1f, 1, 1}, "the left eye's scale");
    ExpectNear(Point("Eye_R").LocalPosition(), {-0.005f, 0.01f, 0.002f}, "the right control point");
    ExpectNear(bones["Eye_R"]->LocalPosition(), {-0.055f, 0.03f, 0.102f}, "the right eye");
    // Half the x key frame, all of the y one, and half way to the doubled scale.
    ExpectNear(pivots["Cheek_L"]->LocalPosition(), {0.003f, 0.008f, 0}, "the left cheek's pivot");
    ExpectNear(pivots["Cheek_L"]->LocalScale(), {1.5f, 1, 1}, "the left cheek's scale");
    ExpectNear(pivots["Cheek_R"]->LocalPosition(), {-0.003f, 0.008f, 0}, "the right cheek's pivot");
    // 0.07 + 0.003 = 0.073 and -0.03 + 0.008 = -0.022. The cheek's own control point was not
    // touched, so whoever moves a pivot must also apply the point beneath it, or the bone would
    // stay at rest.
    ExpectNear(bones["Cheek_L"]->LocalPosition(), {0.073f, -0.022f, 0.1f}, "the left cheek follows its pivot");
    ExpectNear(bones["Cheek_R"]->LocalPosition(), {-0.073f, -0.022f, 0.1f}, "the right cheek follows its pivot");
    ExpectNear(bones["Cheek_L"]->LocalScale(), {1.5f, 1, 1}, "the left cheek's scale");

    // The sources lie three and five times beyond the key frames at 0.01 and -0.01. The weights
    // stop at 1, so the cheek gets the key frames' own offsets.
    Shape("Eye_L", {0.03f, -0.05f, 0});
    ExpectNear(pivots["Cheek_L"]->LocalPosition(), {0.006f, -0.008f, 0}, "beyond the key frames");
}

TEST_F(FaceRig, ATurnBelowZeroReadsAsAnAngleAboveItAndDrivesThePositiveKeyFrame) {
    // The angle set as -10 is read back as 350. That is positive, so the key frame at 20 is chosen
    // with its weight held at 1, and the cheek turns 10 degrees about z instead of -5.
    Shape("Eye_L", {}, {-10, 0, 0});
    ExpectNear(pivots["Cheek_L"]->LocalEulerAngles(), {0, 0, 10}, "350 degrees lies beyond the key frame at 20");
    ExpectNear(bones["Eye_L"]->LocalEulerAngles(), {350, 30, 0}, "the eye turns with its control point");
    ExpectNear(Point("Eye_R").LocalEulerAngles(), {10, 0, 0}, "the mirror turns the other way");
}

TEST_F(FaceRig, TheControlPointAppliedLastWinsASharedPivot) {
    Shape("Eye_L", {0.01f, 0, 0});
    pivots["Cheek_L"]->SetLocalPosition({0.5f, 0, 0});
    // The bone takes pivot and point together, 0.07 + 0.5 + 0.001 = 0.571. Applying the cheek's
    // own point leaves the pivot as it is, whereas the eye afterwards replaces the 0.5 with 0.006
    // and does not add to it.
    Shape("Cheek_L", {0.001f, 0, 0});
    ExpectNear(bones["Cheek_L"]->LocalPosition(), {0.571f, -0.03f, 0.1f}, "the cheek's own control point");
    Shape("Eye_L", {0.01f, 0, 0});
    ExpectNear(pivots["Cheek_L"]->LocalPosition(), {0.006f, 0, 0}, "the eye writes the pivot anew");
}

TEST_F(FaceRig, WithoutTheSignalOnlyTheTargetMovesAndDirectionFlipsItsOffsets) {
    Point("Eye_L").SetLocalPosition({0.01f, 0.01f, 0.01f});
    tools["Eye_L"]->ChangeBonePoint(false);
    ExpectNear(Point("Eye_R").LocalPosition(), {}, "no mirror");
    ExpectNear(pivots["Cheek_L"]->LocalPosition(), {}, "no associates");

    // With direction 0 the y and z offsets of 0.01 vanish and the bone keeps 0.02 and 0.1 there,
    // while x still gives 0.05 + 0.01 = 0.06.
    tools["Eye_L"]->direction = 0;
    tools["Eye_L"]->ChangeBonePoint(false);
    ExpectNear(bones["Eye_L"]->LocalPosition(), {0.06f, 0.02f, 0.1f}, "direction 0 keeps only x");

    tools["Eye_R"]->symmetryBoneCtrl = {};
    // The signal is on here, yet no cheek can follow: this body has a row for Eye_L only, so there
    // are no key frames under Eye_R to weigh.
    Shape("Eye_R", {0.01f, 0, 0});
    ExpectNear(bones["Eye_R"]->LocalPosition(), {-0.04f, 0.02f, 0.1f}, "a right control point poses its bone");
    ExpectNear(pivots["Cheek_R"]->LocalPosition(), {}, "and drives nothing");
}

TEST_F(FaceRig, TheNameListIsSharedWithTheStore) {
    // The control point holds the store's own list and not a copy, so clearing it empties the
    // names for every other user of that row.
    tools["Eye_L"]->ClearAssociateBoneName();
    EXPECT_TRUE(KneadFaceConfigManager::instance().getKeyFrameNameByBoneNameAndBody(body, "Eye_L")->empty());
}

// The face editor as far as the control points see it: the table's rows, and the rig's pivots.
struct Editor : IFaceEditorLink {
    BoneKeyFrameRow ReadBoneKeyFrames(std::string_view path, std::string_view name) override {
        // The request is noted with its path, but the path plays no part in the answer, which
        // comes from the same store under this body. Both pointers are null when there is no row.
        asked.push_back(std::string(path) + "/" + std::string(name));
        const KneadFaceConfigManager& store = KneadFaceConfigManager::instance();
        return {store.getKeyFrameByBoneNameAndBody(body, std::string(name)),
                store.getKeyFrameNameByBoneNameAndBody(body, std::string(name))};
    }
    Handle<Transform> FindBcpParent(std::string_view group) override {
        // An unknown group gives an empty handle here, where the head's own lookup throws.
        const auto found = pivots.find(std::string(group));
        return found == pivots.end() ? Handle<Transform>() : found->second;
    }
    Handle<SkinnedMeshRenderer> HighFaceRenderer() override { return {}; }
    void ShowErrorDialog(std::string_view) override {}

    int body = 0;
    std::map<std::string, Handle<Transform>> pivots;
    std::vector<std::string> asked;
};

TEST_F(FaceRig, TheEditorsInitTakesItsKeyFramesFromTheEditorAndFindsNoneBeforeItIsLinked) {
    // Init takes its key frames through FaceEditorLink and not from the head, so with no editor
    // linked it loses those found on activation. Posing the target does not need them.
    tools["Eye_L"]->Init();
    Shape("Eye_L", {0.01f, 0, 0});
    ExpectNear(bones["Eye_L"]->LocalPosition(), {0.06f, 0.02f, 0.1f}, "the eye still moves");
    ExpectNear(pivots["Cheek_L"]->LocalPosition(), {}, "but no cheek without the editor");

    auto editor = std::make_shared<Editor>();
    editor->pivots = pivots;
    editor->body = body;
    FaceEditorLink::Set(editor);
    const test::LogCapture log;
    // Puts the eye back at rest without driving the cheeks, so that both calls of Init start from
    // the same bone pose.
    Point("Eye_L").SetLocalPosition({});
    tools["Eye_L"]->ChangeBonePoint(false);
    tools["Eye_L"]->Init();
    Shape("Eye_L", {0.01f, 0, 0});
    // The link is cleared before the checks, so a failing one cannot leave it set. The test's own
    // shared pointer keeps the editor alive for reading what was asked.
    FaceEditorLink::Set(nullptr);
    // There is a single request because the first Init ran before the editor was linked.
    EXPECT_THAT(editor->asked, testing::ElementsAre("CSV/BoneCtrlKeyFrame_Male/Eye_L"));
    EXPECT_TRUE(log.Contains("_associateBoneName[i] boneName Eye_L  Cheek_R"));
    ExpectNear(pivots["Cheek_L"]->LocalPosition(), {0.006f, 0, 0}, "the editor's key frames move the cheek");
}

}  // namespace
