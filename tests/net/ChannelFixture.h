#pragma once

#include <gmock/gmock.h>
#include <unistd.h>

#include "engine/base/Format.h"
#include "engine/scene/FrameLoop.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/web/support/RealTime.h"
#include "tests/lua/support/LuaHost.h"
#include "tests/net/support/Peer.h"

namespace test {

/// A manager that scripts know as `Net`, and a peer for it. Each batch is noted as "batch(opcode, body, ...)".
template <class Manager>
class ChannelFixture : public test::FreshSceneTest {
protected:
    ~ChannelFixture() override { engine::FrameLoop::Shutdown(); }

    /// Runs frames until Lua has noted this many calls, and takes them.
    std::vector<std::string> AwaitCalls(int count) {
        RunRealFramesUntil([&] { return lua.Eval<int>("#NotedCalls") >= count; });
        return lua.TakeCalls();
    }

    /// Writes, and lets it all reach the session's queue without running a frame.
    void Deliver(std::string_view bytes) {
        const double expected = manager->receiveBytes() + static_cast<double>(bytes.size());
        peer.Write(bytes);
        while (manager->receiveBytes() < expected) {
            usleep(100);
        }
    }

    Peer peer;
    GameLog log;
    TestApplication application{engine::RuntimePlatform::Android, {"brask", engine::ToText(peer.Port())}};
    LuaHost lua{engine::Concat("Net = ", engine::ClassOf<Manager>().FullName(), R"(
        Network = {onSockets = function(batch) Note("batch", unpack(batch)) end})")};
    engine::Handle<Manager> manager = engine::GameObject::Create("Net")->AddComponent<Manager>();
};

}  // namespace test
