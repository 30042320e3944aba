/*
 * Lets a script's HTTP call meet a live local server and hands the callback back to the test as
 * text.
 */
#pragma once

#include <gmock/gmock.h>

#include "core/CoroutineManager.h"
#include "engine/scene/FrameLoop.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/web/support/HttpServer.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/lua/support/LuaHost.h"

namespace test {

/// A web server, whose address scripts know as `Server`, and a host for routines.
class HttpFixture : public test::FreshSceneTest {
protected:
    HttpFixture() {
        CoroutineManager::Init(engine::GameObject::Create()->AddComponent<CoroutineBehaviour>());
        lua.SetGlobal("Server", server.Url());
    }

    // This body runs before the members are destroyed, so the frame loop stops while the server
    // and the script host still exist.
    ~HttpFixture() override { engine::FrameLoop::Shutdown(); }

    // Takes the whole list of noted calls, so a second one fails the test instead of leaking into
    // the next wait.
    std::string AwaitCall() {
        RunRealFramesUntil([this] { return lua.Eval<int>("#NotedCalls") > 0; });
        const std::vector<std::string> calls = lua.TakeCalls();
        EXPECT_EQ(calls.size(), 1u);
        return calls.front();
    }

    HttpServer server;
    GameLog log;
    TestApplication application;
    LuaHost lua;
};

}  // namespace test
