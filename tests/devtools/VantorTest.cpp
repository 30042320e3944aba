#include "devtools/sdk/MWCacheServer.h"
#include "devtools/sdk/VantorClass.h"

#include "engine/base/Error.h"
#include "engine/base/Settings.h"
#include "engine/device/Host.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

using namespace engine;
using testing::ElementsAre;
using Vantor::VantorClass;

namespace {

std::string Show(const Value& argument) {
    if (const auto* const text = argument.GetIf<std::string>()) {
        return *text;
    }
    if (const int* const number = argument.GetIf<int>()) {
        return std::to_string(*number);
    }
    const auto* const number = argument.GetIf<int64_t>();
    return number ? std::to_string(*number) + "L" : "?";
}

/// The SDK's class, noting each call with its arguments; "loadLevelAndQuality" fails.
class VantorTest : public test::FreshSceneTest {
protected:
    VantorTest() {
        Host::DefineClass(VantorClass::CLASS_AGENT).Define(Host::kConstructor, [this] {
            const auto sdk = HostObject::Create(std::string(VantorClass::CLASS_AGENT));
            for (const char* method : {"init", "VantorUpdate", "setUserId", "setTargetFrameRate", "setGlobalQuality",
                                       "loadLevel", "levelFinished", "loadLevelComplete"}) {
                sdk->DefineVariadic(method, [this, method](std::span<const Value> arguments) {
                    std::vector<std::string> shown;
                    for (const Value& argument : arguments) {
                        shown.push_back(Show(argument));
                    }
                    calls.push_back(fmt::format("{}({})", method, fmt::join(shown, ",")));
                    return Value();
                });
            }
            sdk->DefineVariadic("loadLevelAndQuality",
                                [](std::span<const Value> /*arguments*/) -> Value { throw Error("no level"); });
            return sdk;
        });
        VantorClass::_isInitialized = false;
    }

    std::vector<std::string> calls;
};

TEST_F(VantorTest, InitialisesOnceWithAWholeIdentityAndThenReportsEachFrame) {
    VantorClass::VantorSetUserId("early");
    VantorClass::VantorInit("app", "key", "", 2);
    EXPECT_FALSE(VantorClass::_isInitialized);
    EXPECT_TRUE(calls.empty());

    const test::LogCapture log;
    VantorClass::VantorInit("app", "key", "game", 2);
    VantorClass::VantorInit("app2", "key2", "game2", 3);
    ASSERT_TRUE(VantorClass::_isInitialized);
    const auto orNA = [](const std::string& text) { return text.empty() ? std::string("NA") : text; };
    EXPECT_THAT(calls, ElementsAre(fmt::format("init(app,key,game,2,{},{},{})", orNA(GraphicsDevice::Vendor()),
                                               orNA(GraphicsDevice::Name()), orNA(GraphicsDevice::Version()))));
    EXPECT_TRUE(log.Contains("[vantor]:current version is: 1.0.1"));
    const Handle<GameObject> processor = GameObject::Find("VantorGameObject");
    ASSERT_TRUE(processor);
    EXPECT_TRUE(processor->GetComponent<Vantor::VantorProcessor>());

    calls.clear();
    FrameLoop::RunFrame(0.0167);
    EXPECT_THAT(calls, ElementsAre("VantorUpdate(16L)"));
    DestroyImmediate(processor);
}

TEST_F(VantorTest, EmptyNamesAreNotSentAndFailuresAreLogged) {
    VantorClass::_isInitialized = true;
    const test::LogCapture log;
    VantorClass::VantorSetUserId("");
    VantorClass::VantorLoadLevel("");
    VantorClass::VantorLoadLevelAndQuality("", 1);
    EXPECT_TRUE(calls.empty());

    VantorClass::VantorSetUserId("u1");
    VantorClass::VantorSetTargetFrameRate(30);
    VantorClass::VantorSetGlobalQuality(4);
    VantorClass::VantorLoadLevel("Town");
    VantorClass::VantorLevelFinished();
    VantorClass::VantorLoadLevelComplete();
    VantorClass::VantorLoadLevelAndQuality("Town", 2);
    VantorClass::VantorShowDebugLog();
    EXPECT_THAT(calls, ElementsAre("setUserId(u1)", "setTargetFrameRate(30)", "setGlobalQuality(4)", "loadLevel(Town)",
                                   "levelFinished()", "loadLevelComplete()"));
    EXPECT_TRUE(log.Contains("[vantor]:invoke LoadLevelAndQuality failed :no level")) << log.Text();
}

TEST(CacheServerList, FourProjectsOnTheConfiguredHostTenPortsApart) {
    const test::FreshScene fresh;
    Settings::Set("devtools.cacheServerHost", "10.1.2.3");
    BraskClient::MWCacheServer list;
    list.InitAsset();
    ASSERT_EQ(list.m_projInfoList.size(), 4);
    for (size_t entry = 0; entry < 4; ++entry) {
        EXPECT_EQ(list.m_projInfoList[entry].m_projectName, BraskClient::MWCacheServer::options[entry]);
        EXPECT_EQ(list.m_projInfoList[entry].m_cacheServerHost, "10.1.2.3");
        EXPECT_EQ(list.m_projInfoList[entry].m_cacheServerPort, 8140 + 10 * static_cast<int>(entry));
    }
}

}  // namespace
