/*
 * Works off the load queue by asking the scripts for face models, and bakes when they answer
 * through `SetBakeData`. A texture moves in a circle: from the pool or a fresh allocation to the
 * low model for the bake, then to the player's record, and back to the pool through `Recycle`. The
 * status `Done` is set when the scripts are asked, not when the bake ends, and only `Recycle`
 * resets it.
 */
#include "customise/aoi/AOI_KneadFaceBaker.h"

#include <algorithm>

#include "core/Debugger.h"
#include "customise/FaceModelDataHigh.h"
#include "customise/FaceModelDataLow.h"
#include "customise/bake/FaceBakeHelp.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/scene/Transform.h"

namespace BraskClient::KneadFace {

using namespace engine;
using CharacterCustomize::FaceBakeHelp;
using CharacterCustomize::FaceModelDataHigh;
using CharacterCustomize::FaceModelDataLow;

std::shared_ptr<AOI_KneadFaceBaker::Info> AOI_KneadFaceBaker::Find(int64_t id) const {
    const auto found = m_id2Actor.find(id);
    // The cast holds because `OnPlayerEnter` stores nothing but `Info` records.
    return found == m_id2Actor.end() ? nullptr : std::static_pointer_cast<Info>(found->second);
}

void AOI_KneadFaceBaker::OnUpdate(float) {
    int budget = maxDealCountPerFrame;
    while (!_pendingLoadTask.empty() && budget > 0) {
        // A copy of the pointer, so the record outlives its removal from the queue and a script
        // that makes the player leave during the call.
        const ActorPtr actor = _pendingLoadTask.front();
        _pendingLoadTask.pop_front();
        if (actor->status == EStatus::Done) {
            continue;
        }
        // Set before the call, so that a ranking made while the answer is outstanding does not
        // queue the player again.
        actor->status = EStatus::Done;
        if (luaPrepareBakeDataCallback) {
            luaPrepareBakeDataCallback.Call(actor->id, actor->tran);
        }
        --budget;
    }
}

void AOI_KneadFaceBaker::OnPlayerEnter(int64_t id, Handle<Transform> tran) {
    // A second entry for the same id is refused and the first record stays, with its texture and
    // its place in the queues.
    if (m_id2Actor.contains(id)) {
        Debugger::LogError(" 重复添加玩家，请确认调用了 OnPlayerLeave");
        return;
    }
    const auto info = std::make_shared<Info>();
    info->id = id;
    info->tran = tran;
    m_id2Actor.emplace(id, info);
}

void AOI_KneadFaceBaker::OnPlayerLeave(int64_t id, Handle<Transform>) {
    const std::shared_ptr<Info> info = Find(id);
    if (!info) {
        Debugger::LogError(" 未找到玩家，请确认调用了 OnPlayerEnter");
        return;
    }
    m_id2Actor.erase(id);
    // Out of both queues at once, so that a later ranking or bake cannot reach a player who has gone.
    const auto isThis = [&](const ActorPtr& actor) { return actor == info; };
    std::erase_if(_pendingLoadTask, isThis);
    std::erase_if(_pendingUnloadTask, isThis);
    Recycle(*info);
}

void AOI_KneadFaceBaker::Clean() {
    // Only idle textures are released; those owned by records stay with their players and return
    // to the pool later.
    for (const Handle<RenderTexture>& texture : m_rts) {
        if (texture) {
            RenderTexture::ReleaseTemporary(texture);
        }
    }
    m_rts.clear();
}

void AOI_KneadFaceBaker::DoDestroy() {
    luaPrepareBakeDataCallback = {};
}

void AOI_KneadFaceBaker::SetBakeData(int64_t id, Handle<FaceModelDataLow> low, Handle<FaceModelDataHigh> high) {
    const std::shared_ptr<Info> info = Find(id);
    if (!info) {
        Debugger::LogError(" Can not find playerId {0}", id);
        return;
    }
    info->dataLow = low;
    info->dataHigh = high;
    if (!low) {
        Debugger::LogError("Player Can not Find FaceModelDataLow {0}", id);
        return;
    }
    if (!high) {
        Debugger::LogError("Player Can not Find FaceModelDataHigh {0}", id);
        return;
    }
    // Before a texture is chosen, so that the one given up by the farthest queued player can serve
    // this bake. At most one is taken back per bake.
    TakeBackOne();
    // A record baked before keeps nothing: its texture goes back to the pool first, and is drawn over now.
    if (info->rt) {
        m_rts.push_back(info->rt);
        info->rt = {};
    }
    if (!m_rts.empty()) {
        // The last one returned is used first, so a player baked again gets the same texture
        // straight back.
        low->faceBakedRT = m_rts.back();
        m_rts.pop_back();
    } else {
        low->faceBakedRT = RenderTexture::GetTemporary(mainTexSize, mainTexSize, 0);
    }
    FaceBakeHelp::Instance().BakeTexture(low, high);
    FaceBakeHelp::Instance().BakeMesh(low, high);
    // Read back from the model, because `BakeTexture` may have put another texture there. Clearing
    // the model's handle afterwards leaves the record as the one owner.
    info->rt = low->faceBakedRT;
    low->faceBakedRT = {};
}

void AOI_KneadFaceBaker::TakeBackOne() {
    while (!_pendingUnloadTask.empty()) {
        const ActorPtr actor = _pendingUnloadTask.front();
        _pendingUnloadTask.pop_front();
        // Entries recycled since the ranking are passed over, as they have no texture left to
        // give.
        if (actor->status == EStatus::Done) {
            Recycle(static_cast<Info&>(*actor));
            return;
        }
    }
}

void AOI_KneadFaceBaker::Recycle(Info& info) {
    if (info.rt) {
        m_rts.push_back(info.rt);
        info.rt = {};
    }
    // Makes the player eligible for the load queue again at the next ranking.
    info.status = EStatus::None;
    if (info.dataLow) {
        info.dataLow->ResetRawTexture();
    }
}

void AOI_KneadFaceBaker::Info::Describe(ClassBuilder<Info>& type) {
    type.Field("rt", &Info::rt, Scripted)
        .Field("dataLow", &Info::dataLow, Scripted)
        .Field("dataHigh", &Info::dataHigh, Scripted);
}

void AOI_KneadFaceBaker::Describe(ClassBuilder<AOI_KneadFaceBaker>& type) {
    type.Constructor<>()
        .Field("luaPrepareBakeDataCallback", &AOI_KneadFaceBaker::luaPrepareBakeDataCallback, Scripted)
        .Field("mainTexSize", &AOI_KneadFaceBaker::mainTexSize, Saved | Scripted)
        .Field("maxDealCountPerFrame", &AOI_KneadFaceBaker::maxDealCountPerFrame, Saved | Scripted)
        .Method("SetBakeData", &AOI_KneadFaceBaker::SetBakeData, Scripted)
        .Method("Clean", &AOI_KneadFaceBaker::Clean, Scripted)
        .Method("DoDestroy", &AOI_KneadFaceBaker::DoDestroy, Scripted)
        .Method("OnPlayerEnter", &AOI_KneadFaceBaker::OnPlayerEnter, Scripted)
        .Method("OnPlayerLeave", &AOI_KneadFaceBaker::OnPlayerLeave, Scripted);
}

}  // namespace BraskClient::KneadFace
