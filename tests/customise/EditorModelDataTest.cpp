/*
 * Loads a small hand-built head through OriginModelData and checks what the load leaves behind:
 * renderers, bones, rig groups, control points and the links to the camera and the face editor.
 * The EditorModel fixture builds the head, and a test picks the mode with isDemo: false works on
 * the head itself, true on a copy under a root that Init creates first. Finding the bones without
 * morphs and setting up the camera come after the load, because they work on its results. Those
 * results sit in static members.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "customise/BoneControlTool.h"
#include "customise/FaceEditorLink.h"
#include "customise/LookAtForHead.h"
#include "customise/editor/CameraControl.h"
#include "customise/editor/OriginModelData.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/customise/support/ClientLines.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;
using testing::ElementsAre;

// Nine key frame rows that move the nose group's pivot along x with the control point's x.
std::string NoseKeyFrames() {
    // Each row holds two keys, at -1 and at 1, and each key has nine values: position, rotation
    // and scale. Only row 0 changes a value, the x position, from -1 to 1. A control point at x =
    // 0.5 lies three quarters of the way between the keys, which gives -1 + 0.75 * 2 = 0.5.
    std::string rows;
    for (int channel = 0; channel < 9; ++channel) {
        const int moved = channel == 0 ? 1 : 0;
        rows += "bcp_Nose," + std::to_string(-1) + "," + std::to_string(-moved) + ",0,0,0,0,0,1,1,1," +
                std::to_string(1) + "," + std::to_string(moved) + ",0,0,0,0,0,1,1,1\r\n";
    }
    return rows;
}

Handle<Transform> Child(Handle<Transform> parent, const std::string& name) {
    const Handle<GameObject> child = GameObject::Create(name);
    // False keeps the child's local values rather than its world place.
    child->GetTransform()->SetParent(parent, false);
    return child->GetTransform();
}

/// A head model as the editor loads it: the face and the left and right parts under Mesh, a skeleton, and a rig whose
/// groups hold a left control point, its right partner and a middle one that drives the nose group.
class EditorModel : public test::FreshSceneTest {
protected:
    EditorModel() {
        content.Add("Resources/CSV/BoneCtrlKeyFrame_Male/Morphs_Cheek_L.csv", NoseKeyFrames());
        content.Open();
        head = GameObject::Create("Head");
        const Handle<Transform> mesh = Child(head->GetTransform(), "Mesh");
        const Handle<Transform> left = Child(mesh, "Left");
        const Handle<Transform> right = Child(mesh, "Right");
        const Handle<Transform> skeleton = Child(head->GetTransform(), "Bip001");
        const Handle<Transform> rig = Child(head->GetTransform(), "BoneCtl");
        face = Child(left, "Geo_Head")->GetGameObject()->AddComponent<SkinnedMeshRenderer>();
        // Only the left brow and the right upper lash are made. The load has to leave a null
        // handle for a part that it cannot find, such as the right brow.
        Child(left, "Meimao_L")->GetGameObject()->AddComponent<SkinnedMeshRenderer>();
        Child(right, "Eyelash_Up_R")->GetGameObject()->AddComponent<SkinnedMeshRenderer>();
        const Handle<Mesh> shape = CreateObject<Mesh>();
        shape->SetVertices(std::vector<Vector3>{{0, 1, 0}, {1, 0, 0}});
        face->SetSharedMesh(shape);
        std::vector<Handle<Transform>> bones;
        // This order gives the bone indices that the tests use: 1 is the head bone, 2 the morph
        // root, 3 the nose and 4 the neck. A name added in the middle would shift them.
        for (const char* name : {"Bip001", "Bip001 Head", "Morphs_All_Core", "Morphs_Nose_Core", "Bip001 Neck"}) {
            bones.push_back(Child(skeleton, name));
        }
        bones[3]->SetLocalPosition({0, 0.5f, 2});
        face->SetBones(bones);
        // Each group has a Pivot child, and under it a control point with the group's own name.
        // The pivot is what the load returns for a group name and what moves when the group is
        // driven.
        for (const char* name : {"Morphs_Cheek_L", "Morphs_Cheek_R", "Nose"}) {
            const Handle<Transform> group = Child(rig, name);
            pivots[name] = Child(group, "Pivot");
            const Handle<Transform> point = Child(pivots[name], name);
            tools[name] = point->GetGameObject()->AddComponent<BoneControlTool>();
            tools[name]->Target = bones[3];
        }
    }

    // The control points name the groups that they drive.
    test::LogCapture log;
    test::PackedContent content;
    Handle<GameObject> head;
    Handle<SkinnedMeshRenderer> face;
    std::map<std::string, Handle<Transform>> pivots;
    std::map<std::string, Handle<BoneControlTool>> tools;
};

TEST_F(EditorModel, ALoadHoldsTheFaceTheRigAndTheBonesAsLoaded) {
    OriginModelData::isDemo = false;
    OriginModelData::GetOriginModelData(nullptr, head);

    // With isDemo off the head is used as it is, so this is the fixture's own renderer and not a
    // copy's.
    EXPECT_EQ(OriginModelData::_skinnedMeshRenderer, face);
    EXPECT_TRUE(OriginModelData::_browSMR[0]);
    EXPECT_FALSE(OriginModelData::_browSMR[1]);
    EXPECT_TRUE(OriginModelData::_eyeLashSMR[3]);
    EXPECT_TRUE(OriginModelData::_animator) << "an animator is added";
    EXPECT_EQ(OriginModelData::_originVertices->size(), 2u);
    EXPECT_EQ(OriginModelData::_boneIndexFromNameDictionary->at("Morphs_Nose_Core"), 3);
    EXPECT_EQ(OriginModelData::_rootHeadBone->Name(), "Bip001 Head");
    EXPECT_EQ(OriginModelData::morphRootBone->Name(), "Morphs_All_Core");
    EXPECT_EQ(OriginModelData::noseBone->Name(), "Morphs_Nose_Core");
    ASSERT_EQ(OriginModelData::_originalBoneTransformData->size(), 5u);
    // Nine numbers describe a bone: position (0, 0.5, 2) as the fixture set it, then rotation 0,
    // 0, 0 and scale 1, 1, 1.
    EXPECT_THAT((*OriginModelData::_originalBoneTransformData)[3], ElementsAre(0, 0.5f, 2, 0, 0, 0, 1, 1, 1));
    EXPECT_EQ(OriginModelData::getBcpParentNameToTransform("Nose"), pivots["Nose"]);
    EXPECT_THROW(OriginModelData::getBcpParentNameToTransform("Jaw"), std::out_of_range);
    // The right-hand partner is initialised at once and not listed.
    ASSERT_EQ(OriginModelData::_boneControlTools->size(), 2u);
    EXPECT_EQ((*OriginModelData::_boneControlTools)[0], tools["Morphs_Cheek_L"]);

    OriginModelData::GetNoMorphBonesIndex();
    // The two results do not run in step. The indices 0, 1 and 4 include Bip001, while the list of
    // transforms leaves it out and starts with Bip001 Head, so equal positions do not mean equal
    // bones.
    EXPECT_THAT(*OriginModelData::_bonesWithoutMorphIndex, ElementsAre(0, 1, 4));
    ASSERT_EQ(OriginModelData::_bonesWithoutMorph->size(), 2u);
    EXPECT_EQ((*OriginModelData::_bonesWithoutMorph)[0]->Name(), "Bip001 Head");
}

TEST_F(EditorModel, TheLeftControlPointFindsItsKeyFramesThroughTheEditor) {
    OriginModelData::isDemo = false;
    OriginModelData::GetOriginModelData(nullptr, head);
    ASSERT_TRUE(FaceEditorLink::Get());
    EXPECT_EQ(FaceEditorLink::Get()->HighFaceRenderer(), face);

    const Handle<BoneControlTool> cheek = tools["Morphs_Cheek_L"];
    // Key frames and the associated group are enabled before the point is moved and applied. The x
    // of 0.5 lies between the keys at -1 and 1 and carries over unchanged to the nose pivot.
    cheek->EnableKeyFrames();
    cheek->EnableControlAssociateBone();
    cheek->GetTransform()->SetLocalPosition({0.5f, 0, 0});
    cheek->ChangeBonePoint(true);
    EXPECT_NEAR(pivots["Nose"]->LocalPosition().x, 0.5f, 1e-5f) << "the nose group follows the cheek's x";
}

TEST_F(EditorModel, TheEditorsOwnScreenCopiesTheModelAndASecondLoadDestroysTheFirst) {
    OriginModelData::isDemo = true;
    // Init has to precede the load, which puts its copy under the root made here. The root stays
    // inactive until EnableCC.
    OriginModelData::Init();
    EXPECT_EQ(OriginModelData::GetCCModelRoot()->Name(), "CC");
    EXPECT_FALSE(OriginModelData::GetCCModelRoot()->ActiveSelf());
    head->SetActive(false);
    OriginModelData::GetOriginModelData(nullptr, head);
    const Handle<GameObject> first = OriginModelData::_originheadModel;
    EXPECT_NE(first, head);
    EXPECT_EQ(first->GetTransform()->Parent(), OriginModelData::GetCCModelRoot()->GetTransform());
    EXPECT_NE(OriginModelData::_skinnedMeshRenderer, face) << "the copy's face";
    OriginModelData::GetOriginModelData(nullptr, head);
    // The frame is run before the first copy's handle is tested, so that its destruction has taken
    // effect.
    FrameLoop::RunFrame(0.02);
    EXPECT_FALSE(first);
    EXPECT_TRUE(OriginModelData::_originheadModel);
    OriginModelData::EnableCC();
    EXPECT_TRUE(OriginModelData::GetCCModelRoot()->ActiveSelf());
    // The flag is static and would otherwise carry the copying mode into a later test.
    OriginModelData::isDemo = false;
}

TEST_F(EditorModel, TheCameraTakesTheModelRootAndTheLandmarksAndTheHeadLooksAtIt) {
    std::vector<Handle<Transform>> bones = face->Bones();
    const Handle<Transform> skeleton = head->GetTransform()->Find("Bip001");
    for (const char* name : {"Morphs_Eye_Core_R", "Morphs_UpLip_Mid"}) {
        bones.push_back(Child(skeleton, name));
    }
    // The height of the face pivot follows this bone: 1.6 + 0.025 = 1.625, and 1.7 later gives
    // 1.725. The pivot's x of 0.016 and z of 0.05 stay the same.
    bones[2]->SetLocalPosition({0, 1.6f, 0});
    face->SetBones(bones);
    head->AddComponent<LookAtForHead>();
    head->SetActive(false);
    const Handle<GameObject> rig = GameObject::Create("CameraControl");
    Child(rig->GetTransform(), "Camera")->GetGameObject()->AddComponent<Camera>();
    const Handle<CameraControl> camera = rig->AddComponent<CameraControl>();
    OriginModelData::isDemo = true;
    OriginModelData::Init();
    OriginModelData::GetOriginModelData(nullptr, head);

    OriginModelData::InitCameraParam(camera);
    const Handle<Transform> root = OriginModelData::GetCCModelRoot()->GetTransform();
    EXPECT_EQ(camera->head, root);
    EXPECT_EQ(camera->morphRoot, OriginModelData::morphRootBone);
    EXPECT_EQ(camera->rightEye->Name(), "Morphs_Eye_Core_R");
    EXPECT_EQ(camera->nose, OriginModelData::noseBone);
    EXPECT_EQ(camera->mouth->Name(), "Morphs_UpLip_Mid");
    EXPECT_NE(camera->morphRoot, bones[2]) << "the landmarks are the copy's";
    EXPECT_EQ(root->Parent(), camera->bodyPivot) << "the camera's own set-up ran";
    EXPECT_EQ(camera->facePivot->Position(), Vector3(0.016f, 1.625f, 0.05f));
    const Handle<LookAtForHead> lookAt = OriginModelData::_originheadModel->GetComponent<LookAtForHead>();
    EXPECT_EQ(lookAt->target, CameraControl::cameraTransform());
    EXPECT_EQ(CameraControl::cameraTransform()->Name(), "Camera");

    // A second model, whose face sits higher, moves the pivots with it.
    bones[2]->SetLocalPosition({0, 1.7f, 0});
    // The new load copies the raised bone and replaces the first copy. RefreshCameraParam must
    // follow, because the camera still holds the landmarks of the copy that was replaced.
    OriginModelData::GetOriginModelData(nullptr, head);
    OriginModelData::RefreshCameraParam(camera);
    EXPECT_EQ(camera->morphRoot, OriginModelData::morphRootBone);
    EXPECT_EQ(camera->facePivot->Position(), Vector3(0.016f, 1.725f, 0.05f));
    EXPECT_EQ(OriginModelData::_originheadModel->GetComponent<LookAtForHead>()->target,
              CameraControl::cameraTransform());
    EXPECT_THROW(OriginModelData::InitCameraParam(nullptr), std::invalid_argument);
    OriginModelData::isDemo = false;
}

TEST_F(EditorModel, TheEarsAreTheFaceMeshsLastTwoShapes) {
    const Handle<Mesh> shape = face->SharedMesh();
    for (const char* name : {"Smile", "EarShape_L", "EarShape_R"}) {
        // A frame needs one delta per vertex, two here. The ears end up at indices 1 and 2 and get
        // weight 100, while Smile at index 0 keeps weight 0.
        shape->AddBlendShapeFrame(name, {100, {{0, 0, 0}, {0, 0, 0}}, {}, {}});
    }
    OriginModelData::GetEarBlendShape(face);
    EXPECT_EQ(face->GetBlendShapeWeight(0), 0);
    EXPECT_EQ(face->GetBlendShapeWeight(1), 100);
    EXPECT_EQ(face->GetBlendShapeWeight(2), 100);
}

TEST_F(EditorModel, AModelWithoutAHeadBoneOrARigIsRefused) {
    // The list now holds only the transform named Head, so there is no Bip001 Head to find. The
    // load returns without throwing and leaves the head bone null, which a caller has to check.
    face->SetBones({head->GetTransform()});
    OriginModelData::isDemo = false;
    test::ClientLines errors(LogType::Error);
    OriginModelData::GetOriginModelData(nullptr, head);
    EXPECT_FALSE(OriginModelData::_rootHeadBone);
    EXPECT_FALSE(OriginModelData::GetOriginalMeshData(nullptr));
    EXPECT_THAT(errors.Lines(), testing::Contains(" enter OriginModelData GetOriginModelData"));
}

}  // namespace
