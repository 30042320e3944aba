/*
 * Checks how StartWatch picks a script error out of a log entry and how it reports a start that
 * such an error cut short. The first test passes raw entries to ScriptErrorOf. The second feeds
 * the shared progress and the debug log, then polls Check, which weighs both.
 */
#include <gmock/gmock.h>

#include "boot/program/StartWatch.h"
#include "core/Debugger.h"
#include "core/startup/StartUpProcess.h"
#include "tests/core/support/GameLog.h"
#include "tests/engine/scene/support/FreshScene.h"

using namespace BraskClient;

namespace {

// The entry's own leading level decides, so an "Error" quoted inside a Log entry gives nothing. Of
// Runtime.lua:245 and Logic/Hud.lua:14 the last place wins, and the traceback and trailing space
// are dropped.
TEST(StartWatch, TakesTheInnermostScriptPlaceOfAnError) {
    const test::FreshScene fresh;
    const struct {
        const char* entry;
        const char* error;
    } cases[] = {
        {"Error\t9:5:3.7: exp:Runtime.lua:245: Logic/Hud.lua:14: unexpected symbol near '='\nstack traceback:\n\t[C]: "
         "in function 'load'",
         "Logic/Hud.lua:14: unexpected symbol near '='"},
        {"Exception\t9:5:3.7: Logic/A.lua:3: attempt to call a nil value ",
         "Logic/A.lua:3: attempt to call a nil value"},
        {"Warn\t9:5:3.7: Logic/A.lua:3: a warning", ""},
        {"Error\t9:5:3.7: not find table Name BraskManager", ""},
        {"Log\t9:5:3.7: Error\tLogic/A.lua:3: quoted", ""},
    };
    for (const auto& [entry, error] : cases) {
        EXPECT_EQ(StartWatch::ScriptErrorOf(entry), error) << entry;
    }
}

TEST(StartWatch, SaysOnceThatAFrameEndedInsideTheMainLogic) {
    const test::FreshScene fresh;
    const test::GameLog log;
    StartUpProcess& progress = StartUpProcess::Instance();
    StartWatch watch;
    for (const float scripts : {0.f, 0.2f, 1.f}) {
        progress.PushProcess(StartUpProcess::FUNC_PROC_ID::StartUpLua, scripts);
        watch.Check();
        EXPECT_FALSE(watch.HasStopped()) << scripts;
    }

    Debugger::LogError("exp:Runtime.lua:245: Logic/Hud.lua:14: unexpected symbol near '='");
    // This later error names no script place, so the report must still carry the earlier one.
    Debugger::LogError("st:  at brask(+0x62de94)");
    progress.PushProcess(StartUpProcess::FUNC_PROC_ID::StartUpLua, 0.5f);
    testing::internal::CaptureStderr();
    watch.Check();
    watch.Check();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "The game's scripts stopped the start: Logic/Hud.lua:14: unexpected symbol near '='\n");
    EXPECT_TRUE(watch.HasStopped());
}

}  // namespace
