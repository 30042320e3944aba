/*
 * Lets the pointer wipe a relic clean by turning its vertices from clear to white. `DoInit`
 * gathers the relic's meshes and gives each an entry with a mesh of its own, its vertex data and a
 * painted flag per vertex. `Draw` then hands the camera matrix and the pointer to every entry,
 * which projects its vertices to the screen and paints those under the brush. The painted counts
 * are summed against the total taken in `DoInit` to give `progress`, so `DoInit` has to run before
 * the first stroke.
 */
#include "world/features/collection/CollectionVertexColorPainter.h"

#include <algorithm>
#include <limits>

#include "core/kit/TransformUtil.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/device/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"
#include "world/features/collection/CollectionData.h"

using namespace engine;

namespace BraskClient::Collection {
namespace {

constexpr Color kDirty = {0, 0, 0, 0};
constexpr Color kClean = {1, 1, 1, 1};
/// The object that shows the still of a skinned relic.
constexpr const char* kStillName = "__child";

}  // namespace

void CollectionVertexColorPainter::Info::Init(Handle<MeshFilter> mf) {
    m_meshGo = mf->GetGameObject();
    // The colours are written into the mesh itself, so the filter is switched to a copy. Painting
    // the shared mesh would show on everything else that uses it.
    m_mesh = Instantiate(mf->SharedMesh());
    mf->SetSharedMesh(m_mesh);
    Init();
}

void CollectionVertexColorPainter::Info::Init(Handle<SkinnedMeshRenderer> rd) {
    GameObject& skinned = *rd->GetGameObject();
    // The skinned object is hidden because the still made below takes its place on screen.
    skinned.SetActive(false);
    const Handle<Mesh> baked = CreateObject<Mesh>();
    rd->BakeMesh(*baked);
    const Transform& place = *rd->GetTransform();
    const Handle<GameObject> still = GameObject::Create(kStillName);
    // Position, rotation and unit scale are set before the still gets a parent, so they count in
    // world terms.
    still->GetTransform()->SetPositionAndRotation(place.Position(), place.Rotation());
    still->GetTransform()->SetLocalScale(Vector3::One());
    still->AddComponent<MeshFilter>()->SetSharedMesh(baked);
    still->AddComponent<MeshRenderer>()->SetSharedMaterial(rd->SharedMaterial());
    still->GetTransform()->SetParent(place.Parent(), true);
    still->SetLayer(skinned.Layer());
    m_mesh = baked;
    m_meshGo = still;
    Init();
}

void CollectionVertexColorPainter::Info::Init() {
    m_vertexs = m_mesh->Vertices();
    m_normals = m_mesh->Normals();
    count = static_cast<int>(m_vertexs.size());
    // A mesh with missing normals gets zero vectors. Their dot product in `Draw` is 0, which
    // passes the facing test, so such vertices can still be painted.
    m_normals.resize(m_vertexs.size(), Vector3::Zero());
    m_colors.assign(m_vertexs.size(), kDirty);
    m_mesh->SetColors(m_colors);
    m_dirtyAry.assign(m_vertexs.size(), 0);
    // `dirtyCount` counts the painted vertices, so it starts at zero while the whole mesh is
    // dirty.
    dirtyCount = 0;
}

Vector3 CollectionVertexColorPainter::Info::Draw(const Matrix4x4& vp, Vector3 cameraPos, Vector3 mousePos,
                                                 bool isForceFinish, float sqrRadius) {
    if (!m_mesh) {
        return CollectionData::INVALID_TOUCH_POS;
    }
    if (isForceFinish) {
        // A forced finish marks every vertex as painted and sets the count to match, so this mesh
        // adds its full share to the progress. No touch position comes out of it.
        m_colors.assign(m_colors.size(), kClean);
        m_dirtyAry.assign(m_dirtyAry.size(), 1);
        dirtyCount = count;
        m_mesh->SetColors(m_colors);
        return CollectionData::INVALID_TOUCH_POS;
    }
    Vector3 answer = CollectionData::INVALID_TOUCH_POS;
    if (!m_meshGo) {
        return answer;
    }
    const Transform& place = *m_meshGo->GetTransform();
    const Matrix4x4 mvp = vp * place.LocalToWorldMatrix();
    // Bringing the camera into mesh space lets the loop use the stored vertices and normals as
    // they are, without transforming each one.
    const Vector3 eye = place.InverseTransformPoint(cameraPos);
    // The touch becomes a share of the screen, 0 to 1 on both axes. The brush radius is therefore
    // a share of the width across and of the height upwards: on a 1600 by 800 screen, 0.1 reaches
    // 160 pixels sideways and 80 up.
    const Vector2 touch = {mousePos.x / static_cast<float>(Screen::Width()),
                           mousePos.y / static_cast<float>(Screen::Height())};
    // Only x, y and w of the clip position are needed: three rows of the matrix, not four.
    const Vector4 rowX = mvp.GetRow(0);
    const Vector4 rowY = mvp.GetRow(1);
    const Vector4 rowW = mvp.GetRow(3);
    float best = std::numeric_limits<float>::max();
    const size_t vertexCount = std::min({m_vertexs.size(), m_normals.size(), m_dirtyAry.size(), m_colors.size()});
    for (size_t i = 0; i < vertexCount; ++i) {
        // Skipping painted vertices keeps each from being counted twice. It also means the answer
        // comes from newly painted vertices, so a stroke over a finished patch returns
        // `INVALID_TOUCH_POS`.
        if (m_dirtyAry[i]) {
            continue;
        }
        const Vector3& vertex = m_vertexs[i];
        // A negative dot product means the vertex faces away. With the vertex at the origin and
        // normal (0, 0, 1), an eye at (0, 0, 5) gives 5 and stays, while one at (0, 0, -5) gives
        // -5 and is skipped.
        if (Vector3::Dot(m_normals[i], eye - vertex) < 0) {
            continue;
        }
        const float w = rowW.x * vertex.x + rowW.y * vertex.y + rowW.z * vertex.z + rowW.w;
        // Dividing by w gives -1 to 1 across the view, and halving and adding 0.5 turns that into
        // 0 to 1, like the touch. A clip x of 1 with w of 4 gives 0.125 + 0.5 = 0.625, which is
        // 0.025 from a touch at 0.6.
        const float half = 0.5f / w;
        const float x = (rowX.x * vertex.x + rowX.y * vertex.y + rowX.z * vertex.z + rowX.w) * half + 0.5f - touch.x;
        const float y = (rowY.x * vertex.x + rowY.y * vertex.y + rowY.z * vertex.z + rowY.w) * half + 0.5f - touch.y;
        const float distance = x * x + y * y;
        // Written as a negated "less than" so that a not-a-number distance, possible when w is 0,
        // is skipped as well.
        if (!(distance < sqrRadius)) {
            continue;
        }
        if (distance < best) {
            best = distance;
            answer = vertex;
        }
        m_colors[i] = kClean;
        m_dirtyAry[i] = 1;
        ++dirtyCount;
    }
    m_mesh->SetColors(m_colors);
    return answer;
}

void CollectionVertexColorPainter::DoInit(Handle<GameObject> obj) {
    BaseCollectionDrawer::DoInit(obj);
    if (!obj) {
        return;
    }
    if (const Handle<Animator> animator = obj->GetComponentInChildren<Animator>()) {
        animator->SetEnabled(false);
    }
    // The meshes of an earlier relic belong to objects that are gone; the copies and stills made for it go too.
    for (const Info& info : m_infos) {
        if (info.m_mesh) {
            Destroy(info.m_mesh.Get());
        }
        // The name tells a still made here from an object of the relic's own, which is not this
        // brush's to destroy.
        if (info.m_meshGo && info.m_meshGo->Name() == kStillName) {
            Destroy(info.m_meshGo.Get());
        }
    }
    m_infos.clear();
    // Filters are gathered before any still is made. A still carries a `MeshFilter` too and would
    // otherwise be collected and copied a second time.
    for (const Handle<MeshFilter> filter : Morwen::Utils::TransformUtil::RecvGetComponents<MeshFilter>(obj)) {
        if (filter->SharedMesh()) {
            m_infos.emplace_back().Init(filter);
        }
    }
    for (const Handle<SkinnedMeshRenderer> skinned :
         Morwen::Utils::TransformUtil::RecvGetComponents<SkinnedMeshRenderer>(obj)) {
        m_infos.emplace_back().Init(skinned);
    }
    m_totalCount = 0;
    for (const Info& info : m_infos) {
        m_totalCount += info.count;
    }
}

Vector3 CollectionVertexColorPainter::Draw(Vector3 mousePos, bool isForceFinish) {
    if (!isEnabled) {
        return CollectionData::INVALID_TOUCH_POS;
    }
    Vector3 result = CollectionData::INVALID_TOUCH_POS;
    const Handle<Camera> camera = CollectionData::camera;
    if (!camera) {
        Log::Error("[CollectionVertexColorPainter] a stroke needs the relic camera, and there is none");
        return result;
    }
    const Matrix4x4 vp = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    const Vector3 cameraPos = camera->GetTransform()->Position();
    int painted = 0;
    for (Info& info : m_infos) {
        // The brush size goes in squared because the vertices are compared by squared distance:
        // 0.1 becomes 0.01, and no square root is needed.
        const Vector3 answer = info.Draw(vp, cameraPos, mousePos, isForceFinish, maskScale * maskScale);
        // Each answer is in the space of its own mesh. When one stroke paints several meshes, the
        // answer of the last one in the list is returned.
        if (answer != CollectionData::INVALID_TOUCH_POS) {
            result = answer;
        }
        painted += info.dirtyCount;
    }
    // A relic without vertices has nothing left to clean.
    progress = m_totalCount > 0 ? static_cast<float>(painted) / static_cast<float>(m_totalCount) : 1;
    return result;
}

void CollectionVertexColorPainter::Clear() {
    Log::Info("Clear mesh Ignore");
}

void CollectionVertexColorPainter::Info::Describe(ClassBuilder<Info>& type) {
    type.Field("count", &Info::count, Scripted)
        .Field("dirtyCount", &Info::dirtyCount, Scripted)
        .Field("m_mesh", &Info::m_mesh, Scripted)
        .Field("m_meshGo", &Info::m_meshGo, Scripted);
}

void CollectionVertexColorPainter::Describe(ClassBuilder<CollectionVertexColorPainter>& type) {
    type.Field("m_infos", &CollectionVertexColorPainter::m_infos, Scripted)
        .Field("m_totalCount", &CollectionVertexColorPainter::m_totalCount, Scripted);
}

}  // namespace BraskClient::Collection
