#pragma once

#include <string>

#include "assets/RefSet.h"
#include "engine/object/Delegate.h"
#include "engine/script/LuaFunction.h"

class DlgTips;

namespace engine {
class GameObject;
}

/// The one dialog that can be shown before the scripts run. Its template "DlgTips" is loaded on first use; a request
/// that comes during that load is dropped, and a later one replaces the dialog that is open. Main thread only.
class DlgTipsBoot {
public:
    enum class DlgTipsType { OK, OK_Cancel };
    enum class DlgCallBackType { YES, NO };
    using Callback = engine::Action<DlgCallBackType>;

    static DlgTipsBoot& Instance();

    void ShowErrorTips(DlgTipsType type, std::string title, std::string desc, std::string okStr, std::string cancelStr,
                       Callback cb);
    /// With a second line of message.
    void ShowErrorTips(DlgTipsType type, std::string title, std::string desc, std::string desc2, std::string okStr,
                       std::string cancelStr, Callback cb);

    void GetDlgTips(engine::Action<DlgTips&> callback);
    engine::Handle<engine::GameObject> GetDlgTipsGO() const;
    /// The dialog's texts, joined by " | ", while it is shown; empty while it is not. Before the scripts run only the
    /// player can answer it, so that a run that nobody plays stops there, and says so with these.
    std::string ShownText() const;
    /// Destroys the dialog at once, and lets go of its template.
    void DeleteDlgTips();

    /// Is given the scene object of the next dialog that is shown.
    engine::LuaFunction mLuaShowCallBack;

private:
    DlgTipsBoot() = default;

    void OnTemplateLoaded(engine::Handle<engine::Object> asset, const engine::Action<DlgTips&>& callback);
    void AnnounceShown();

    BraskEngine::RefSetPtr m_assetRefSet = BraskEngine::RefSet::New();
    engine::Handle<DlgTips> mDt;
    bool mIsLoading = false;
};
