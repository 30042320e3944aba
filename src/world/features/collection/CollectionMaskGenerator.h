#pragma once

#include "engine/graphics/Material.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/Texture2D.h"
#include "world/features/collection/BaseCollectionDrawer.h"

namespace BraskClient::Collection {

/// The brush that paints strokes into a screen-sized mask, which the relic shaders read as "g_PainterMaskTex". It does
/// not measure how much is clean: its `progress` stays 0, and scripts judge completion.
class CollectionMaskGenerator : public BaseCollectionDrawer {
    BRASK_CLASS(CollectionMaskGenerator, BaseCollectionDrawer)

public:
    static inline engine::Handle<engine::Texture2D> s_blackTex;
    /// Set by the first stroke; painting waits for it.
    static inline bool needUpdate = false;
    static inline const engine::ShaderName PropStrTouchPos = "_TouchScreenPos";

    engine::Handle<engine::Texture> touchMaskTex;  ///< The brush's shape.
    float scale = 0.5f;                            ///< The mask's resolution, as a share of the screen's.

    void DoInit(engine::Handle<engine::GameObject> obj) override;
    /// Paints at the screen position and answers it unchanged.
    engine::Vector3 Draw(engine::Vector3 pos, bool isForceFinish) override;
    void DrawMask();
    /// Gives the masks back to the pool.
    void Clear() override;
    /// What the content tools run on a reset: pass 1 of the paint material over both masks.
    void Reset();

    engine::Handle<engine::RenderTexture> BakedMask() const { return m_bakedRT; }

protected:
    void OnDestroy() override;

private:
    engine::Vector4 m_touchScreenPos;
    engine::Handle<engine::RenderTexture> m_bakedRT;
    engine::Handle<engine::RenderTexture> m_preRT;
    engine::Handle<engine::Material> m_touchMat;
};

}  // namespace BraskClient::Collection
