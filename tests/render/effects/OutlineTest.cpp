/*
 * Drives RenderOutline on a model with three material slots, from the naming of the outline
 * variants through their loading to the swap of materials and back. The fixture stands up an asset
 * store holding one outline material and a Lua function that says which variants exist, then
 * builds the model on top of them. The tests read the outcome from the names in the renderer's
 * slots and from a static stroke reference count, which has to balance between showing and hiding.
 */
#include "engine/graphics/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "render/effects/fx/RenderOutline.h"
#include "render/post/effects/MWStroke.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using PostProcessing::MWStrokeRenderer;

/// A model of three material slots, of which only "Body" has an outline variant.
class OutlineTest : public test::FreshSceneTest {
protected:
    OutlineTest()
        : assets({{"Outline/Body_outline.mat",
                   R"({"shader": "builtin:Engine/Unlit", "colors": {"_StrokeColor": "#00ff00"}})"}}),
          lua("CommonModel = {isOutlineMatExist = function(name) return name == 'Body_outline' end}") {
        // The assets and the Lua host are declared before the handles, so both are running when
        // the model is built here. The destructor body destroys the model while they still exist.
        model = GameObject::Create("Unit");
        renderer = model->AddComponent<MeshRenderer>();
        for (const char* name : {"Body", "Cloth", "Hair"}) {
            const Handle<Material> material = CreateObject<Material>(Shader::Find("Engine/Unlit"));
            material->SetName(name);
            origins.push_back(material);
        }
        renderer->SetSharedMaterials(origins);
        outline = model->AddComponent<RenderOutline>();
    }

    ~OutlineTest() override { DestroyImmediate(model); }

    std::string SlotNames() const {
        std::string names;
        for (const Handle<Material>& material : renderer->SharedMaterials()) {
            names += (material ? material->Name() : "none") + ";";
        }
        return names;
    }

    test::RunningAssets assets;
    test::LuaHost lua;
    Handle<GameObject> model;
    Handle<MeshRenderer> renderer;
    std::vector<Handle<Material>> origins;
    Handle<RenderOutline> outline;
};

TEST_F(OutlineTest, TheOutlineNameIsTheMaterialsBaseNameAndTheSuffix) {
    outline->mOutLineString = "_outline";
    const struct {
        const char* material;
        const char* outline;
    } kNames[] = {{"Body", "Body_outline"},
                  {"Body (Instance)", "Body_outline"},
                  {"Body Red Tint", "Body_outline"},
                  {"", "_outline"}};
    // The base name ends at the first space, which also strips the " (Instance)" of a renderer's
    // own copy. An empty name leaves the bare suffix.
    for (const auto& row : kNames) {
        EXPECT_EQ(outline->GetOutlineMatName(row.material), row.outline);
    }
}

TEST_F(OutlineTest, AShowBeforeTheLoadIsRepeatedByItAndAHideGivesTheStrokeBack) {
    // The count is static and may not start at zero, so later checks are relative to this value.
    const int strokes = MWStrokeRenderer::s_StrokeRefCount;
    outline->CacheOriginAndOutlineMats("_outline");
    EXPECT_EQ(outline->mAllOriginMatsLength, 3);
    // Cloth and Hair have no variant to wait for and count as loaded at once: 2 of 3, with Body
    // pending.
    EXPECT_EQ(outline->mLoadedMatsLength, 2);
    EXPECT_FALSE(outline->IsAllCachedOk());

    // The renderer's own copies are what it keeps, and what it shows until the variant has come.
    outline->ShowOutline();
    EXPECT_EQ(SlotNames(), "Body (Instance);Cloth (Instance);Hair (Instance);");
    EXPECT_EQ(MWStrokeRenderer::s_StrokeRefCount, strokes + 1);
    EXPECT_TRUE(outline->mCacheDicOutlineMats.TryGet("Body_outline"));

    test::RunningAssets::Settle();
    EXPECT_TRUE(outline->IsAllCachedOk());
    EXPECT_EQ(SlotNames(), "Body_outline;Cloth (Instance);Hair (Instance);");
    // The load shows the outline again, yet the earlier show already holds the reference, so the
    // count must not reach strokes + 2.
    EXPECT_EQ(MWStrokeRenderer::s_StrokeRefCount, strokes + 1);
    EXPECT_EQ(MWStrokeRenderer::m_StrokeColor, Color::Green());

    outline->HideOutline();
    EXPECT_EQ(SlotNames(), "Body (Instance);Cloth (Instance);Hair (Instance);");
    EXPECT_EQ(MWStrokeRenderer::s_StrokeRefCount, strokes);
    // A second hide has no reference left to give back and must not lower the count.
    outline->HideOutline();
    EXPECT_EQ(MWStrokeRenderer::s_StrokeRefCount, strokes);

    outline->ShowOutline();
    EXPECT_EQ(MWStrokeRenderer::s_StrokeRefCount, strokes + 1);
    // Resetting while the outline is shown returns its reference and forgets the original
    // materials, so the hide that follows changes nothing.
    outline->PoolReset();
    EXPECT_EQ(MWStrokeRenderer::s_StrokeRefCount, strokes);
    EXPECT_TRUE(outline->mDicRendererMatsOrigin.empty());
    outline->HideOutline();
    EXPECT_EQ(MWStrokeRenderer::s_StrokeRefCount, strokes);
}

TEST_F(OutlineTest, WithoutTheScriptsFunctionNothingHasAnOutline) {
    lua.Run("CommonModel = nil");
    // The function is kept in a static field, so it is cleared too, or one found earlier could
    // still answer.
    RenderOutlineUtil::isOutlineMatExistLuaFunc = nullptr;
    EXPECT_FALSE(RenderOutlineUtil::IsOutlineMatExist("Body_outline"));
}

}  // namespace
