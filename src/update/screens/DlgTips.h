#pragma once

#include <string_view>

#include "engine/scene/Behaviour.h"
#include "engine/script/LuaFunction.h"
#include "update/screens/DlgTipsBoot.h"

namespace engine {
class Button;
class TextGraphic;
}  // namespace engine

/// The start-up dialog, on the root of its template. Any of its parts may be missing. An answer hides it.
class DlgTips : public engine::Behaviour {
    BRASK_CLASS(DlgTips, engine::Behaviour)

public:
    using Type = DlgTipsBoot::DlgTipsType;
    using Text = std::string_view;

    /// These fill and show it, and drop the callbacks.
    void ResetBaseData(Type type, Text title, Text desc, Text okStr, Text cancelStr);
    void ResetBaseData(Type type, Text title, Text desc, Text desc2, Text okStr, Text cancelStr);

    void ResetData(Type type, Text title, Text desc, Text okStr, Text cancelStr, DlgTipsBoot::Callback cb);
    void ResetData(Type type, Text title, Text desc, Text desc2, Text okStr, Text cancelStr, DlgTipsBoot::Callback cb);
    /// `cb` is given the button's scene object, and 0 for OK or 1 for Cancel.
    void ResetDataByLua(Type type, Text title, Text desc, Text okStr, Text cancelStr, engine::LuaFunction cb);

    void OnClickOK(engine::Handle<engine::GameObject> go) { Answer(go, DlgTipsBoot::DlgCallBackType::YES); }
    void OnClickCancel(engine::Handle<engine::GameObject> go) { Answer(go, DlgTipsBoot::DlgCallBackType::NO); }

protected:
    void Awake() override;

private:
    void Answer(engine::Handle<engine::GameObject> button, DlgTipsBoot::DlgCallBackType answer);

    DlgTipsBoot::Callback mCB;
    engine::LuaFunction mLuaCB;

    engine::Handle<engine::TextGraphic> m_Title;
    engine::Handle<engine::TextGraphic> mDesc;
    engine::Handle<engine::TextGraphic> m_Desc_Content2;
    /// Each has its label below it, found when the dialog wakes.
    engine::Handle<engine::Button> mOK;
    engine::Handle<engine::Button> mCancel;
    engine::Handle<engine::Button> mOK_Single;
    engine::Handle<engine::TextGraphic> mOK_Text;
    engine::Handle<engine::TextGraphic> mCancel_Text;
    engine::Handle<engine::TextGraphic> mOK_Single_Text;
};
