/*
 * Takes SetMaterialsRim through one full round: gather the materials below a model, set the rim's
 * colour and power, reset them and change to another model. InitMaterialPrames has to come first,
 * as the setters act on the materials that it gathered.
 */
#include "character/colour/SetMaterialsRim.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/scene/support/FreshScene.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(MaterialsRimTest, ScriptsSetAndResetTheRimOfAModelsMaterials) {
    const test::FreshScene fresh;
    const Handle<GameObject> model = GameObject::Create("Model");
    const Handle<GameObject> part = GameObject::Create("Part");
    part->GetTransform()->SetParent(model->GetTransform());
    // An inactive part is a target too.
    part->SetActive(false);
    MeshRenderer& renderer = *part->AddComponent<MeshRenderer>();
    renderer.SetSharedMaterial(CreateObject<Material>(Shader::Find("Engine/Unlit")));
    SetMaterialsRim& rim = *model->AddComponent<SetMaterialsRim>();
    rim.InitMaterialPrames(model);
    ASSERT_EQ(rim._materials.size(), 1u);
    rim.SetRimColor(Color::Red());
    rim.SetRimPower(4);
    EXPECT_EQ(renderer.GetMaterial()->GetColor("_RimColor"), Color::Red());
    EXPECT_FLOAT_EQ(renderer.GetMaterial()->GetFloat("_RimPower"), 4);
    rim.ResetMaterialParam();
    // The reset puts the power at 0.001 and leaves the colour alone, so red is still expected.
    EXPECT_FLOAT_EQ(renderer.GetMaterial()->GetFloat("_RimPower"), 0.001f);
    EXPECT_EQ(renderer.GetMaterial()->GetColor("_RimColor"), Color::Red());

    // New targets turn the old ones' rim off first.
    rim.SetRimPower(4);
    // The power was raised to 4 again just before, so the 0.001 read next must come from this
    // call.
    rim.InitMaterialPrames(GameObject::Create("Other"));
    EXPECT_FLOAT_EQ(renderer.GetMaterial()->GetFloat("_RimPower"), 0.001f);
    EXPECT_TRUE(rim._materials.empty());
}

}  // namespace
