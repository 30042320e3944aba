#pragma once

#include <gmock/gmock.h>

#include "engine/base/Format.h"
#include "engine/base/Json.h"
#include "engine/base/Settings.h"
#include "engine/scene/FrameLoop.h"
#include "host/Install.h"
#include "host/Transcript.h"
#include "platform/NexoraManager.h"
#include "platform/publishing/Nexora_BindCallBack.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/lua/support/LuaHost.h"

namespace test {

using Lines = std::vector<std::string>;

/// The facade with the stand-in SDKs behind it. Scripts have it as `sdk`, and a whole role as `role`.
class SdkFixture : public test::FreshSceneTest {
protected:
    enum class Build { Channel, Publishing };

    /// Goes as far as the first scene does.
    void Load(Build build) {
        engine::Settings::Set("sdk.isVQSDK", build == Build::Channel);
        brask::host::Install();
        letterbox = engine::GameObject::Create("Letterbox")->AddComponent<Nexora_BindCallBack>();
        lua.Run(R"(
            sdk = NexoraManager.Instance
            role = {roleId = 7, roleName = "Ann", roleLevel = 10, vip = 2, serverId = 1, serverName = "Local",
                    gender = 1, professionid = 3, balance = 50, power = 900, roleCreateTime = 1700000000})");
    }

    /// Goes through the start-up, and forgets its calls.
    void Start(Build build) {
        Load(build);
        RunFrame();
        Sdk().Init();
        RunFrame();
        brask::host::Transcript::Take();
    }

    static NexoraManager& Sdk() { return NexoraManager::Instance(); }
    static void RunFrame() { engine::FrameLoop::RunFrame(0.02); }

    /// Runs a script and the frame that brings its answers.
    void Ask(std::string_view script) const {
        lua.Run(script);
        RunFrame();
    }

    /// Delivers an answer of the publishing SDK.
    void Answer(std::string_view module, std::string_view function, std::string_view result) const {
        const engine::Json message =
            engine::Json::Object{{"modulename", module}, {"methodname", function}, {"result", result}};
        letterbox->CallBack(message.Dump());
    }

    /// What the stand-ins were asked since the last time, apart from reports.
    static Lines TakeSdkCalls() {
        Lines calls = brask::host::Transcript::Take();
        std::erase_if(calls, [](const std::string& call) {
            return call.starts_with("stats/reportCustomData") || call.starts_with("activity/setReportValue");
        });
        return calls;
    }

    static std::vector<engine::Json> TakeReports() {
        constexpr std::string_view kCall = "stats/reportCustomData ";
        std::vector<engine::Json> reports;
        for (const std::string& call : brask::host::Transcript::Take()) {
            if (call.starts_with(kCall)) {
                reports.push_back(engine::Json::Parse(call.substr(kCall.size())));
            }
        }
        return reports;
    }

    static std::vector<int> TakeReportIds() {
        std::vector<int> ids;
        for (const engine::Json& report : TakeReports()) {
            ids.push_back(report.GetInt("event_id"));
        }
        return ids;
    }

    void TearDown() override { engine::Application::Shutdown(); }

    LuaHost lua;
    GameLog log;
    engine::Handle<Nexora_BindCallBack> letterbox;
};

}  // namespace test
