/*
 * Checks what a low-detail face does to its materials and textures when it is pooled, reused or
 * dressed. The shaders are stubs, because the face decides by which shader a material uses and not
 * by how it draws. Each test builds its face through a helper that activates the model last, so
 * the component finds its renderer and first diffuse texture in place when it wakes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "customise/FaceModelDataLow.h"
#include "customise/LookAtCtrl.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using CharacterCustomize::FaceModelDataLow;

std::string ShaderNamed(std::string_view name) {
    return "#pragma shader \"" + std::string(name) + R"("
#pragma property texture _Diffuse white
#pragma pass
#include "engine/Object.glsl"
#ifdef VERTEX
void main() { gl_Position = vec4(a_position.xyz, 1.0); }
#else
out vec4 o_color;
void main() { o_color = vec4(1.0); }
#endif
)";
}

/// A low face whose material is drawn with the skin shader, or with another one.
class FaceModel : public test::FreshSceneTest {
protected:
    FaceModel() {
        content.Add("Skin.shader", ShaderNamed("TA/Character/Skin_full"))
            .Add("Cloth.shader", ShaderNamed("TA/Character/Cloth"))
            .Add("Other.shader", ShaderNamed("TA/Other"));
        // The three shaders are added before the content is opened, and Load is called only after
        // that.
        content.Open();
        skin = &content.Load<Shader>("Skin.shader");
        raw = CreateObject<Texture2D>(2, 2);
    }

    Handle<FaceModelDataLow> Face(Shader& shader) {
        const Handle<GameObject> model = GameObject::Create("Low");
        model->SetActive(false);
        const Handle<SkinnedMeshRenderer> renderer = model->AddComponent<SkinnedMeshRenderer>();
        const Handle<Material> material = CreateObject<Material>(&shader);
        // This is the texture the face must remember as its first one, so it is set before the
        // component wakes. A diffuse set later counts as a replacement to be undone.
        material->SetTexture("_Diffuse", raw);
        renderer->SetSharedMaterials({material});
        const Handle<FaceModelDataLow> face = model->AddComponent<FaceModelDataLow>();
        face->skinnedMeshRenderer = renderer;
        model->SetActive(true);
        return face;
    }

    test::PackedContent content;
    Shader* skin = nullptr;
    Handle<Texture2D> raw;
};

TEST_F(FaceModel, AReusedModelGetsItsFirstDiffuseBackOnlyFromTheSkinShader) {
    const Handle<FaceModelDataLow> face = Face(*skin);
    const Handle<Material> material = face->skinnedMeshRenderer->SharedMaterial();
    // Stands for a baked face laid over the first diffuse. The reuse has to bring back raw itself,
    // so the check compares handles and not contents.
    material->SetTexture("_Diffuse", CreateObject<Texture2D>(4, 4));
    face->PoolReuse();
    EXPECT_EQ(material->GetTexture("_Diffuse"), raw);

    const Handle<FaceModelDataLow> other = Face(content.Load<Shader>("Other.shader"));
    const Handle<Texture2D> baked = CreateObject<Texture2D>(4, 4);
    other->skinnedMeshRenderer->SharedMaterial()->SetTexture("_Diffuse", baked);
    // Under another shader the reset leaves the material alone, and the replacement texture stays
    // in place.
    other->ResetRawTexture();
    EXPECT_EQ(other->skinnedMeshRenderer->SharedMaterial()->GetTexture("_Diffuse"), baked);
}

TEST_F(FaceModel, ParkingGivesTheBakedTextureBackOnce) {
    const Handle<FaceModelDataLow> face = Face(*skin);
    const Handle<RenderTexture> first = RenderTexture::GetTemporary(8, 8);
    face->faceBakedRT = first;
    face->PoolReset();
    EXPECT_FALSE(face->faceBakedRT);
    // By now faceBakedRT is empty, so the second parking has nothing to release. Keeping the
    // handle after the first would give the same texture back twice, and the pool could then lend
    // it to two users.
    face->PoolReset();
    EXPECT_EQ(RenderTexture::GetTemporary(8, 8), first) << "the pool hands the same texture out again";
}

TEST_F(FaceModel, TheClothSkinTakesTheReplacedOnesPlaceOnce) {
    const Handle<FaceModelDataLow> face = Face(*skin);
    const Handle<Material> cloth = CreateObject<Material>(&content.Load<Shader>("Cloth.shader"));
    const Handle<Material> replaced = CreateObject<Material>(skin);
    const Handle<Material> other = CreateObject<Material>(&content.Load<Shader>("Other.shader"));
    face->clothSkinMat = cloth;
    face->replacedSkinMat = replaced;
    const Handle<SkinnedMeshRenderer> clothes = GameObject::Create("Clothes")->AddComponent<SkinnedMeshRenderer>();
    // The second slot holds a new material and not the replaced one itself, so a slot is
    // recognised by its shader and not by its identity. The first slot has an unrelated shader and
    // must keep its material.
    clothes->SetSharedMaterials({other, CreateObject<Material>(skin)});
    face->UpdateClothLodsMat(clothes);
    EXPECT_THAT(clothes->SharedMaterials(), testing::ElementsAre(other, cloth));

    const Handle<Material> stillSkin = CreateObject<Material>(skin);
    // The first slot is also a new material, different from the face's cloth one, yet its shader
    // is enough to mark the clothes as done. The search ends there, and the skin in the later slot
    // stays.
    clothes->SetSharedMaterials({CreateObject<Material>(&content.Load<Shader>("Cloth.shader")), stillSkin});
    const std::vector<Handle<Material>> before = clothes->SharedMaterials();
    face->UpdateClothLodsMat(clothes);
    EXPECT_EQ(clothes->SharedMaterials(), before) << "already swapped, though a later slot holds the skin";
}

TEST_F(FaceModel, LookingAtTheCameraIsSwitchedOnTheHeadsController) {
    const Handle<FaceModelDataLow> face = Face(*skin);
    // No controller is set yet, so this call must pass without effect. The next one, with
    // lookAtForHead filled, turns looking on.
    face->startLookAt();
    const Handle<CharacterCustomize::LookAtCtrl> look =
        face->GetGameObject()->AddComponent<CharacterCustomize::LookAtCtrl>();
    face->lookAtForHead = look;
    face->startLookAt();
    EXPECT_TRUE(look->enableLookat);
    face->stopLookAt();
    EXPECT_FALSE(look->enableLookat);
}

}  // namespace
