#include "devtools/report/OskraReporter.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/device/SystemInfo.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/web/WebForm.h"
#include "engine/web/WebRequest.h"

namespace Oskra::Tools {

using namespace engine;

namespace {

/// Plain HTTP, on the port that the endpoint has always used.
std::string ReportUrl() {
    return "http://" + Settings::GetString("devtools.toolReportHost", "127.0.0.1") + ":443/back";
}

std::string TextOf(const LuaValue& value) {
    return value ? value.ToString() : std::string();
}

}  // namespace

std::string OskraReporter::JoinArguments(const std::vector<std::string>& args) {
    std::string joined;
    for (size_t i = 0; i < args.size(); ++i) {
        joined += (i == 0 ? "" : "|") + args[i];
    }
    return joined;
}

void OskraReporter::SendToolReporter(const std::string& toolName, const std::vector<LuaValue>& args) {
    std::vector<std::string> texts;
    for (const LuaValue& arg : args) {
        texts.push_back(TextOf(arg));
    }
    const Handle<GameObject> object = GameObject::Create("OskraReporter");
    object->SetHideFlags(HideFlags::HideAndDontSave);
    DontDestroyOnLoad(object);
    const Handle<OskraReporter> reporter = object->AddComponent<OskraReporter>();
    m_oskraReporter = reporter;
    reporter->StartRoutine(
        reporter->Report(toolName, JoinArguments(texts), Bind(reporter.Get(), [object] { Destroy(object); })));
}

Routine OskraReporter::Report(std::string toolName, std::string arguments, Action<> done) {
    WebForm form;
    form.AddField("tool_name", toolName);
    form.AddField("user_name", SystemInfo::OperatingSystemUserName());
    form.AddField("arguments", arguments);
    std::shared_ptr<WebRequest> request = WebRequest::Post(ReportUrl(), form);
    co_await request->Send();
    if (request->HasError()) {
        Log::Error(Format("Send Oskra {0} Report Error.Error Message:{1}", toolName, request->ErrorText()));
    }
    request.reset();
    if (done) {
        done();
    }
}

void OskraReporter::Describe(ClassBuilder<OskraReporter>& type) {
    type.Method("SendToolReporter", &SendToolReporter, Scripted).Field("m_oskraReporter", &m_oskraReporter, Scripted);
}

}  // namespace Oskra::Tools
