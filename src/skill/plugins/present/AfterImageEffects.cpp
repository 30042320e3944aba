/*
 * Keeps a fading trail of baked mesh snapshots behind a skinned mesh. Each frame the component
 * either ages and draws its trail or, when switched off, empties it. Creation runs before drawing,
 * so a new snapshot shows in the frame that made it. A snapshot is a record holding its own mesh,
 * material copy and placement, and destroying the record frees the mesh and the material. The
 * spacing of snapshots counts frame time, while their age counts real time since start-up.
 */
#include "skill/plugins/present/AfterImageEffects.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

// The engine's blend factors.
constexpr int kBlendZero = 0;
constexpr int kBlendOne = 1;
constexpr int kBlendSrcAlpha = 5;
constexpr int kBlendOneMinusSrcAlpha = 10;
constexpr int kAlphaTestQueue = 2450;
constexpr int kTransparentQueue = 3000;

// Built on first use and then kept, so the name is not looked up again for each image in each
// frame.
const ShaderName& ColorName() {
    static const ShaderName s_name("_Color");
    return s_name;
}

}  // namespace

AfterImage::AfterImage(Handle<Mesh> mesh, Handle<Material> material, const Matrix4x4& matrix, float alpha,
                       float startTime, float duration)
    : _Mesh(mesh), _Material(material), _Matrix(matrix), _Alpha(alpha), _StartTime(startTime), _Duration(duration) {}

// The mesh and the material were created for this record alone, so they go with it. The tests
// cover a default-constructed record and parts that are already gone.
void AfterImage::OnDestroy() {
    if (_Mesh) {
        DestroyImmediate(_Mesh);
    }
    if (_Material) {
        DestroyImmediate(_Material);
    }
}

// No field is marked Saved: the records exist only at run time.
void AfterImage::Describe(ClassBuilder<AfterImage>& type) {
    type.Field("_Mesh", &AfterImage::_Mesh, Scripted)
        .Field("_Material", &AfterImage::_Material, Scripted)
        .Field("_Matrix", &AfterImage::_Matrix, Scripted)
        .Field("_Alpha", &AfterImage::_Alpha, Scripted)
        .Field("_StartTime", &AfterImage::_StartTime, Scripted)
        .Field("_Duration", &AfterImage::_Duration, Scripted);
}

void AfterImageEffects::Awake() {
    _SkinnedMeshRenderer = GetComponent<SkinnedMeshRenderer>();
    const Vector3 scale = GetTransform()->LossyScale();
    // The inverse of the world scale, taken once at wake-up. An object scaled by 2 gets 0.5 here,
    // and a later change of scale does not update it.
    _Scale = {1 / scale.x, 1 / scale.y, 1 / scale.z};
}

void AfterImageEffects::Update() {
    // Without a renderer there is nothing to bake, so the effect switches itself off and has to be
    // opened again by its user.
    if (!_SkinnedMeshRenderer) {
        _OpenAfterImage = false;
        return;
    }
    if (_OpenAfterImage && _SkinnedMeshRenderer->IsEnabled()) {
        _Time += Time::DeltaTime();
        CreateAfterImage();
        UpdateAfterImage();
    } else {
        ClearAfterImageList();
    }
}

void AfterImageEffects::CreateAfterImage() {
    if (_Time < _IntervalTime || !_SkinnedMeshRenderer) {
        return;
    }
    // The surplus is dropped, not carried over. With an interval of 0.2 and frames of 0.15 s, an
    // image comes at 0.30 and counting restarts from 0. Resetting before the material test also
    // means that a missing material is tried again only after another full interval.
    _Time = 0;
    const Handle<Material> shared = _SkinnedMeshRenderer->SharedMaterial();
    if (!shared) {
        return;
    }
    const Handle<Mesh> mesh = CreateObject<Mesh>();
    _SkinnedMeshRenderer->BakeMesh(*mesh);
    // The fade and the blend mode are written to this copy, so the renderer's shared material
    // keeps its look.
    Material& material = shared->Copy();
    SetMaterialRenderingMode(material, _RenderingMode);
    // The rightmost factor applies first and cancels the object's scale (2 * 0.5 = 1), leaving its
    // position and rotation.
    const Matrix4x4 placement = GetTransform()->LocalToWorldMatrix() * Matrix4x4::TRS({}, {}, _Scale);
    // Alpha and lifetime are stored in the record, so changing the settings later affects new
    // images only.
    _AfterImageList.push_back(CreateObject<AfterImage>(mesh, &material, placement, _InitialAlpha,
                                                       Time::RealtimeSinceStartup(), _SurvivalTime));
}

void AfterImageEffects::UpdateAfterImage() {
    const float now = Time::RealtimeSinceStartup();
    for (size_t index = 0; index < _AfterImageList.size();) {
        const Handle<AfterImage> image = _AfterImageList[index];
        const float elapsed = image ? now - image->_StartTime : 0;
        if (!image || elapsed > image->_Duration) {
            // Erasing moves the next record into this index, so the index stays put. The record
            // leaves the list before it is destroyed.
            _AfterImageList.erase(_AfterImageList.begin() + static_cast<std::ptrdiff_t>(index));
            if (image) {
                DestroyImmediate(image);
            }
            continue;
        }
        // A record that lost its mesh or material is not drawn, but stays listed until its time
        // runs out.
        if (!image->_Mesh || !image->_Material) {
            ++index;
            continue;
        }
        Material& material = *image->_Material;
        if (material.HasProperty(ColorName())) {
            // Each frame takes its share of what the last one left, so the fade quickens towards the end.
            image->_Alpha *= 1 - elapsed / image->_Duration;
            // The colour is shared by the whole trail and its alpha is overwritten for each image,
            // so only its red, green and blue act as settings.
            _AfterImageColor.a = image->_Alpha;
            material.SetColor(ColorName(), _AfterImageColor);
        }
        Graphics::DrawMesh(*image->_Mesh, 0, material, image->_Matrix, {.layer = GetGameObject()->Layer()});
        ++index;
    }
}

void AfterImageEffects::ClearAfterImageList() {
    // The list is emptied before the first record is destroyed, so code reached from the
    // destruction never sees a half-cleared list.
    for (const Handle<AfterImage> image : std::exchange(_AfterImageList, {})) {
        if (image) {
            DestroyImmediate(image);
        }
    }
}

// Sets blending, depth writing, keywords and queue together, since they have to agree. With alpha
// 0.25, Fade mixes 0.25 of the image with 0.75 of the background, while Transparent adds the whole
// colour to 0.75 of the background, expecting it to be already multiplied by alpha.
void AfterImageEffects::SetMaterialRenderingMode(Material& material, RenderingMode mode) {
    struct Setup {
        int source, destination, zWrite, queue;
        const char* keyword;
    };
    Setup setup;
    switch (mode) {
        case RenderingMode::Opaque:
            setup = {kBlendOne, kBlendZero, 1, -1, nullptr};
            break;
        case RenderingMode::Cutout:
            setup = {kBlendOne, kBlendZero, 1, kAlphaTestQueue, "_ALPHATEST_ON"};
            break;
        case RenderingMode::Fade:
            setup = {kBlendSrcAlpha, kBlendOneMinusSrcAlpha, 0, kTransparentQueue, "_ALPHABLEND_ON"};
            break;
        case RenderingMode::Transparent:
            setup = {kBlendOne, kBlendOneMinusSrcAlpha, 0, kTransparentQueue, "_ALPHAPREMULTIPLY_ON"};
            break;
        default:
            // SetRenderingMode casts any integer to the enum, so an unknown mode can arrive here.
            // It leaves the material untouched.
            return;
    }
    // The blend and depth state read floats.
    material.SetFloat("_SrcBlend", static_cast<float>(setup.source));
    material.SetFloat("_DstBlend", static_cast<float>(setup.destination));
    material.SetFloat("_ZWrite", static_cast<float>(setup.zWrite));
    // The material may come with another mode's keyword on, so all but the chosen one are switched
    // off. Opaque has none, and its null must be tested before the comparison, because a
    // string_view cannot be compared with a null pointer.
    for (const char* keyword : {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"}) {
        if (setup.keyword && std::string_view(keyword) == setup.keyword) {
            material.EnableKeyword(keyword);
        } else {
            material.DisableKeyword(keyword);
        }
    }
    material.SetRenderQueue(setup.queue);
}

void AfterImageEffects::Describe(ClassBuilder<AfterImageEffects>& type) {
    BRASK_ENUM(RenderingMode, Opaque, Cutout, Fade, Transparent);
    // The rendering mode is saved but not open to scripts as a field; they set it as an integer
    // through SetRenderingMode.
    type.Field("_OpenAfterImage", &AfterImageEffects::_OpenAfterImage, Saved | Scripted)
        .Field("_AfterImageColor", &AfterImageEffects::_AfterImageColor, Saved | Scripted)
        .Field("_RenderingMode", &AfterImageEffects::_RenderingMode, Saved)
        .Field("_SurvivalTime", &AfterImageEffects::_SurvivalTime, Saved | Scripted)
        .Field("_IntervalTime", &AfterImageEffects::_IntervalTime, Saved | Scripted)
        .Field("_InitialAlpha", &AfterImageEffects::_InitialAlpha, Saved | Scripted)
        .Field("_AfterImageList", &AfterImageEffects::_AfterImageList, Scripted)
        .Method("SetRenderingMode", &AfterImageEffects::SetRenderingMode, Scripted)
        .Method("ClearAfterImageList", &AfterImageEffects::ClearAfterImageList, Scripted);
}
