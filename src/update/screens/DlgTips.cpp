/*
 * Fills the start-up dialog with a question, shows it, and passes the answer to the callback that
 * came with that question. The `Reset` methods all go through the shorter `ResetBaseData`, which
 * drops the old callbacks; those that take a callback store it afterwards. A click on any of the
 * buttons ends in `Answer`. The labels that `Awake` finds must be in place before the button texts
 * can be set.
 */
#include "update/screens/DlgTips.h"

#include "engine/base/Text.h"
#include "engine/canvas/controls/Button.h"
#include "update/screens/OptionalParts.h"

using namespace engine;
using namespace BraskClient::OptionalParts;

namespace {

/// The string table has one text on each line, so it spells a line break as a backslash and "n".
void SetMessage(Handle<TextGraphic> label, std::string_view text) {
    SetText(label, Text::Replace(text, "\\n", "\n"));
}

Handle<TextGraphic> LabelOf(Handle<Button> button) {
    return button ? button->GetComponentInChildren<TextGraphic>(true) : Handle<TextGraphic>();
}

void SetButton(Handle<Button> button, Handle<TextGraphic> label, std::string_view text, bool isShown) {
    SetText(label, text);
    SetShown(button, isShown);
}

}  // namespace

void DlgTips::Awake() {
    mOK_Text = LabelOf(mOK);
    mCancel_Text = LabelOf(mCancel);
    mOK_Single_Text = LabelOf(mOK_Single);
    const auto connect = [this](Handle<Button> button, void (DlgTips::*handler)(Handle<GameObject>)) {
        if (button) {
            button->onClick += Bind(this, [this, button, handler] { (this->*handler)(button->GetGameObject()); });
        }
    };
    // Both OK buttons share a handler, so the one-button form also answers YES, which a script
    // sees as 0.
    connect(mOK, &DlgTips::OnClickOK);
    connect(mOK_Single, &DlgTips::OnClickOK);
    connect(mCancel, &DlgTips::OnClickCancel);
}

void DlgTips::ResetBaseData(Type type, Text title, Text desc, Text okStr, Text cancelStr) {
    // Dropped first, so that an answer to this question cannot reach whoever asked the last one. A
    // caller must therefore store its own callback after this method returns, not before.
    mCB = {};
    mLuaCB = {};
    SetText(m_Title, title);
    SetMessage(mDesc, desc);
    // `okStr` goes to both OK buttons, but only one of them is shown: `mOK` beside `mCancel` for
    // OK_Cancel, `mOK_Single` alone for OK.
    SetButton(mOK, mOK_Text, okStr, type == Type::OK_Cancel);
    SetButton(mCancel, mCancel_Text, cancelStr, type == Type::OK_Cancel);
    SetButton(mOK_Single, mOK_Single_Text, okStr, type == Type::OK);
    GetGameObject()->SetActive(true);
}

void DlgTips::ResetBaseData(Type type, Text title, Text desc, Text desc2, Text okStr, Text cancelStr) {
    ResetBaseData(type, title, desc, okStr, cancelStr);
    SetShown(m_Desc_Content2, !desc2.empty());
    SetMessage(m_Desc_Content2, desc2);
}

void DlgTips::ResetData(Type type, Text title, Text desc, Text okStr, Text cancelStr, DlgTipsBoot::Callback cb) {
    ResetBaseData(type, title, desc, okStr, cancelStr);
    mCB = std::move(cb);
}

void DlgTips::ResetData(Type type, Text title, Text desc, Text desc2, Text okStr, Text cancelStr,
                        DlgTipsBoot::Callback cb) {
    ResetBaseData(type, title, desc, desc2, okStr, cancelStr);
    mCB = std::move(cb);
}

void DlgTips::ResetDataByLua(Type type, Text title, Text desc, Text okStr, Text cancelStr, LuaFunction cb) {
    ResetBaseData(type, title, desc, okStr, cancelStr);
    mLuaCB = std::move(cb);
}

void DlgTips::Answer(Handle<GameObject> button, DlgTipsBoot::DlgCallBackType answer) {
    // Copied, because a callback may put the next question.
    const LuaFunction scriptCallback = mLuaCB;
    // Hidden before the callbacks run: one that puts the next question activates the dialog again,
    // and hiding it afterwards would take that question away.
    GetGameObject()->SetActive(false);
    mCB(answer);
    scriptCallback.Call(button, static_cast<int>(answer));
}

void DlgTips::Describe(ClassBuilder<DlgTips>& type) {
    // The label handles are not listed, because `Awake` finds them from the buttons.
    type.Field("m_Title", &DlgTips::m_Title, Saved)
        .Field("mDesc", &DlgTips::mDesc, Saved)
        .Field("m_Desc_Content2", &DlgTips::m_Desc_Content2, Saved)
        .Field("mOK", &DlgTips::mOK, Saved)
        .Field("mCancel", &DlgTips::mCancel, Saved)
        .Field("mOK_Single", &DlgTips::mOK_Single, Saved);
}
