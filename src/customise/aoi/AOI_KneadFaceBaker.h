#pragma once

#include <vector>

#include "customise/aoi/AOI_Handler.h"
#include "engine/script/LuaFunction.h"

namespace engine {
class RenderTexture;
}

namespace CharacterCustomize {
class FaceModelDataHigh;
class FaceModelDataLow;
}  // namespace CharacterCustomize

namespace BraskClient::KneadFace {

/// Bakes the customised faces of the players nearest to the own one. For each player that the ranking queues it asks
/// the scripts, through `luaPrepareBakeDataCallback` (id, transform), for the player's face models; `SetBakeData`
/// hands them over, and the face is baked into a texture of this handler's pool, which the player's record then owns
/// until a nearer player needs it or the player leaves. Main thread only.
class AOI_KneadFaceBaker : public AOI_Handler {
    BRASK_CLASS(AOI_KneadFaceBaker, AOI_Handler)

public:
    class Info : public ActorInfo {
        BRASK_CLASS(Info, ActorInfo)

    public:
        engine::Handle<engine::RenderTexture> rt;
        engine::Handle<CharacterCustomize::FaceModelDataLow> dataLow;
        engine::Handle<CharacterCustomize::FaceModelDataHigh> dataHigh;
    };

    void OnUpdate(float dt) override;
    void OnPlayerEnter(int64_t id, engine::Handle<engine::Transform> tran) override;
    void OnPlayerLeave(int64_t id, engine::Handle<engine::Transform> tran) override;
    void Clean() override;
    void DoDestroy() override;

    void SetBakeData(int64_t id, engine::Handle<CharacterCustomize::FaceModelDataLow> low,
                     engine::Handle<CharacterCustomize::FaceModelDataHigh> high);

    /// Idle textures, the last returned on top.
    const std::vector<engine::Handle<engine::RenderTexture>>& Pool() const { return m_rts; }
    std::shared_ptr<Info> Find(int64_t id) const;

    engine::LuaFunction luaPrepareBakeDataCallback;
    int mainTexSize = 1024;
    int maxDealCountPerFrame = 1;

private:
    void Recycle(Info& info);
    void TakeBackOne();

    std::vector<engine::Handle<engine::RenderTexture>> m_rts;
};

}  // namespace BraskClient::KneadFace
