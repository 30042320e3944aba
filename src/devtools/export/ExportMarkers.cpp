/*
 * Carries the scene-side markers and probes that go with level export. Most are plain data holders
 * whose fields are registered for saving and scripts. The box marker derives its corners from its
 * collider and outlines them in the debug lines, the scanner tests a small cube against the
 * physics world each frame, and the navigation helper turns the baked triangulation into a child
 * object with a mesh.
 */
#include "devtools/export/ExportMarkers.h"

#include "devtools/debug/EditorDrawing.h"
#include "engine/base/Error.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

namespace BraskClient {

using namespace engine;

namespace {

constexpr float kScanStep = 0.25f;
constexpr int kScanSkippedLayer = 23;
constexpr int kContactMark = 22222;

}  // namespace

// Read from the collider at each call, so it follows a moved object. Throws when the object has no
// box collider, and both GetVertexs and DrawGizmos pass that on.
std::array<Vector3, 2> ExportBox::GetBounds() const {
    const auto box = GetGameObject()->GetComponent<BoxCollider>();
    if (!box) {
        throw Error("ExportBox needs a box collider on its object.");
    }
    const Bounds bounds = box->GetBounds();
    return {bounds.Min(), bounds.Max()};
}

// The first four go round the floor in order, which DrawGizmos needs to draw an outline without
// crossing lines. The fifth holds the height as its y, not a position: bounds from (1, 2, 3) to
// (4, 7, 9) give (1, 5, 3).
std::array<Vector3, 5> ExportBox::GetVertexs() const {
    const auto [m, M] = GetBounds();
    return {Vector3(m.x, m.y, m.z), Vector3(m.x, m.y, M.z), Vector3(M.x, m.y, M.z), Vector3(M.x, m.y, m.z),
            Vector3(m.x, M.y - m.y, m.z)};
}

void ExportBox::LateUpdate() {
    if (IsEditorDrawing()) {
        DrawGizmos();
    }
}

void ExportBox::DrawGizmos() const {
    const std::array<Vector3, 5> corners = GetVertexs();
    // Stops at four, since the fifth entry is not a floor corner.
    for (size_t corner = 0; corner < 4; ++corner) {
        DebugLines::Add(corners[corner], corners[(corner + 1) % 4], Color::Red());
    }
    // The top comes from the bounds because the fifth vertex holds only the height: with a floor
    // at 2 and a top at 7, the edge must end at 7, not at 5.
    DebugLines::Add(corners[0], {corners[0].x, GetBounds()[1].y, corners[0].z}, Color::Red());
}

void ExportBox::Describe(ClassBuilder<ExportBox>& type) {
    BRASK_ENUM(BoxType, BOX, LAND);
    type.Field("m_ID", &ExportBox::m_ID, Saved | Scripted)
        .Field("type", &ExportBox::type, Saved | Scripted)
        .Method("GetBounds", &ExportBox::GetBounds, Scripted)
        .Method("GetVertexs", &ExportBox::GetVertexs, Scripted);
}

void ExportTestPosition::Describe(ClassBuilder<ExportTestPosition>& type) {
    type.Field("m_ID", &ExportTestPosition::m_ID, Saved | Scripted);
}

void NavWalkSettings::Describe(ClassBuilder<NavWalkSettings>& type) {
    type.Field("m_WalkablePoint", &NavWalkSettings::m_WalkablePoint, Saved | Scripted)
        .Field("m_Height", &NavWalkSettings::m_Height, Saved | Scripted)
        .Field("m_Offset", &NavWalkSettings::m_Offset, Saved | Scripted)
        .Field("m_MidLayerCount", &NavWalkSettings::m_MidLayerCount, Saved | Scripted);
}

void ScanWorldBox::Awake() {
    _boxCollider = GetGameObject()->GetComponent<BoxCollider>();
    _transform = GetTransform();
}

void ScanWorldBox::Update() {
    const Vector3 p = GetTransform()->Position();
    const Vector3 forward = Vector3::Forward() * kScanStep;
    const Vector3 right = Vector3::Right() * kScanStep;
    const Vector3 up = Vector3::Up() * kScanStep;
    // The object's position is the cube's lowest corner, not its centre, and the sides follow the
    // world axes whatever the object's rotation. Entries 0 to 3 are the lower face, and entry i +
    // 4 lies above entry i.
    const std::array<Vector3, 8> corners = {p,      p + forward,      p + forward + right,      p + right,
                                            p + up, p + up + forward, p + up + forward + right, p + up + right};
    // All layers but the skipped one: its bit is cleared from the full mask.
    const int mask = Physics::kAllLayers & ~Layers::Bit(kScanSkippedLayer);
    for (size_t i = 0; i < corners.size(); ++i) {
        // Starting at i + 1 tests each pair once and in one direction: 28 segments, made up of 12
        // edges and 16 diagonals.
        for (size_t j = i + 1; j < corners.size(); ++j) {
            RaycastHit hit;
            if (Physics::Linecast(corners[i], corners[j], hit, mask)) {
                Log::Info(Format("{0} 碰撞：{1} / {2}", hit.collider->GetGameObject()->Name(), static_cast<int>(i),
                                 static_cast<int>(j)));
                // Ends the scan for this frame, so at most one hit is logged by each update.
                return;
            }
        }
    }
}

void ScanWorldBox::OnCollisionStay(const Collision& /*collision*/) {
    Log::Info(Format("{0}", kContactMark));
}

void ScanWorldBox::Describe(ClassBuilder<ScanWorldBox>& type) {
    type.Field("_boxCollider", &ScanWorldBox::_boxCollider, Saved | Scripted)
        .Field("_transform", &ScanWorldBox::_transform, Saved | Scripted)
        .Field("masked_obstacles", &ScanWorldBox::masked_obstacles, Saved | Scripted)
        .Field("x", &ScanWorldBox::x, Saved | Scripted)
        .Field("y", &ScanWorldBox::y, Saved | Scripted)
        .Field("z", &ScanWorldBox::z, Saved | Scripted);
}

// Each call adds another child and leaves earlier ones in place.
void NavmeshToMesh::Excute() {
    const NavMeshTriangulation triangulation = NavMesh::CalculateTriangulation();
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetHideFlags(HideFlags::DontSave);
    mesh->SetVertices(triangulation.vertices);
    // The indices refer to the vertices, so those are set first.
    mesh->SetTriangles(triangulation.indices);
    const Handle<GameObject> child = GameObject::Create("nm");
    // The vertices become the child's local coordinates, so this object's transform applies to
    // them.
    child->GetTransform()->SetParent(GetTransform(), false);
    child->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
    child->AddComponent<MeshRenderer>();
}

void NavmeshToMesh::Clear() {
    // Takes this component with it, so nothing may use the component after the call.
    DestroyImmediate(GetGameObject());
}

void NavmeshToMesh::Describe(ClassBuilder<NavmeshToMesh>& type) {
    type.Method("Excute", &NavmeshToMesh::Excute, Scripted).Method("Clear", &NavmeshToMesh::Clear, Scripted);
}

void ExcelToPrefabListTools::Describe(ClassBuilder<ExcelToPrefabListTools>& /*type*/) {}

}  // namespace BraskClient
