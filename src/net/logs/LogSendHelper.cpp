/*
 * Sends a log file to both receivers while a viewer shows the progress. `SendLog` starts the
 * `Send` routine, which reads and posts one piece at a time and moves `index` on, while `Update`
 * redraws the progress from `index` and `length`. At the end `Send` shows the result and starts
 * `DelayTimer`, which hides it a second later.
 */
#include "net/logs/LogSendHelper.h"

#include <algorithm>

#include "core/Debugger.h"
#include "core/log/Secrets.h"
#include "core/log/WriterLog.h"
#include "engine/base/File.h"
#include "engine/web/WebRequest.h"

namespace BraskClient {

using namespace engine;

namespace {

constexpr int64_t kMebibyte = 1048576;
constexpr float kFirstSliderValue = 0.2f;
constexpr double kResultSeconds = 1;
constexpr std::string_view kErrorTips = "<color=#E94A4A>ERROR:{0}</color>";

}  // namespace

void LogSendHelper::SendLog(std::string path, Handle<Component> ui) {
    if (m_sending) {
        return;
    }
    m_path = std::move(path);
    m_ui = ui;
    LogUpload::RefreshLogName(m_name);
    // The last result's timer would hide this send's progress.
    StopAllRoutines();
    // Must follow `StopAllRoutines`, which would otherwise stop the new send as well.
    m_sending = StartRoutine(Send());
}

void LogSendHelper::Update() {
    if (m_sending) {
        ShowProgress();
    }
}

Routine LogSendHelper::Send() {
    // Lives as long as the routine and holds new log lines back, so the size measured next stays
    // true until the last piece is read.
    const WriterLog::Sending heldStill;
    length = WriterLog::GetLogSize(m_path);
    // The division drops the remainder: 1500000 bytes are shown as 1MB, and anything below a
    // mebibyte as 0MB.
    showSize = Concat("(日志大小：", length / kMebibyte, "MB)");
    LogUpload upload(url, url2, m_name);
    if (ILogSendView* view = View()) {
        view->ShowSendProgress(kFirstSliderValue, "0%" + showSize);
    }
    for (index = 0; index < length;) {
        // The file is opened for each piece, so no handle stays open across the waits below.
        const std::string piece =
            File(m_path, File::Mode::Read).ReadAt(index, std::min(length - index, LogUpload::kPieceSize));
        // Each post is awaited before the next, so only one piece is in memory and in flight. A
        // failed piece does not stop the loop; `ResultOf` finds it afterwards.
        co_await upload.Post(LogUpload::kPrimary, piece);
        co_await upload.Post(LogUpload::kSecond, piece);
        index += std::ssize(piece);
        ShowProgress();
    }
    const std::string tips = ResultOf(upload);
    if (ILogSendView* view = View()) {
        view->ShowSendTips(tips);
    }
    // A routine of its own, so that `Send` is over and a new send can begin while the result is
    // still showing.
    StartRoutine(DelayTimer());
}

Routine LogSendHelper::DelayTimer() {
    co_await Seconds(kResultSeconds);
    if (ILogSendView* view = View()) {
        view->HideSendStatus();
    }
}

void LogSendHelper::ShowProgress() const {
    // After 524288 of 2097152 bytes the progress is 0.25. Between two pieces `Update` shows the
    // same value again.
    const float progress = static_cast<float>(index) / static_cast<float>(length);
    if (ILogSendView* view = View()) {
        view->ShowSendProgress(progress, Format("{0:P0}", progress) + showSize);
    }
}

std::string LogSendHelper::ResultOf(const LogUpload& upload) const {
    // Tested first, because an empty log posts nothing, and without posts there is no failure to
    // find: it would read as a success.
    if (length == 0) {
        return Format(kErrorTips, LogUpload::kEmptyLog);
    }
    if (const auto reply = upload.Failure(LogUpload::kPrimary)) {
        Debugger::LogError(LoggedBody(*reply));
        return Format(kErrorTips, *reply);
    }
    if (const auto reply = upload.Failure(LogUpload::kSecond)) {
        Debugger::LogError(LoggedBody(*reply));
        return Format("<color=#E94A4A>URL2ERROR:{0}</color>", *reply);
    }
    return "<color=#43C25B>发送成功:</color>" + showSize;
}

// Looked up anew for each use, because the viewer may go away during a send. The send then carries
// on without a display.
ILogSendView* LogSendHelper::View() const {
    return m_ui ? m_ui->As<ILogSendView>() : nullptr;
}

void LogSendHelper::Describe(ClassBuilder<LogSendHelper>& type) {
    type.Field("url", &LogSendHelper::url, Saved).Field("url2", &LogSendHelper::url2, Saved);
}

}  // namespace BraskClient
