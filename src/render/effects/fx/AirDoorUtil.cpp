#include "render/effects/fx/AirDoorUtil.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

const ShaderName kMainTex = "_MainTex";
const ShaderName kDetailTex = "_DetailTex";
const ShaderName kMaskTex = "_MaskTex";

float Stretch(const Vector3& scale, AirDoorUtil::eDirect direction) {
    return direction == AirDoorUtil::eDirect::ey ? scale.z : scale.x;
}

bool IsStretchedAlongX(int child) {
    return child == 0 || child == 3;
}

}  // namespace

void AirDoorUtil::Start() {
    originPos = GetTransform()->Position();
}

void AirDoorUtil::Update() {
    if (materialList.empty()) {
        OnInitialized();
    }
    if (GetGameObject()->GetHideFlags() == HideFlags::DontSave) {
        GetGameObject()->SetHideFlags(HideFlags::None);
    }
    const Vector3 scale = GetTransform()->LocalScale();
    for (const std::vector<MaterData>& part : materialList) {
        for (const MaterData& data : part) {
            if (!data.mat) {
                continue;
            }
            Material& material = *data.mat;
            const float s = Stretch(scale, data.edt);
            if (material.HasProperty(kMainTex) && material.HasProperty(kDetailTex)) {
                material.SetTextureScale(kMainTex, {data.mainScale.x, s * data.mainScale.y});
                material.SetTextureScale(kDetailTex, {data.detailScale.x, s * data.detailScale.y});
            } else if (material.HasProperty(kMainTex) && material.HasProperty(kMaskTex)) {
                material.SetTextureScale(kMainTex, {s * data.mainScale.x, data.mainScale.y});
                material.SetTextureScale(kMaskTex, {s * data.detailScale.x, data.detailScale.y});
            }
        }
    }
}

void AirDoorUtil::OnDestroy() {
    for (const std::vector<MaterData>& part : materialList) {
        for (const MaterData& data : part) {
            if (data.mat) {
                Destroy(data.mat.Get());
            }
        }
    }
}

void AirDoorUtil::OnInitialized() {
    const Transform& transform = *GetTransform();
    const Vector3 scale = transform.LocalScale();
    materialList.resize(static_cast<size_t>(std::max(transform.ChildCount(), static_cast<int>(materialList.size()))));
    for (int i = 0; i < transform.ChildCount(); ++i) {
        std::vector<MaterData>& part = materialList[static_cast<size_t>(i)];
        part.clear();
        const GameObject& child = *transform.GetChild(i)->GetGameObject();
        for (const Handle<Renderer>& renderer : child.GetComponentsInChildren<Renderer>()) {
            const Handle<Material> shared = renderer->SharedMaterial();
            if (!shared) {
                continue;
            }
            MaterData data;
            data.mat = Instantiate(shared);
            data.mat->SetName(shared->Name());
            renderer->SetSharedMaterial(data.mat);
            const bool hasDetail = shared->HasProperty(kDetailTex);
            if (shared->HasProperty(kMainTex)) {
                data.mainScale = shared->GetTextureScale(kMainTex);
            }
            if (hasDetail) {
                data.detailScale = shared->GetTextureScale(kDetailTex);
            } else if (shared->HasProperty(kMaskTex)) {
                data.detailScale = shared->GetTextureScale(kMaskTex);
            }
            data.edt = IsStretchedAlongX(i) ? eDirect::ex : eDirect::ey;
            const float s = Stretch(scale, data.edt);
            if (s != 0 && hasDetail) {
                data.mainScale.y /= s;
                data.detailScale.y /= s;
            } else if (s != 0 && shared->HasProperty(kMaskTex)) {
                data.mainScale.x /= s;
                data.detailScale.x /= s;
            }
            part.push_back(data);
        }
    }
}

void AirDoorUtil::MaterData::Describe(ClassBuilder<MaterData>& type) {
    type.Field("mat", &MaterData::mat, Saved)
        .Field("mainScale", &MaterData::mainScale, Saved)
        .Field("detailScale", &MaterData::detailScale, Saved)
        .Field("edt", &MaterData::edt, Saved);
}

void AirDoorUtil::Describe(ClassBuilder<AirDoorUtil>& type) {
    BRASK_ENUM(AirDoorUtil::eDirect, ex, ey);
    type.Field("originPos", &AirDoorUtil::originPos, Saved);
}
