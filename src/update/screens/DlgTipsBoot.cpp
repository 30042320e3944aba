#include "update/screens/DlgTipsBoot.h"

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
    std::exchange(mLuaShowCallBack, {}).Call(GetDlgTipsGO());
}

void DlgTipsBoot::GetDlgTips(Action<DlgTips&> callback) {
    if (mDt) {
        callback(*mDt);
        return;
    }
    Debugger::Log(Concat("ShowErrorTips Start:", Time::RealtimeSinceStartup()));
    ResourcesManager& resources = *ResourcesManager::Instance();
    if (std::exchange(mIsLoading, true)) {
        return;
    }
    resources.StartLoadResource("DlgTips", m_assetRefSet,
                                [callback](const AssetLoaderPtr& loader, const ResourcesManager::DataArray&) {
                                    Instance().OnTemplateLoaded(loader->Asset(), callback);
                                });
}

void DlgTipsBoot::OnTemplateLoaded(Handle<Object> asset, const Action<DlgTips&>& callback) {
    mIsLoading = false;
    Debugger::Log(Concat("ShowErrorTips CallBack:", Time::RealtimeSinceStartup()));
    const Handle<GameObject> original = asset.As<GameObject>();
    if (!original || !original->GetComponent<DlgTips>()) {
        return;
    }
    const Handle<GameObject> dialog = Instantiate(original);
    FillScreenLockLayer(*dialog);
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
        if (!label->GetText().empty()) {
            texts.push_back(label->GetText());
        }
    }
    return Text::Join(texts, " | ");
}

void DlgTipsBoot::DeleteDlgTips() {
    m_assetRefSet->ReleaseRef();
    DestroyImmediate(GetDlgTipsGO());
    // A new manifest also ends the loads in progress, without calling them back.
    mIsLoading = false;
}
