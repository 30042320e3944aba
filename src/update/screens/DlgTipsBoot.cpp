/*
 * Creates the start-up dialog on demand and hands it to whoever wants to show something in it. A
 * request becomes a callback that `GetDlgTips` runs at once if the dialog exists, or else keeps in
 * `m_waiting` until `OnTemplateLoaded` has built one. `DeleteDlgTips` and `ResumeDlgTips` bracket
 * a change of manifest: the first abandons a running load, the second starts a new one for the
 * request that still waits. `m_load` tells the answers of the two loads apart.
 */
#include "update/screens/DlgTipsBoot.h"

#include "assets/AssetDepot.h"
#include "assets/ResourcesManager.h"
#include "core/Debugger.h"
#include "engine/base/Text.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/scene/Instantiate.h"
#include "update/screens/DlgTips.h"

using namespace engine;
using namespace BraskEngine;

namespace {

void FillScreenLockLayer(GameObject& dialog) {
    const auto layer = GameObject::Find("BraskManager/UIManager/ViewNode/ScreenLockView");
    if (!layer) {
        return;
    }
    // Offsets, scale and position are relative to the parent, so they are reset only after the
    // dialog has moved under the layer.
    Transform& transform = *dialog.GetTransform();
    transform.SetParent(layer->GetTransform());
    if (RectTransform* rect = transform.As<RectTransform>()) {
        rect->SetOffsets({}, {});
    }
    transform.SetLocalScale({1, 1, 1});
    transform.SetLocalPosition({});
    dialog.SetActive(true);
}

}  // namespace

DlgTipsBoot& DlgTipsBoot::Instance() {
    // Never destroyed: its references must not go away among the destructors of statics.
    static DlgTipsBoot& mInst = *new DlgTipsBoot;
    return mInst;
}

void DlgTipsBoot::ShowErrorTips(DlgTipsType type, std::string title, std::string desc, std::string okStr,
                                std::string cancelStr, Callback cb) {
    // Captures copies, because the callback may run long after this call has returned, once the
    // template is loaded. The announcement comes last, so that the script receives a dialog that
    // is already filled and active.
    GetDlgTips([=](DlgTips& dialog) {
        dialog.ResetData(type, title, desc, okStr, cancelStr, cb);
        Instance().AnnounceShown();
    });
}

void DlgTipsBoot::ShowErrorTips(DlgTipsType type, std::string title, std::string desc, std::string desc2,
                                std::string okStr, std::string cancelStr, Callback cb) {
    GetDlgTips([=](DlgTips& dialog) {
        dialog.ResetData(type, title, desc, desc2, okStr, cancelStr, cb);
        Instance().AnnounceShown();
    });
}

void DlgTipsBoot::AnnounceShown() {
    // The hook is emptied before it is called: it fires for one dialog only, and a new hook that
    // the script sets during the call is kept.
    std::exchange(mLuaShowCallBack, {}).Call(GetDlgTipsGO());
}

void DlgTipsBoot::GetDlgTips(Action<DlgTips&> callback) {
    if (mDt) {
        callback(*mDt);
        return;
    }
    Debugger::Log(Concat("ShowErrorTips Start:", Time::RealtimeSinceStartup()));
    if (mIsLoading) {
        return;
    }
    // While the depot is initializing no load starts and `mIsLoading` stays false, so a second
    // request replaces the one waiting here instead of being dropped.
    m_waiting = std::move(callback);
    // The depot would refuse it now; `ResumeDlgTips` loads it once the manifest is in.
    if (AssetDepot::AssetDepotState() != AssetDepot::State::Initializing) {
        LoadTemplate();
    }
}

void DlgTipsBoot::LoadTemplate() {
    mIsLoading = true;
    // The callback carries its own load number, to be compared with `m_load` when the answer
    // comes.
    ResourcesManager::Instance()->StartLoadResource(
        "DlgTips", m_assetRefSet, [load = ++m_load](const AssetLoaderPtr& loader, const ResourcesManager::DataArray&) {
            Instance().OnTemplateLoaded(loader->Asset(), load);
        });
}

void DlgTipsBoot::OnTemplateLoaded(Handle<Object> asset, int load) {
    if (load != m_load) {
        return;
    }
    mIsLoading = false;
    const Action<DlgTips&> callback = std::exchange(m_waiting, {});
    Debugger::Log(Concat("ShowErrorTips CallBack:", Time::RealtimeSinceStartup()));
    const Handle<GameObject> original = asset.As<GameObject>();
    // A missing or unsuitable template ends the request. `mIsLoading` is already false, so the
    // next request tries to load again.
    if (!original || !original->GetComponent<DlgTips>()) {
        return;
    }
    const Handle<GameObject> dialog = Instantiate(original);
    FillScreenLockLayer(*dialog);
    // Must be set before the callback runs, since `AnnounceShown` gets the scene object through
    // `mDt`.
    mDt = dialog->GetComponent<DlgTips>();
    callback(*mDt);
}

Handle<GameObject> DlgTipsBoot::GetDlgTipsGO() const {
    return mDt ? mDt->GetGameObject() : nullptr;
}

std::string DlgTipsBoot::ShownText() const {
    const Handle<GameObject> dialog = GetDlgTipsGO();
    if (!dialog || !dialog->ActiveInHierarchy()) {
        return {};
    }
    std::vector<std::string> texts;
    for (const auto& label : dialog->GetComponentsInChildren<TextGraphic>()) {
        // Empty labels are skipped, so that they leave no bare separators: "Title", "" and "OK"
        // give "Title | OK".
        if (!label->GetText().empty()) {
            texts.push_back(label->GetText());
        }
    }
    return Text::Join(texts, " | ");
}

void DlgTipsBoot::DeleteDlgTips() {
    m_assetRefSet->ReleaseRef();
    DestroyImmediate(GetDlgTipsGO());
    // A new manifest also ends the loads in progress, without calling them back: the request that one serves waits
    // for `ResumeDlgTips`.
    mIsLoading = false;
    // Makes the answer to an ended load stale. If load 1 is running, the count becomes 2 here and
    // `ResumeDlgTips` starts load 3, so a late answer numbered 1 is ignored. `m_waiting` is left
    // alone for that new load.
    ++m_load;
}

void DlgTipsBoot::ResumeDlgTips() {
    if (m_waiting && !mIsLoading && !mDt) {
        LoadTemplate();
    }
}
