/*
 * Swaps the materials of an object's renderers for outline variants and back. Caching records the
 * originals, totals the materials and starts a load for every variant that the scripts confirm;
 * finished loads raise a second count until the two match. Showing uses what has loaded and notes
 * the names it lacks, and a load of a noted name that completes the count shows the outline again.
 * Hiding puts the originals back and forgets those names.
 */
#include "render/effects/fx/RenderOutline.h"

#include "assets/RefSet.h"
#include "assets/ResourcesManager.h"
#include "core/Debugger.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/scene/GameObject.h"
#include "lua/LuaScriptMgr.h"
#include "render/post/effects/MWStroke.h"

using namespace engine;
using namespace BraskEngine;
using BraskClient::LuaScriptMgr;
using PostProcessing::MWStrokeRenderer;

namespace {

const ShaderName kStrokeColor = "_StrokeColor";

// Stays false until a Lua host exists, so a question asked too early does not use up the lookup.
bool s_lookedUp = false;
bool s_found = false;  ///< The function was there, so a false handle means that its state has closed.

}  // namespace

// Without a space, find gives npos and substr keeps the whole name. With the suffix "_ol", "Body
// (Instance)" gives "Body_ol".
std::string RenderOutline::GetOutlineMatName(const std::string& nonOutlineMatName) const {
    const size_t space = nonOutlineMatName.find(' ');
    return Format("{0}{1}", nonOutlineMatName.substr(0, space), mOutLineString);
}

void RenderOutline::CacheOriginAndOutlineMats(const std::string& outLineString) {
    mOutLineString = outLineString;
    const std::vector<Handle<Renderer>> renderers = GetGameObject()->GetComponentsInChildren<Renderer>();
    for (const Handle<Renderer>& renderer : renderers) {
        // The total is complete before any load starts; otherwise an early finish could make the
        // counts match while renderers were still uncounted.
        mAllOriginMatsLength += static_cast<int>(renderer->SharedMaterials().size());
    }
    for (const Handle<Renderer>& renderer : renderers) {
        const std::vector<Handle<Material>> materials = renderer->GetMaterials();
        mDicRendererMatsOrigin.try_emplace(renderer, materials);
        for (const Handle<Material>& material : materials) {
            const std::string name = GetOutlineMatName(material ? material->Name() : std::string());
            if (!RenderOutlineUtil::IsOutlineMatExist(name) || !ResourcesManager::Instance()) {
                // A material without a variant counts as done at once, or IsAllCachedOk would stay
                // false: of three materials with one such, 1 is counted here and 2 by the
                // callbacks.
                ++mLoadedMatsLength;
                continue;
            }
            const auto refSet = RefSet::New();
            m_loadRefSets.push_back(refSet);
            const auto onLoaded = [this, name](const AssetLoaderPtr& loader, const ResourcesManager::DataArray&) {
                OnOutlineLoaded(name, loader ? loader->Asset() : nullptr);
            };
            ResourcesManager::Instance()->StartLoadResource(name, refSet, Bind(this, onLoaded));
        }
    }
}

void RenderOutline::OnOutlineLoaded(const std::string& name, Handle<Object> asset) {
    // Materials that share a name each start a load; the first result is kept, but every one is
    // counted, even a null asset.
    mDicOutlineMats.try_emplace(name, asset.As<Material>());
    ++mLoadedMatsLength;
    if (mCacheDicOutlineMats.TryGet(name) && IsAllCachedOk()) {
        // Emptied first, since ShowOutline refills it with the names that still have no variant.
        mCacheDicOutlineMats.clear();
        ShowOutline();
    }
}

void RenderOutline::ShowOutline() {
    bool first = true;
    for (const auto& [renderer, origins] : mDicRendererMatsOrigin) {
        if (!renderer || !renderer->GetGameObject()->ActiveInHierarchy()) {
            continue;
        }
        std::vector<Handle<Material>> swapped(origins.size());
        for (size_t i = 0; i < origins.size(); ++i) {
            const std::string name = GetOutlineMatName(origins[i] ? origins[i]->Name() : std::string());
            if (const Handle<Material>* outline = mDicOutlineMats.TryGet(name)) {
                swapped[i] = *outline;
            } else {
                swapped[i] = origins[i];
                mCacheDicOutlineMats.try_emplace(name, 1);
            }
        }
        renderer->SetSharedMaterials(swapped);
        // The first active renderer alone takes the stroke and sets its colour, read from its
        // first slot, which may still hold the original material.
        if (first) {
            first = false;
            TakeStroke();
            if (!swapped.empty() && swapped[0] && swapped[0]->HasProperty(kStrokeColor)) {
                MWStrokeRenderer::SetStrokeColor(swapped[0]->GetColor(kStrokeColor));
            }
        }
    }
}

void RenderOutline::HideOutline() {
    bool first = true;
    for (const auto& [renderer, origins] : mDicRendererMatsOrigin) {
        if (renderer && renderer->GetGameObject()->ActiveInHierarchy()) {
            renderer->SetSharedMaterials(origins);
        }
        if (first) {
            first = false;
            GiveStrokeBack();
        }
    }
    // A load that ends after this finds no noted name and so does not bring the outline back.
    mCacheDicOutlineMats.clear();
}

void RenderOutline::TakeStroke() {
    if (!m_holdsStroke) {
        m_holdsStroke = true;
        MWStrokeRenderer::EnablePPStroke();
    }
}

void RenderOutline::GiveStrokeBack() {
    if (m_holdsStroke) {
        m_holdsStroke = false;
        MWStrokeRenderer::DisablePPStroke();
    }
}

// Clearing the list keeps a second call, as when OnDestroy follows PoolReset, from releasing a
// reference twice.
void RenderOutline::ReleaseLoads() {
    for (const RefSetPtr& refSet : m_loadRefSets) {
        refSet->ReleaseRef();
    }
    m_loadRefSets.clear();
}

void RenderOutline::PoolReset() {
    GiveStrokeBack();
    ReleaseLoads();
    mDicRendererMatsOrigin.clear();
    mDicOutlineMats.clear();
    mCacheDicOutlineMats.clear();
}

void RenderOutline::OnDestroy() {
    GiveStrokeBack();
    ReleaseLoads();
}

bool RenderOutlineUtil::IsOutlineMatExist(const std::string& matName) {
    const LuaScriptMgr* host = LuaScriptMgr::Instance();
    // Asks on the first call that finds a host, and again when a function once found has turned
    // false. A function that was not there is not looked for again.
    if ((!s_lookedUp || (s_found && !isOutlineMatExistLuaFunc)) && host) {
        s_lookedUp = true;
        isOutlineMatExistLuaFunc = host->GetFunction("CommonModel", "isOutlineMatExist");
        s_found = static_cast<bool>(isOutlineMatExistLuaFunc);
    }
    if (!isOutlineMatExistLuaFunc) {
        return false;
    }
    // A Lua error is logged and counts as no variant, so caching goes on with the next material.
    try {
        return isOutlineMatExistLuaFunc.Call<bool>(matName);
    } catch (const std::exception& error) {
        Debugger::LogError(error.what());
        return false;
    }
}

void RenderOutline::Describe(ClassBuilder<RenderOutline>& type) {
    using Self = RenderOutline;
    type.Method("PoolReset", &Self::PoolReset, Scripted)
        .Method("PoolReuse", &Self::PoolReuse, Scripted)
        .Method("LuaReuse", &Self::LuaReuse, Scripted)
        .Method("CacheOriginAndOutlineMats", &Self::CacheOriginAndOutlineMats, Scripted)
        .Method("ShowOutline", &Self::ShowOutline, Scripted)
        .Method("HideOutline", &Self::HideOutline, Scripted)
        .Method("IsAllCachedOk", &Self::IsAllCachedOk, Scripted);
}

void RenderOutlineUtil::Describe(ClassBuilder<RenderOutlineUtil>& /*type*/) {}
