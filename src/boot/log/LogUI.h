#pragma once

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "net/logs/LogSendHelper.h"
#include "ui/widgets/lists/UIListItem.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Slider;
class TextGraphic;
class Toggle;
}  // namespace engine

class UIList;

namespace BraskClient {

/// A row of the log viewer.
class LogUIItem : public UIListItem {
    BRASK_CLASS(LogUIItem, UIListItem)

public:
    /// Takes a line of text.
    void SetData(engine::Handle<engine::Object> obj) override;
    void SetLine(std::string line);
    void RefreshCellView() override;

    engine::Handle<engine::TextGraphic> textUI;

private:
    std::string _str;
};

/// The developers' log viewer: the lines of the current log, by level, or the user log, newest first. It sends the
/// current or the last run's log to the log receiver. Its author sets the controls.
class LogUI : public engine::Behaviour, public ILogSendView {
    BRASK_CLASS(LogUI, engine::Behaviour)

public:
    static engine::Handle<LogUI> GetInstance() { return Instance; }
    /// Asks the update manager and the asset depot to log their state.
    static void DebugLog();

    void Init();
    void Show();
    void ClickKyLog(bool isOn);
    void ClickRefeshKyLog(bool isOn);
    void ClickUserLog(bool isOn);
    void ShowData();
    void ShowLog() { ShowData(); }
    void OnItemRender(engine::Handle<UIListItem> item, int dataIndex) const;
    engine::Color GetColor() const;
    void CilckFontAdd();
    void CilckFontDec();
    void CilckSendBtn();
    void CilckSendLastBtn();
    void CilckCancleSendBtn();
    void CilckConfirmSendBtn();
    void ClickBtnUpdateFail();
    void CilckToEnd() {}

    void ShowSendProgress(float progress, std::string_view text) override;
    void ShowSendTips(std::string_view text) override;
    void HideSendStatus() override;

    engine::Handle<engine::Toggle> mBtnKyLog;
    engine::Handle<engine::GameObject> mLogTypeObject;
    engine::Handle<engine::Toggle> mToggle1;  ///< Log lines.
    engine::Handle<engine::Toggle> mToggle2;  ///< Warn and Exception lines.
    engine::Handle<engine::Toggle> mToggle3;  ///< Error and Assert lines.
    engine::Handle<engine::Toggle> mBtnUserLog;
    engine::Handle<engine::Button> mBtnUpdateFail;
    engine::Handle<engine::Button> mBtnClose;
    engine::Handle<engine::Button> mBtnSend;
    engine::Handle<engine::Button> mBtnSendLast;
    engine::Handle<engine::Button> mFont1;
    engine::Handle<engine::Button> mFont2;
    engine::Handle<engine::Button> mCancleSend;
    engine::Handle<engine::Button> mConfirmSend;
    engine::Handle<engine::Image> mTextSendBg;
    engine::Handle<engine::TextGraphic> mTextSendTips;
    engine::Handle<UIList> mUIList;
    engine::Handle<engine::ScrollRect> mLoopScrollRect;
    engine::Handle<engine::Slider> mProgress;
    engine::Handle<engine::TextGraphic> mTextProgress;

    std::vector<std::string> mLogStr;
    int logPage = 0;    ///< 0 the log file, 4 the user log.
    int mSendType = 0;  ///< 0 the current log, 1 the last run's.

protected:
    void Awake() override;

private:
    static inline engine::Handle<LogUI> Instance;

    void ChangeFont(int change, int limit);
    void SendOrWarn(const std::string& path, std::string_view warning, int sendType);
    void Send(const std::string& path);
    void ShowSendWarning(bool show);
    void Relayout();
};

}  // namespace BraskClient
