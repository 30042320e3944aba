#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/lifetime/IPoolReset.h"
#include "engine/base/OrderedMap.h"
#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace BraskEngine {
class RefSet;
}

/// Outlines a model by swapping each of its materials for an outline variant, loaded as an asset named after the
/// material, and by turning the post stack's stroke on in the outline's colour. Scripts drive it; it takes part in
/// object pooling. It holds at most one reference on the stroke, from a show to the next hide, pool reset or
/// destruction.
class RenderOutline : public engine::Behaviour, public IPoolReset {
    BRASK_CLASS(RenderOutline, engine::Behaviour)

public:
    /// Remembers every renderer's own materials and starts loading the outline variants that scripts say exist.
    void CacheOriginAndOutlineMats(const std::string& outLineString);
    void ShowOutline();
    void HideOutline();
    bool IsAllCachedOk() const { return mLoadedMatsLength == mAllOriginMatsLength; }
    /// The material's name up to its first space, and the suffix.
    std::string GetOutlineMatName(const std::string& nonOutlineMatName) const;

    void PoolReset() override;
    void PoolReuse() override {}
    void LuaReuse() override {}

    engine::OrderedMap<engine::Handle<engine::Renderer>, std::vector<engine::Handle<engine::Material>>>
        mDicRendererMatsOrigin;
    engine::OrderedMap<std::string, engine::Handle<engine::Material>> mDicOutlineMats;
    engine::OrderedMap<std::string, int> mCacheDicOutlineMats;
    int mLoadedMatsLength = 0;
    int mAllOriginMatsLength = 0;
    std::string mOutLineString;

protected:
    void OnDestroy() override;

private:
    void OnOutlineLoaded(const std::string& name, engine::Handle<engine::Object> asset);
    void TakeStroke();
    void GiveStrokeBack();
    void ReleaseLoads();

    bool m_holdsStroke = false;
    std::vector<std::shared_ptr<BraskEngine::RefSet>> m_loadRefSets;
};

/// Asks the scripts whether an outline material exists.
class RenderOutlineUtil {
    BRASK_CLASS(RenderOutlineUtil)

public:
    /// False when the scripts have no `CommonModel.isOutlineMatExist`.
    static bool IsOutlineMatExist(const std::string& matName);

    /// Looked up once; again only when the Lua state it came from has closed.
    static inline engine::LuaFunction isOutlineMatExistLuaFunc;
};
