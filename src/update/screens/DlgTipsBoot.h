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
/// that comes during that load is dropped, and a later one replaces the dialog that is open. A new manifest ends that
/// load, and a request made while the depot takes it waits for it: either is served once the depot is back. Main
/// thread only.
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
    /// Once the depot has taken a new manifest: loads the template again for a request that is still waiting.
    void ResumeDlgTips();

    /// Is given the scene object of the next dialog that is shown.
    engine::LuaFunction mLuaShowCallBack;

private:
    DlgTipsBoot() = default;

    void LoadTemplate();
    void OnTemplateLoaded(engine::Handle<engine::Object> asset, int load);
    void AnnounceShown();

    BraskEngine::RefSetPtr m_assetRefSet = BraskEngine::RefSet::New();
    engine::Handle<DlgTips> mDt;
    bool mIsLoading = false;
    /// The request that the next dialog serves, while the template is loading or the depot is being set up.
    engine::Action<DlgTips&> m_waiting;
    /// Counts the loads, so that the answer to one that a new manifest ended is not taken for the next.
    int m_load = 0;
};
