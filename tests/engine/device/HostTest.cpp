/*
 * These tests play both sides of the host bridge: they define classes, methods and an activity,
 * then call them by name as a game would. They cover how a call picks its overload, what the
 * errors say on different platforms, and calls that cross threads. Messages to game objects go
 * another way: they are queued and reach the behaviour when a frame runs.
 */
#include "engine/device/Host.h"

#include <gmock/gmock.h>

#include <thread>

#include "engine/base/Error.h"
#include "engine/device/Application.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/support/LogCapture.h"

namespace engine {
namespace {

using namespace testing;
using HostPointer = std::shared_ptr<HostObject>;

class Inbox : public Behaviour {
    BRASK_CLASS(Inbox, Behaviour)

public:
    void Receive(std::string message) { messages.push_back(std::move(message)); }

    std::vector<std::string> messages;
};

void Inbox::Describe(ClassBuilder<Inbox>& type) {
    // Makes the method reachable under the name that `Host::SendMessage` is given below.
    type.Method("Receive", &Inbox::Receive, ByName);
}

TEST(Host, CallsByNameAndArgumentCount) {
    const test::FreshScene fresh;
    // The three forms of "level" give results that tell them apart: 42 with no arguments, a sum
    // with two, and the negated count from the variadic one.
    Host::DefineActivity()
        .Define("level", [] { return 42; })
        .Define("level", [](int64_t more, const std::string& text) { return more + std::ssize(text); })
        .DefineVariadic("level", [](std::span<const Value> arguments) { return -std::ssize(arguments); });
    const HostPointer activity = Host::CurrentActivity();
    EXPECT_EQ(activity->Call<int>("level"), 42);
    // 1 plus the three letters of "abc" is 4. In the next call the null arrives as an empty text,
    // so 1 + 0 = 1.
    EXPECT_EQ(activity->Call<int>("level", 1, "abc"), 4);
    EXPECT_EQ(activity->Call<int>("level", 1, nullptr), 1);
    // No fixed form takes one argument, so the variadic one answers with -1.
    EXPECT_EQ(activity->Call<int>("level", true), -1);
    // Two arguments select the fixed form by their count. "text" is no integer, and the call
    // throws instead of turning to the variadic form.
    EXPECT_THROW(activity->Call("level", "text", 1), Error);
}

TEST(Host, WhatIsMissingThrowsWithItsName) {
    const test::FreshScene fresh;
    Host::DefineClass("os.Build").Set("BOARD", "pine");
    // Dots and slashes name the same class.
    EXPECT_EQ(Host::GetClass("os/Build")->Get<std::string>("BOARD"), "pine");
    EXPECT_THAT([] { Host::GetClass("os.Other"); }, ThrowsMessage<Error>(HasSubstr("os.Other")));
    EXPECT_THAT([] { Host::GetClass("os.Build")->Call("reboot"); }, ThrowsMessage<Error>(HasSubstr("reboot")));
    EXPECT_THAT([] { Host::GetClass("os.Build")->Get<int>("SERIAL"); }, ThrowsMessage<Error>(HasSubstr("SERIAL")));
    // The activity defined in the test above does not carry over into a fresh scene.
    EXPECT_THROW(Host::CurrentActivity(), Error);
}

TEST(Host, OffAndroidItsAbsenceIsSaidPlainly) {
    const test::FreshScene fresh;
    const struct {
        RuntimePlatform platform;
        std::string activity;
        std::string builds;
    } rows[] = {
        {RuntimePlatform::WindowsPlayer, "A Windows client has no Android activity.",
         "A Windows client has no Android class \"android/os/Build\"."},
        {RuntimePlatform::IPhonePlayer, "An iOS client has no Android activity.",
         "An iOS client has no Android class \"android/os/Build\"."},
        {RuntimePlatform::Android, "The host has no activity.", "The host has no class \"android/os/Build\"."},
    };
    // Off Android the message names the kind of client. On Android, where such things could exist,
    // it speaks of what the host lacks.
    for (const auto& row : rows) {
        Application::Configure({.platform = row.platform});
        EXPECT_THAT([] { Host::CurrentActivity(); }, ThrowsMessage<Error>(row.activity));
        EXPECT_THAT([] { Host::GetClass("android/os/Build"); }, ThrowsMessage<Error>(row.builds));
    }
    // Leaves the default platform to the tests that follow.
    Application::Configure({});
}

TEST(Host, ObjectsAndCallbacksTravelBothWaysOnAnyThread) {
    const test::FreshScene fresh;
    // `Host::New` runs this with its arguments, and the object returned here is the new instance.
    Host::DefineClass("Result").Define(Host::kConstructor, [](std::string bytes) {
        const HostPointer result = HostObject::Create("Result");
        result->Set("Buffer", bytes);
        return result;
    });
    Host::DefineClass("Plugin").Define("send", [](HostPointer callback, std::string bytes) {
        // The thread uses `callback` and `bytes` by reference, so it must be joined before this
        // returns. The join also puts the write to `received` ahead of the check.
        std::thread([&] { callback->Call("onSuccess", Host::New("Result", bytes + "!")); }).join();
    });
    std::string received;
    const HostPointer callback = HostObject::Create("Callback");
    callback->Define("onSuccess", [&](HostPointer result) { received = result->Get<std::string>("Buffer"); });
    Host::GetClass("Plugin")->Call("send", callback, "ping");
    EXPECT_EQ(received, "ping!");
}

TEST(Host, MessagesReachTheNamedObjectInTheNextFrame) {
    const test::FreshScene fresh;
    const test::LogCapture log;
    const Handle<Inbox> inbox = GameObject::Create("Bridge")->AddComponent<Inbox>();
    // Joined at once, so that "one" is surely queued before "two" and the order below is certain.
    std::thread(Host::SendMessage, "Bridge", "Receive", "one").join();
    Host::SendMessage("Nobody", "Receive", "lost");
    Host::SendMessage("Bridge", "Receive", "two");
    // Sending from the main thread does not deliver at once either.
    EXPECT_THAT(inbox->messages, IsEmpty());
    FrameLoop::RunFrame(0.02);
    EXPECT_THAT(inbox->messages, ElementsAre("one", "two"));
    // The message to an unknown object is logged and does not hold up "two", which was sent after
    // it.
    EXPECT_TRUE(log.Contains("Nobody"));
}

}  // namespace
}  // namespace engine
