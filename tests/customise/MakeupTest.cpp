/*
 * Checks how makeup values travel from a material property block into records and on to a
 * material. FaceMakeup reads a face renderer's block into plain fields and prints them in a fixed
 * text form. MaterialPropertySetter keeps a list of named properties with the values last copied:
 * CopyPropFromBlock takes new values in and returns whether a listed one differed, and
 * CopyPropToMat writes them out. Each test creates its FreshScene before any texture, renderer or
 * material.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "customise/FaceMakeup.h"
#include "customise/MaterialPropertySetter.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/scene/support/FreshScene.h"

namespace {

using namespace engine;
using namespace CharacterCustomize;
using TA::MaterialPropertySetter;
using Kind = MaterialPropertySetter::eType;

// The name is what the ToString checks look for; the 4 by 4 size plays no part in them.
Handle<Texture2D> NamedTexture(std::string name) {
    const Handle<Texture2D> texture = CreateObject<Texture2D>(4, 4);
    texture->SetName(std::move(name));
    return texture;
}

TEST(FaceMakeup, AFreshRecordDescribesNoTexturesAndNoughts) {
    const test::FreshScene fresh;
    // The whole string is compared, so labels, their order and the separators are all fixed: a
    // semicolon between groups, a comma inside one, and null for a texture that is not set.
    EXPECT_EQ(FaceMakeup().ToString(),
              "appliqueTex=null,AppliqueX=0,AppliqueY=0,AppliqueScale=0,AppliqueColor=RGBA(0, 0, 0, 0),"
              "AppliqueDensity=0,AppliqueRotate=0;eyelinerTexture=null,Eyeliner_Color=RGBA(0, 0, 0, 0),"
              "EyelinerDensity=0;eyeshadowTexture=null,Eyeshadow_Color=RGBA(0, 0, 0, 0),EyeshadowDensity=0;"
              "blushTexture=null,Blush_Color=RGBA(0, 0, 0, 0),BlushDensity=0;beardTexture=null,"
              "BeardColor=RGBA(0, 0, 0, 0),BeardDensity=0;lipTexture=null,lipStyle_Color=RGBA(0, 0, 0, 0),"
              "lipStyleDensity=0;SkinColorScale=0,SkinColor=RGBA(0, 0, 0, 0)");
}

TEST(FaceMakeup, ReadsTheFaceRenderersBlockAndPlacesTheAppliqueFromItsVector) {
    const test::FreshScene fresh;
    const Handle<GameObject> face = GameObject::Create("Face");
    SkinnedMeshRenderer& renderer = *face->AddComponent<SkinnedMeshRenderer>();
    MaterialPropertyBlock block;
    const Handle<Texture2D> star = NamedTexture("star");
    const Handle<Texture2D> lips = NamedTexture("lips");
    block.SetTexture("_AppliqueTex", star);
    block.SetTexture("_lipStyleTex", lips);
    block.SetColor("_Beard_Color", {0.25f, 0.5f, 0.75f, 1});
    block.SetFloat("_lipStyleDensity", 0.6f);
    block.SetFloat("_SkinColorScale", 0.3f);
    block.SetFloat("_Rotate", 1.25f);
    // Four different numbers show which slot goes where: x (0.25) becomes the scale, z (-0.1) the
    // X position and w (0.2) the Y position. The 0.5 in y shows that the scale comes from x.
    block.SetVector("_AppliqueTex_ST", {0.25f, 0.5f, -0.1f, 0.2f});
    // SetData is given the renderer and not the block, so the block has to be attached before the
    // call.
    renderer.SetPropertyBlock(block);

    FaceMakeup makeup;
    makeup.SetData(renderer);
    EXPECT_EQ(makeup.appliqueTexture, star);
    EXPECT_EQ(makeup.lipTexture, lips);
    // Properties that the block does not hold come back as an empty handle here and as 0 for the
    // density below.
    EXPECT_FALSE(makeup.blushTexture);
    EXPECT_EQ(makeup.BeardColor, Color(0.25f, 0.5f, 0.75f, 1));
    EXPECT_FLOAT_EQ(makeup.lipStyleDensity, 0.6f);
    EXPECT_FLOAT_EQ(makeup.EyelinerDensity, 0);
    EXPECT_FLOAT_EQ(makeup.SkinColorScale, 0.3f);
    EXPECT_FLOAT_EQ(makeup.Applique_Rotate, 1.25f);
    EXPECT_FLOAT_EQ(makeup.AppliqueScale, 0.25f);
    EXPECT_FLOAT_EQ(makeup.AppliqueX, -0.1f);
    EXPECT_FLOAT_EQ(makeup.AppliqueY, 0.2f);
    EXPECT_THAT(makeup.ToString(),
                testing::StartsWith("appliqueTex=star,AppliqueX=-0.1,AppliqueY=0.2,AppliqueScale=0.25,"));
    EXPECT_THAT(makeup.ToString(), testing::HasSubstr(";lipTexture=lips,lipStyle_Color=RGBA(0, 0, 0, 0),"
                                                      "lipStyleDensity=0.6;SkinColorScale=0.3,"));
}

TEST(MaterialPropertySetter, ReportsAChangeOnlyWhenAListedValueDiffersFromTheLastCopy) {
    const test::FreshScene fresh;
    MaterialPropertySetter setter;
    // Listing the properties comes first, since the setter compares and stores only listed names.
    setter.Init(MakeupProperties());
    ASSERT_EQ(setter.name2Info.size(), 22u);

    MaterialPropertyBlock block;
    EXPECT_FALSE(setter.CopyPropFromBlock(block)) << "an empty block holds every kind's default";
    block.SetFloat("_BlushDensity", 0.5f);
    // This unlisted float goes in beside a listed one; changing it alone, further down, must not
    // count as a change.
    block.SetFloat("_NotMakeup", 1);
    EXPECT_TRUE(setter.CopyPropFromBlock(block));
    EXPECT_FALSE(setter.CopyPropFromBlock(block)) << "the same block again";
    block.SetFloat("_NotMakeup", 2);
    EXPECT_FALSE(setter.CopyPropFromBlock(block)) << "a property that is not listed";
    // Two values change before one copy. The single true covers both, and the checks after it show
    // that both were stored.
    block.SetColor("_Blush_Color", {1, 0, 0, 1});
    block.SetTexture("_BlushTex", NamedTexture("blush"));
    EXPECT_TRUE(setter.CopyPropFromBlock(block));
    EXPECT_EQ(setter.name2Info.at("_BlushDensity").ToString(), "_BlushDensity=0.5");
    EXPECT_EQ(setter.name2Info.at("_BlushTex").ToString(), "_BlushTex=blush");
    EXPECT_EQ(setter.name2Info.at("_Blush_Color").ToString(), "_Blush_Color=RGBA(1, 0, 0, 1)");

    // Starting a property again forgets its value, so the same block counts as a change.
    setter.Init({{"_BlushDensity", Kind::Float}});
    // Init adds to the list and does not replace it: the name was already there, so the count
    // stays at 22.
    EXPECT_EQ(setter.name2Info.size(), 22u);
    EXPECT_TRUE(setter.CopyPropFromBlock(block));
    // Once removed, the density can go from 0.5 to 0.75 without being reported, while the
    // properties still listed match the last copy.
    setter.RemoveProp("_BlushDensity");
    block.SetFloat("_BlushDensity", 0.75f);
    EXPECT_FALSE(setter.CopyPropFromBlock(block));
}

TEST(MaterialPropertySetter, WritesEveryListedValueIntoAMaterial) {
    const test::FreshScene fresh;
    MaterialPropertySetter setter;
    setter.AddProp("_Rotate", Kind::Float);
    setter.AddProp("_AppliqueTex_ST", Kind::Vector);
    setter.AddProp("_AppliqueTex", Kind::Texture);
    MaterialPropertyBlock block;
    const Handle<Texture2D> star = NamedTexture("star");
    block.SetFloat("_Rotate", 0.5f);
    block.SetVector("_AppliqueTex_ST", {2, 2, -0.5f, -0.5f});
    block.SetTexture("_AppliqueTex", star);
    // The returned flag is not needed here; the call is made to fill the stored values that
    // CopyPropToMat writes.
    setter.CopyPropFromBlock(block);

    const Handle<Material> material = CreateObject<Material>(Shader::Find("Engine/Unlit"));
    // A different value is put in first, so reading 0.5 afterwards proves that the copy overwrote
    // it.
    material->SetFloat("_Rotate", 3);
    setter.CopyPropToMat(*material);
    EXPECT_FLOAT_EQ(material->GetFloat("_Rotate"), 0.5f);
    EXPECT_EQ(material->GetVector("_AppliqueTex_ST"), Vector4(2, 2, -0.5f, -0.5f));
    EXPECT_EQ(material->GetTexture("_AppliqueTex"), star);
}

TEST(MaterialPropertySetter, InfosAreEqualByKindNameAndTheirKindsValue) {
    const test::FreshScene fresh;
    MaterialPropertySetter::Info a("_Rotate", Kind::Float);
    MaterialPropertySetter::Info b("_Rotate", Kind::Float);
    // Both infos are floats, so a changed colour slot must leave them equal.
    b.colorVal = {1, 1, 1, 1};
    EXPECT_TRUE(a == b) << "a slot of another kind plays no part";
    // UpdateValue returns whether the value changed: going from 0 to 0.25 does, and giving 0.25 a
    // second time does not.
    EXPECT_TRUE(b.UpdateValue(0.25f));
    EXPECT_FALSE(b.UpdateValue(0.25f));
    EXPECT_FALSE(a == b);
    EXPECT_FALSE(MaterialPropertySetter::Info("_Rotate", Kind::Vector) ==
                 MaterialPropertySetter::Info("_Rotate", Kind::Float));
    // The hash uses the name alone. That agrees with equality, as equal infos share a name, but
    // infos that differ in kind or value can share a hash.
    EXPECT_EQ(a.Hash(), std::hash<std::string>()("_Rotate"));
    EXPECT_EQ(MaterialPropertySetter::Info("_AppliqueTex_ST", Kind::Vector).ToString(), "_AppliqueTex_ST=(0, 0, 0, 0)");
}

}  // namespace
