#include "render/effects/fx/ConeCreator.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/Debugger.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

const ShaderName kIntensity = "_Intensity";
const ShaderName kColor = "_Color";
const ShaderName kLightPos = "_LightPos";
const ShaderName kLightAngle = "_LightAngle";
const ShaderName kVolumetricLightForward = "_VolumetricLightForward";
const ShaderName kVolumetricLightPos = "_VolumetricLightPos";
const ShaderName kVolumetricLightColor = "_VolumetricLightColor";

constexpr int kMinSides = 3;
constexpr int kMaxSides = 50;
constexpr int kMinRings = 2;
constexpr int kMaxRings = 20;
/// Keeps a radius of 0 from folding the surface onto its axis.
constexpr float kRadiusPad = 0.001f;
/// Lifts texture v off the seam at the narrow end.
constexpr float kUvLift = 0.05f;

/// Around the axis from +y, a quarter turn on, so that four sides give a square whose edges follow x and y.
float SideAngle(int k, int n) {
    const float step = 2 * Mathf::kPi / static_cast<float>(n);
    return std::fmod(step * static_cast<float>(k % n), 2 * Mathf::kPi) + Mathf::kPi / 4;
}

/// The beam is light itself: it neither casts nor takes shadows, nor is lit by the probes around it.
void Unlit(Renderer& renderer) {
    renderer.SetShadowCastingMode(ShadowCastingMode::Off);
    renderer.SetReceiveShadows(false);
    renderer.SetLightProbeUsage(LightProbeUsage::Off);
}

}  // namespace

Handle<Mesh> ConeCreator::CreateConeMesh(int sides, int rings, float radiusStart, float radiusEnd, float length) {
    const float a = std::max(0.0f, radiusStart);
    const float b = std::max(a, radiusEnd);
    const int n = std::max(kMinSides, sides);
    // A stored ring count below 2 would divide by zero.
    rings = std::clamp(rings, kMinRings, kMaxRings);
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    if (length == 0) {
        Debugger::LogError("CreateConeMesh len == 0");
        return mesh;
    }
    const float slope = std::atan((b - a) / length);
    const float s = std::sin(slope);
    const float c = std::cos(slope);
    const int columns = n + 1;
    std::vector<Vector3> positions(static_cast<size_t>(rings * columns));
    std::vector<Vector3> normals(positions.size());
    std::vector<Vector2> uvs(positions.size());
    for (int i = 0; i < rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings - 1);
        const float r = Mathf::Lerp(a, b, t) + kRadiusPad;
        for (int k = 0; k <= n; ++k) {
            const float phi = SideAngle(k, n);
            const size_t v = static_cast<size_t>(i * columns + k);
            positions[v] = {r * std::sin(phi), r * std::cos(phi), t * length};
            normals[v] = {c * std::sin(phi), c * std::cos(phi), -s};
            uvs[v] = {static_cast<float>(k) / static_cast<float>(n), t + kUvLift};
        }
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(n * (rings - 1) * 6));
    for (int i = 0; i < rings - 1; ++i) {
        for (int k = 0; k < n; ++k) {
            const int p = i * columns + k;
            const int q = p + columns;
            triangles.insert(triangles.end(), {p, q, p + 1, p + 1, q, q + 1});
        }
    }
    mesh->SetVertices(positions);
    mesh->SetTriangles(triangles);
    mesh->SetUVs(0, uvs);
    mesh->SetNormals(normals);
    return mesh;
}

Handle<Mesh> ConeCreator::CreateWickMesh(int sides, float radiusStart) {
    const float r = std::max(0.0f, radiusStart) + kRadiusPad;
    const int n = std::max(kMinSides, sides);
    std::vector<Vector3> positions(static_cast<size_t>(n + 2));
    std::vector<Vector3> normals(positions.size(), Vector3(0, 0, -1));
    std::vector<Vector2> uvs(positions.size());
    uvs[0] = {0.5f, 0.5f};
    for (int k = 0; k <= n; ++k) {
        const float phi = SideAngle(k, n);
        float x = std::sin(phi);
        float y = std::cos(phi);
        positions[static_cast<size_t>(k + 1)] = {r * x, r * y, 0};
        if (n == 4) {
            // The square's texture reaches its corners.
            x = std::clamp(2 * x, -1.0f, 1.0f);
            y = std::clamp(2 * y, -1.0f, 1.0f);
        }
        uvs[static_cast<size_t>(k + 1)] = {0.5f * x + 0.5f, 0.5f * y + 0.5f};
    }
    std::vector<int> triangles;
    triangles.reserve(static_cast<size_t>(3 * n));
    for (int k = 0; k < n; ++k) {
        triangles.insert(triangles.end(), {0, k + 1, k + 2});
    }
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    mesh->SetVertices(positions);
    mesh->SetTriangles(triangles);
    mesh->SetUVs(0, uvs);
    mesh->SetNormals(normals);
    return mesh;
}

Handle<Mesh> ConeCreator::CreateMesh() const {
    return CreateConeMesh(sides, segments, coneRadiusStart, coneRadiusEnd, lenghtZ);
}

Handle<Mesh> ConeCreator::CreateWickMesh() const {
    return CreateWickMesh(sides, coneRadiusStart);
}

void ConeCreator::SetIsLetOtherObjsGetLight(bool value) {
    isLetOtherObjsGetLight = value;
    OnMeshParamsChange();
}

void ConeCreator::SetSides(int value) {
    sides = std::clamp(value, kMinSides, kMaxSides);
    OnMeshParamsChange();
}

void ConeCreator::SetSegments(int value) {
    segments = std::clamp(value, kMinRings, kMaxRings);
    OnMeshParamsChange();
}

void ConeCreator::SetConeRadiusStart(float value) {
    coneRadiusStart = std::clamp(value, 0.0f, coneRadiusEnd);
    OnMeshParamsChange();
}

void ConeCreator::SetConeRadiusEnd(float value) {
    coneRadiusEnd = std::max(value, coneRadiusStart);
    OnMeshParamsChange();
}

void ConeCreator::SetLenghtZ(float value) {
    lenghtZ = std::max(value, 0.0f);
    OnMeshParamsChange();
}

void ConeCreator::SetIntensity(float value) {
    intensity = std::max(value, 0.0f);
    OnMeshParamsChange();
}

void ConeCreator::SetVolumetricColor(const Color& value) {
    color = value;
    OnMeshParamsChange();
}

void ConeCreator::SetReceiveIntensity(float value) {
    receiveIntensity = std::max(value, 0.0f);
    OnMeshParamsChange();
}

void ConeCreator::GiveMesh(MeshFilter& filter, Handle<Mesh>& own, Handle<Mesh> made) {
    filter.SetSharedMesh(made);
    if (own) {
        DestroyImmediate(own.Get());
    }
    own = made;
}

void ConeCreator::OnMeshParamsChange() {
    if (m_meshFilter) {
        GiveMesh(*m_meshFilter, m_coneMesh, CreateMesh());
    }
    if (m_wickMeshFilter) {
        GiveMesh(*m_wickMeshFilter, m_wickMesh, CreateWickMesh());
    }
    SetGlobalShaderParems();
    UpdateMaterial();
}

void ConeCreator::Awake() {
    m_meshRenderer = GetComponent<MeshRenderer>();
    m_hasPropertyBlock = true;
    InitForEditorMode();
    InitWick();
    UpdateMaterial();
    SetGlobalShaderParems();
    EnableVolumeLightKeyword();
}

void ConeCreator::Update() {
    SetGlobalShaderParems();
    UpdateMaterial();
    AdjustLightScale();
}

void ConeCreator::OnEnable() {
    if (!enableVolumeLightKeyword) {
        EnableVolumeLightKeyword();
    }
}

void ConeCreator::OnDisable() {
    if (isLetOtherObjsGetLight) {
        Shader::DisableKeyword(VOLUME_LIGHT_KEYWORD);
        enableVolumeLightKeyword = false;
    }
}

void ConeCreator::OnDestroy() {
    for (Handle<Mesh>* own : {&m_coneMesh, &m_wickMesh}) {
        if (*own) {
            DestroyImmediate(own->Get());
        }
    }
}

void ConeCreator::InitForEditorMode() {
    if (m_meshRenderer) {
        Unlit(*m_meshRenderer);
    }
    m_meshFilter = GetComponent<MeshFilter>();
    if (m_meshFilter && !m_meshFilter->SharedMesh()) {
        GiveMesh(*m_meshFilter, m_coneMesh, CreateMesh());
    }
}

void ConeCreator::InitWick() {
    const Handle<Transform> parent = GetTransform()->Parent();
    if (!wick) {
        if (!parent || parent->ChildCount() < 2) {
            wick = GameObject::Create("tijiguang_wick");
            wick->GetTransform()->SetPosition(GetTransform()->Position());
            wick->GetTransform()->SetRotation(GetTransform()->Rotation());
            wick->GetTransform()->SetParent(parent, true);
        } else {
            wick = parent->GetChild(1)->GetGameObject();
        }
    }
    m_wickMeshRenderer = wick->GetComponent<MeshRenderer>();
    if (!m_wickMeshRenderer) {
        m_wickMeshRenderer = wick->AddComponent<MeshRenderer>();
        Unlit(*m_wickMeshRenderer);
    }
    m_wickMeshFilter = wick->GetComponent<MeshFilter>();
    if (!m_wickMeshFilter) {
        m_wickMeshFilter = wick->AddComponent<MeshFilter>();
    }
    if (!m_wickMeshFilter->SharedMesh()) {
        GiveMesh(*m_wickMeshFilter, m_wickMesh, CreateWickMesh());
    }
}

void ConeCreator::UpdateMaterial() {
    if (!m_hasPropertyBlock || lenghtZ == 0) {
        return;
    }
    const Vector3 position = GetTransform()->Position();
    m_materialPropertyBlock.SetFloat(kIntensity, intensity);
    m_materialPropertyBlock.SetColor(kColor, color);
    m_materialPropertyBlock.SetVector(kLightPos, {position.x, position.y, position.z, 1});
    m_materialPropertyBlock.SetFloat(kLightAngle, std::atan((coneRadiusEnd - coneRadiusStart) / lenghtZ));
    if (m_meshRenderer) {
        m_meshRenderer->SetPropertyBlock(m_materialPropertyBlock);
    }
    if (m_wickMeshRenderer) {
        m_wickMeshRenderer->SetPropertyBlock(m_materialPropertyBlock);
    }
}

void ConeCreator::SetGlobalShaderParems() const {
    MaterialPropertyBlock& globals = Shader::Globals();
    const Handle<Transform> parent = GetTransform()->Parent();
    if (!isLetOtherObjsGetLight || lenghtZ == 0 || !parent) {
        globals.SetVector(kVolumetricLightForward, {0, 0, 0, 0});
        return;
    }
    const Vector3 forward = parent->TransformVector({0, 0, 1});
    globals.SetVector(kVolumetricLightForward, {forward.x, forward.y, forward.z, std::atan(coneRadiusEnd / lenghtZ)});
    const Vector3 position = parent->Position();
    globals.SetVector(kVolumetricLightPos, {position.x, position.y, position.z, receiveIntensity});
    globals.SetColor(kVolumetricLightColor, color);
}

void ConeCreator::EnableVolumeLightKeyword() {
    if (!isLetOtherObjsGetLight) {
        return;
    }
    if (!enableVolumeLightKeyword) {
        Shader::EnableKeyword(VOLUME_LIGHT_KEYWORD);
    }
    enableVolumeLightKeyword = true;
}

void ConeCreator::AdjustLightScale() const {
    if (const Handle<Transform> parent = GetTransform()->Parent()) {
        parent->SetLocalScale({scaleWidth, scaleHeight, 1});
    }
}

void ConeCreator::Describe(ClassBuilder<ConeCreator>& type) {
    using Self = ConeCreator;
    type.Field("isLetOtherObjsGetLight", &Self::isLetOtherObjsGetLight, Saved)
        .Field("sides", &Self::sides, Saved)
        .Field("segments", &Self::segments, Saved)
        .Field("coneRadiusStart", &Self::coneRadiusStart, Saved)
        .Field("coneRadiusEnd", &Self::coneRadiusEnd, Saved)
        .Field("lenghtZ", &Self::lenghtZ, Saved)
        .Field("intensity", &Self::intensity, Saved)
        .Field("color", &Self::color, Saved)
        .Field("receiveIntensity", &Self::receiveIntensity, Saved)
        .Field("scaleWidth", &Self::scaleWidth, Saved | Scripted)
        .Field("scaleHeight", &Self::scaleHeight, Saved | Scripted)
        .Field("wick", &Self::wick, Saved)
        .Property("IsLetOtherObjsGetLight", &Self::IsLetOtherObjsGetLight, &Self::SetIsLetOtherObjsGetLight, Scripted)
        .Property("Sides", &Self::Sides, &Self::SetSides, Scripted)
        .Property("Segments", &Self::Segments, &Self::SetSegments, Scripted)
        .Property("ConeRadiusStart", &Self::ConeRadiusStart, &Self::SetConeRadiusStart, Scripted)
        .Property("ConeRadiusEnd", &Self::ConeRadiusEnd, &Self::SetConeRadiusEnd, Scripted)
        .Property("LenghtZ", &Self::LenghtZ, &Self::SetLenghtZ, Scripted)
        .Property("Intensity", &Self::Intensity, &Self::SetIntensity, Scripted)
        .Property("VolumetricColor", &Self::VolumetricColor, &Self::SetVolumetricColor, Scripted)
        .Property("ReceiveIntensity", &Self::ReceiveIntensity, &Self::SetReceiveIntensity, Scripted)
        .Method("CreateMesh", &Self::CreateMesh, Scripted)
        .Method("CreateWickMesh", Overload<>(&Self::CreateWickMesh), Scripted)
        .Method("CreateWickMesh", Overload<int, float>(&Self::CreateWickMesh), Scripted)
        .Method("CreateConeMesh", &Self::CreateConeMesh, Scripted);
}
