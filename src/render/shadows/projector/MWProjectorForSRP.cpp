/*
 * Projects a material onto the opaque objects inside a projector's volume, drawing them again with
 * a copy of that material. At the start of a frame each qualifying camera is tested against the
 * volume; if it can see it, the objects in the overlap are culled and the projector joins that
 * camera's render pass. Render later looks up the cull made for its camera and draws from it, so
 * it does nothing for a camera that was not culled first. The volume's corners, computed when the
 * component is enabled, serve both the culling and the stencil mesh. The render passes come from a
 * pool shared between projectors.
 */
#include "render/shadows/projector/MWProjectorForSRP.h"

#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "render/pipeline/HVPipeline.h"
#include "render/shadows/projector/MWRenderProjectorPass.h"
#include "render/shadows/projector/ProjectionToTexture.h"

#include <algorithm>
#include <cmath>

using namespace engine;
using namespace Halvar::SRP;

namespace BraskEngine {
namespace {

// Turns a full angle in degrees into half of it in radians. A field of view of 60 becomes about
// 0.52, whose tangent 0.577 gives a half height of 5.77 at depth 10.
constexpr float kHalfDegreesToRadians = 0.008726646f;
/// Six faces and the camera planes that may stand in for them.
constexpr size_t kClipPlaneRoom = 12;

/// Each face's corners, and the three that its plane goes through.
struct Face {
    // Numbered as UpdateFrustum lays them out: bit 0 is top, bit 1 is right and bit 2 is far.
    // Corner 6, binary 110, is therefore the far right bottom one.
    std::array<int, 4> corners;
    std::array<int, 3> plane;
};

constexpr Face kFaces[] = {
    {{0, 1, 4, 5}, {0, 1, 4}},  // left
    {{2, 3, 6, 7}, {3, 2, 7}},  // right
    {{0, 2, 4, 6}, {2, 0, 6}},  // bottom
    {{1, 3, 5, 7}, {1, 3, 5}},  // top
    {{0, 1, 2, 3}, {0, 2, 1}},  // near
    {{4, 5, 6, 7}, {4, 5, 6}},  // far
};

/// The injected passes, kept for later frames once the pipeline has let go of them.
std::vector<std::shared_ptr<MWRenderProjectorPass>>& PassPool() {
    static std::vector<std::shared_ptr<MWRenderProjectorPass>> pool;
    return pool;
}

std::shared_ptr<MWRenderProjectorPass> FreePass(Handle<Camera> camera) {
    std::vector<std::shared_ptr<MWRenderProjectorPass>>& pool = PassPool();
    // A count of 1 means that only the pool still holds the pass. The pointer returned below
    // raises it to 2, so a pass in use is not handed out twice.
    auto free = std::ranges::find_if(pool, [](const auto& pass) { return pass.use_count() == 1; });
    if (free == pool.end()) {
        pool.push_back(std::make_shared<MWRenderProjectorPass>());
        // Looked up again, because push_back may have moved the vector's elements.
        free = pool.end() - 1;
    }
    (*free)->SetCamera(camera);
    return *free;
}

/// A plane through three corners, facing the inside of the volume around `centre`, whichever way the corners turn: a
/// mirrored projector reverses their winding.
Plane InwardPlane(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& centre) {
    // The centre lies inside the volume, so a negative distance means that the plane faces
    // outwards.
    const Plane plane(a, b, c);
    return plane.GetDistanceToPoint(centre) < 0 ? plane.Flipped() : plane;
}

}  // namespace

// Read the product from right to left: a world point goes into the projector's space first, then
// through its projection into texture space. An orthographic size of 5 with aspect 2 covers -10 to
// 10 across and -5 to 5 up.
Matrix4x4 MWProjectorForSRP::uvProjectionMatrix() const {
    const Projector& projector = *m_projector;
    const float near = projector.nearClipPlane;
    const float far = projector.farClipPlane;
    const float size = projector.orthographicSize;
    const float aspect = projector.aspectRatio;
    const Matrix4x4 p = projector.orthographic ? Matrix4x4::Ortho(-aspect * size, aspect * size, -size, size, near, far)
                                               : Matrix4x4::Perspective(projector.fieldOfView, aspect, near, far);
    return ProjectionToTexture(p, near, far) * GetTransform()->WorldToLocalMatrix();
}

Vector3 MWProjectorForSRP::projectorDir() const {
    return GetTransform()->Forward();
}

// Needs the projector and the mesh to exist. The corners are in local space, so moving the object
// needs no update, but a change to the projector's clip planes, size, angle or aspect does.
void MWProjectorForSRP::UpdateFrustum() {
    if (!m_frustumVertices) {
        m_frustumVertices.emplace();
    }
    const Projector& projector = *m_projector;
    const auto halfSizeAt = [&](float depth) {
        const float y = projector.orthographic ? projector.orthographicSize
                                               : depth * std::tan(projector.fieldOfView * kHalfDegreesToRadians);
        return Vector2(y * projector.aspectRatio, y);
    };
    std::array<Vector3, 8>& corners = *m_frustumVertices;
    // Near corners go to 0 to 3 and far ones to 4 to 7, the order that kFaces relies on. With a
    // field of view of 90, aspect 2, near 1 and far 10, corner 0 is (-2, -1, 1) and corner 7 is
    // (20, 10, 10).
    for (const auto& [first, depth] : {std::pair{0, projector.nearClipPlane}, {4, projector.farClipPlane}}) {
        const Vector2 half = halfSizeAt(depth);
        corners[first + 0] = {-half.x, -half.y, depth};
        corners[first + 1] = {-half.x, half.y, depth};
        corners[first + 2] = {half.x, -half.y, depth};
        corners[first + 3] = {half.x, half.y, depth};
    }
    m_meshFrustum->SetData({.vertices = {corners.begin(), corners.end()},
                            .indices = {s_frustumTriangles.begin(), s_frustumTriangles.end()},
                            .subMeshes = {{0, static_cast<int>(s_frustumTriangles.size())}}});
}

void MWProjectorForSRP::OnEnable() {
    // The two ids are equal only until they are named here, so later calls skip the block.
    if (s_shaderPropIdStencilRef == s_shaderPropIdStencilMask) {
        s_shaderPropIdStencilRef = "PROJSRP_StencilRef";
        s_shaderPropIdStencilMask = "PROJSRP_StencilMask";
        s_shaderPropIdWorldToProjector = "_MWWorldToProjector";
        s_shaderPropIdWorldProjectDir = "_MWWorldProjectDir";
    }
    m_projector = GetGameObject()->GetOrAddComponent<Projector>();
    // The component only supplies settings; the drawing is done in Render.
    m_projector->SetEnabled(false);
    if (!m_meshFrustum) {
        m_meshFrustum = CreateObject<Mesh>();
        m_meshFrustum->SetName("Projector Frustum");
    }
    UpdateFrustum();
    HVPipeline::HVBeginFrameRendering += Bind(this, &MWProjectorForSRP::OnBeginFrameRendering);
}

void MWProjectorForSRP::OnDisable() {
    HVPipeline::HVBeginFrameRendering -= Bind(this, &MWProjectorForSRP::OnBeginFrameRendering);
}

// Frees the two objects made here. The projector's own material is not one of them and is left
// alone.
void MWProjectorForSRP::OnDestroy() {
    if (m_meshFrustum) {
        Destroy(m_meshFrustum);
    }
    if (m_copiedProjectorMaterial) {
        Destroy(m_copiedProjectorMaterial);
    }
}

// An empty list stands for the main camera alone.
bool MWProjectorForSRP::Qualifies(Handle<Camera> camera) const {
    return m_cameras.empty() ? camera == HVPipeline::mainCamera()
                             : std::ranges::find(m_cameras, camera) != m_cameras.end();
}

void MWProjectorForSRP::OnBeginFrameRendering(RenderContext& context, std::span<const Handle<Camera>> cameras) {
    if (!m_projector || !m_projector->material) {
        return;
    }
    // Starts the frame's culls over, while the result slots of earlier frames are kept for reuse.
    m_cullCount = 0;
    for (const Handle<Camera>& camera : cameras) {
        if (camera && Qualifies(camera) && StartCullingIfVisible(context, camera)) {
            AddProjector(this, camera);
        }
    }
}

// Returns false, without culling, when there are no corners or culling parameters yet or when the
// volume is out of view. Otherwise the result is stored for Render to find.
bool MWProjectorForSRP::StartCullingIfVisible(RenderContext&, Handle<Camera> camera) {
    std::optional<CullingParameters> parameters = m_frustumVertices ? CullingParameters::Of(*camera) : std::nullopt;
    if (!parameters) {
        return false;
    }
    if (!m_temporaryData) {
        m_temporaryData = std::make_unique<TemporaryData>();
        m_temporaryData->m_clipPlanes.reserve(kClipPlaneRoom);
    }
    std::array<Vector3, 8>& world = m_temporaryData->m_vertices;
    const Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
    Vector3 centre;
    for (size_t corner = 0; corner < world.size(); ++corner) {
        world[corner] = toWorld.MultiplyPoint3x4((*m_frustumVertices)[corner]);
        centre += world[corner] / 8;
    }

    const std::span<const Plane> cameraPlanes = parameters->planes.All();
    // One byte per corner and one bit per camera plane, so there is room for 8 planes. If corner 2
    // is behind planes 0 and 3, its byte is 9, held in bits 16 to 23.
    uint64_t masks = 0;
    for (size_t corner = 0; corner < world.size(); ++corner) {
        uint64_t mask = 0;
        for (size_t plane = 0; plane < cameraPlanes.size(); ++plane) {
            mask |= cameraPlanes[plane].GetDistanceToPoint(world[corner]) < 0 ? uint64_t{1} << plane : 0;
        }
        masks |= mask << (corner * 8);
    }
    // Out of view only when one camera plane has every corner behind it: corners behind different planes may still
    // hold the view between them.
    uint64_t common = 0xff;
    for (size_t corner = 0; corner < world.size(); ++corner) {
        common &= masks >> (corner * 8);
    }
    if ((common & 0xff) != 0) {
        return false;
    }

    std::vector<Plane>& planes = m_temporaryData->m_clipPlanes;
    planes.clear();
    uint64_t remembered = 0;
    // A face with its four corners behind one camera plane is outside the view, so that camera
    // plane bounds the cull in its place. Other faces contribute their own plane.
    for (const Face& face : kFaces) {
        uint64_t behind = 0xff;
        for (const int corner : face.corners) {
            behind &= masks >> (corner * 8);
        }
        behind &= 0xff;
        if (behind != 0) {
            remembered |= behind;
        } else {
            planes.push_back(InwardPlane(world[face.plane[0]], world[face.plane[1]], world[face.plane[2]], centre));
        }
    }
    // Gathering the planes as bits adds each once, even when it replaces several faces. Stopping
    // at the capacity is harmless to the picture: fewer planes only let more objects through.
    for (size_t plane = 0; plane < cameraPlanes.size() && plane < 8; ++plane) {
        if ((remembered & (uint64_t{1} << plane)) != 0 && planes.size() < CullingPlanes::kCapacity) {
            planes.push_back(cameraPlanes[plane]);
        }
    }

    // The span of camera planes points into these parameters, so it must not be read after the
    // clear. That is why the new planes are built in a separate list first.
    parameters->planes.Clear();
    for (const Plane& plane : planes) {
        parameters->planes.Add(plane);
    }
    parameters->findLights = false;
    NewCull(camera).Cull(*parameters);
    return true;
}

CullResults& MWProjectorForSRP::NewCull(Handle<Camera> camera) {
    // Grows only when the slots in use this frame have run out.
    if (m_cullCount == m_cullingResults.size()) {
        m_cullingResults.emplace_back();
    }
    CameraCull& cull = m_cullingResults[m_cullCount++];
    cull.camera = camera;
    return cull.results;
}

const CullResults* MWProjectorForSRP::CullFor(Handle<Camera> camera) const {
    // Slots past the count may still hold culls from an earlier frame, so the search stops before
    // them.
    const auto end = m_cullingResults.begin() + static_cast<ptrdiff_t>(m_cullCount);
    const auto found =
        std::find_if(m_cullingResults.begin(), end, [&](const CameraCull& cull) { return cull.camera == camera; });
    return found != end ? &found->results : nullptr;
}

void MWProjectorForSRP::AddProjector(Handle<MWProjectorForSRP> projector, Handle<Camera> camera) {
    // One pass serves each camera: a projector joins the one already queued there, and only the
    // first to arrive takes a pass from the pool.
    if (const HVPassEvents::PassList* passes = HVPipeline::GetRenderEventPass(camera, RENDER_PASS_EVENT)) {
        for (const std::shared_ptr<ScriptableRenderEventPass>& pass : *passes) {
            if (auto* projectorPass = dynamic_cast<MWRenderProjectorPass*>(pass.get())) {
                projectorPass->AddProjector(projector);
                return;
            }
        }
    }
    const std::shared_ptr<MWRenderProjectorPass> pass = FreePass(camera);
    pass->AddProjector(projector);
    HVPipeline::AddRenderEventPass(camera, RENDER_PASS_EVENT, pass);
}

void MWProjectorForSRP::Render(RenderContext& context, Handle<Camera> camera, bool enableDynamicBatching,
                               bool enableInstancing) {
    const CullResults* cull = CullFor(camera);
    if (!cull || !m_projector || !m_projector->material) {
        return;
    }
    // Both passes of the stencil material are drawn over the volume before the objects, because
    // the stencil test set up further down reads what they leave.
    if (m_stencilPass) {
        if (!m_stencilProperties) {
            m_stencilProperties = std::make_unique<MaterialPropertyBlock>();
            m_stencilPassCommands = std::make_unique<CommandBuffer>("Projector Stencil");
        }
        m_stencilProperties->SetFloat(s_shaderPropIdStencilRef, static_cast<float>(m_stencilRef));
        m_stencilProperties->SetFloat(s_shaderPropIdStencilMask, static_cast<float>(m_stencilMask));
        m_stencilPassCommands->Clear();
        const Matrix4x4& toWorld = GetTransform()->LocalToWorldMatrix();
        m_stencilPassCommands->DrawMesh(m_meshFrustum, toWorld, m_stencilPass, 0, 0, m_stencilProperties.get());
        m_stencilPassCommands->DrawMesh(m_meshFrustum, toWorld, m_stencilPass, 0, 1, m_stencilProperties.get());
        context.ExecuteCommandBuffer(*m_stencilPassCommands);
    }

    const Material& source = *m_projector->material;
    // A copy is used so that the keyword and the matrices never end up in the projector's own
    // material.
    if (!m_copiedProjectorMaterial) {
        m_copiedProjectorMaterial = &source.Copy();
        m_shaderTagIdList = {"HVForward", "HVForward1"};
    }
    Material& copy = *m_copiedProjectorMaterial;
    // Copied on every call to pick up changes to the source. The keyword and projector values must
    // follow, or the copy could overwrite them.
    copy.CopyPropertiesFromMaterial(source);
    copy.EnableKeyword(PROJECTOR_SHADER_KEYWORD);
    copy.SetMatrix(s_shaderPropIdWorldToProjector, uvProjectionMatrix());
    // The w of 0 marks a direction, which a translation does not move.
    copy.SetVector(s_shaderPropIdWorldProjectDir, Vector4(projectorDir(), 0));

    DrawSettings settings = {.passTags = m_shaderTagIdList,
                             .instancing = enableInstancing,
                             .dynamicBatching = enableDynamicBatching,
                             .overrideMaterial = m_copiedProjectorMaterial};
    if (m_stencilPass) {
        // Draws only where the stencil and the reference agree under the mask: with both set to 1,
        // a stored 3 passes and a stored 2 does not. Both are cut to a byte here, so keep them
        // within 0 to 255.
        settings.state.stencil = StencilState{.compare = CompareFunction::Equal,
                                              .reference = static_cast<uint8_t>(m_stencilRef),
                                              .readMask = static_cast<uint8_t>(m_stencilMask),
                                              .writeMask = 0,
                                              .pass = StencilOp::Zero,
                                              .fail = StencilOp::Keep,
                                              .depthFail = StencilOp::Keep};
    }
    // The camera must show a layer and the projector must not ignore it: a culling mask of 0111
    // with 0010 ignored leaves 0101.
    const FilterSettings filter = FilterSettings::Opaque(camera->CullingMask() & ~m_projector->ignoreLayers);
    context.DrawRenderers(*cull, settings, filter);
}

void MWProjectorForSRP::Describe(ClassBuilder<MWProjectorForSRP>& type) {
    // Only the settings are registered; the mesh, the copied material and the culls are made again
    // at run time.
    type.Name("MWProjectorForSRP")
        .Field("m_cameras", &MWProjectorForSRP::m_cameras, Saved)
        .Field("m_stencilPass", &MWProjectorForSRP::m_stencilPass, Saved)
        .Field("m_stencilRef", &MWProjectorForSRP::m_stencilRef, Saved)
        .Field("m_stencilMask", &MWProjectorForSRP::m_stencilMask, Saved);
}

}  // namespace BraskEngine
