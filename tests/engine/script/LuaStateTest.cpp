/*
 * Runs snippets in a Lua state and checks what comes back to C++, either as typed values or as the
 * text of a LuaError. Most tests define script globals with Run and then reach them through
 * handles such as LuaFunction and LuaTable, so later lines depend on what earlier snippets left in
 * the state. The compiled-script and base-script tests build their state over a ScriptSource of
 * their own instead, because they must control what require can find. Where frames matter,
 * FrameLoop::RunFrame drives the looper's events and the freeing of closed states, so its place
 * among the checks is part of the test.
 */
#include <gmock/gmock.h>

#include <ctime>
#include <map>
#include <thread>

#include "engine/scene/FrameLoop.h"
#include "engine/script/BaseScripts.h"
#include "engine/script/LuaLooper.h"
#include "engine/script/LuaTableRange.h"
#include "engine/script/ScriptSource.h"
#include "engine/script/internal/LuaApi.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/engine/script/support/LuaFixture.h"
#include "tests/support/Folders.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace engine;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

using LuaStateTest = test::LuaFixture;

TEST_F(LuaStateTest, AnErrorCarriesItsTraceback) {
    Run("function inner() error('boom') end\nfunction outer() inner() end");
    EXPECT_THAT([&] { Lua().GetFunction("outer").Call(); },
                ThrowsMessage<LuaError>(AllOf(HasSubstr("snippet:1: boom"), HasSubstr("snippet:2"))));
    // The error value is a table without text, and the message still has to say something of use.
    EXPECT_THAT(ErrorOf("error({})"), HasSubstr("table value"));
    // This one fails while compiling, before any of the snippet runs.
    EXPECT_THAT(ErrorOf("x = = 1"), HasSubstr("snippet:1"));
}

TEST_F(LuaStateTest, AnErrorOutsideEveryProtectedCallThrowsAndTheStateGoesOn) {
    // The raw API is used on purpose, since the wrappers would run the access inside a protected
    // call.
    auto* L = static_cast<lua_State*>(Lua().NativeHandle());
    const int top = lua_gettop(L);
    std::string message;
    // On a thread of its own, so that no catch-all of the test runner stands between the error and its way out.
    std::thread([&] {
        // The catch has to be inside the thread's function, because an exception that leaves a
        // thread ends the whole program.
        try {
            lua_pushnil(L);
            lua_getfield(L, -1, "field");
        } catch (const LuaError& error) {
            message = error.what();
        }
    }).join();
    // The error skips whatever would have popped the nil, so the stack is put back to its former
    // height before the state is used again.
    lua_settop(L, top);
    EXPECT_THAT(message, AllOf(HasSubstr("outside a protected call"), HasSubstr("attempt to index")));
    EXPECT_EQ(Eval<int>("40 + 2"), 42);
}

TEST_F(LuaStateTest, CallsConvertArgumentsAndResults) {
    const auto echo = Eval<LuaFunction>("function(...) return ... end");
    // Two results come back and one is asked for, so the first is taken.
    EXPECT_EQ(echo.Call<std::string>("a", 1), "a");
    // Nil converts to the zero value of a number, whereas the boolean further down is refused.
    EXPECT_EQ(echo.Call<int>(nullptr), 0);
    EXPECT_EQ(echo.Call<Vector3>(Vector3(1, 2, 3)), Vector3(1, 2, 3));
    // INT64_MIN is a power of two, which a double holds exactly; one more needs 63 significant
    // bits and would be rounded, so this value shows that the integer does not pass through a Lua
    // number.
    EXPECT_EQ(echo.Call<int64_t>(INT64_MIN + 1), INT64_MIN + 1);
    EXPECT_THROW(echo.Call<int>(true), LuaError);
    EXPECT_TRUE(echo.CallForAll().empty());

    // The nil in the middle must keep its place: the result count stays 3 and "c" stays third.
    const std::vector<LuaValue> results = echo.CallWith(std::vector<Value>{1, nullptr, "c"});
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[1].Kind(), LuaKind::Nil);
    EXPECT_EQ(results[2].ToString(), "c");
}

TEST_F(LuaStateTest, TablesHonourMetatablesWithoutLettingErrorsThrough) {
    // Reads of missing keys go to __index, which raises for "bad", gives 2 for "far" and nil for
    // the rest. Writes of new keys go to __newindex, which stores twice the value.
    const auto table = Eval<LuaTable>(R"(setmetatable({4, 5, own = 1}, {
        __index = function(_, key) return key == "bad" and error("no") or key == "far" and 2 or nil end,
        __newindex = function(self, key, value) rawset(self, key, value * 2) end}))");
    // Index 3 is new, so the write passes through __newindex and stores 3 * 2 = 6.
    table.Append(3);
    EXPECT_THAT(table.ToArray<int>(), ElementsAre(4, 5, 6));
    EXPECT_EQ(table.Get<int>("far"), 2);
    EXPECT_EQ(table.Get("absent", 9), 9);
    // Two initial elements, the appended one and "own" make 4; "far" exists only through __index
    // and is not listed.
    EXPECT_EQ(table.Pairs().size(), 4u);
    EXPECT_THROW(table.Get("bad"), LuaError);
    // The key is present but holds the number 1, so a value of the wrong kind throws rather than
    // counting as absent.
    EXPECT_THROW(table.GetFunction("own"), LuaError);
    EXPECT_THROW(table.ToArray<LuaTable>(), LuaError);
    EXPECT_THROW(Lua().NewTable().Set(nullptr, 1), LuaError);
}

// The way a batch reaches a script: a reused table, filled, passed and emptied again whatever the script does.
TEST_F(LuaStateTest, ASequenceReachesTheFunctionInTheTableWhichIsThenEmptied) {
    // Each call adds one line to seen: the batch joined by spaces, then its length. fail records
    // its batch before it raises, so the test can tell that the entries had arrived.
    Run(R"(
        seen = {}
        function note(batch) seen[#seen + 1] = table.concat(batch, " ") .. " #" .. #batch end
        function fail(batch) note(batch) error("bad batch") end)");
    const auto clear = Eval<LuaFunction>("require('table.clear')");
    const auto plain = Eval<LuaTable>("{}");
    const auto doubling = Eval<LuaTable>("setmetatable({}, {__newindex = function(t, k, v) rawset(t, k, v * 2) end})");
    // Above the largest signed 32-bit integer, so a conversion by way of int would show up as a
    // negative number in the joined text.
    const uint32_t opcode = 4000000000;
    const int seven = 7;
    const LuaArgument entries[] = {opcode, "b", seven};

    CallWithSequence(Lua().GetFunction("note"), plain, entries, clear);
    // Only the 7 is passed, and it arrives as 14, which shows that filling the table honours
    // __newindex.
    CallWithSequence(Lua().GetFunction("note"), doubling, std::span(entries).last(1), clear);
    EXPECT_EQ(doubling.Length(), 0);
    // The error must reach the caller, yet the table has to be empty afterwards, or the next batch
    // would start with old entries.
    EXPECT_THROW(CallWithSequence(Lua().GetFunction("fail"), plain, entries, clear), LuaError);
    EXPECT_EQ(plain.Length(), 0);
    // A leftover entry is planted first, since the function called next does not exist: nothing
    // runs and seen gains no line, but the table is emptied all the same.
    plain.Set(1, 5);
    CallWithSequence(Lua().GetFunction("absent"), plain, entries, clear);
    EXPECT_EQ(plain.Length(), 0);
    EXPECT_THAT(Eval<std::vector<std::string>>("seen"), ElementsAre("4000000000 b 7 #3", "14 #1", "4000000000 b 7 #3"));
}

TEST_F(LuaStateTest, OneFunctionIsOneHandleThatCountsItsHolders) {
    Run("function f() return 1 end");
    // The state may hold references already, so the counts below are compared with this one.
    const int before = Lua().ReferenceCount();
    LuaFunction first = Lua().GetFunction("f");
    LuaFunction copy = first;
    LuaFunction second = Lua().GetFunction("f");
    const LuaFunction witness = second;
    EXPECT_EQ(first, second);
    // Four handles exist, but they share one reference to the one function.
    EXPECT_EQ(Lua().ReferenceCount(), before + 1);

    // The two GetFunction calls each hold a claim, and a copy shares the claim of its original.
    // Disposing first and copy therefore gives back one claim, and second can still call f.
    first.Dispose();
    copy.Dispose();
    EXPECT_EQ(second.Call<int>(), 1);
    second.Dispose();
    // Once the last claim is gone, a handle that was left over gives the default value instead of
    // calling.
    EXPECT_EQ(witness.Call<int>(), 0);
    EXPECT_EQ(Lua().ReferenceCount(), before);
}

TEST_F(LuaStateTest, AFunctionMayDropItselfAndCloseItsStateWhileItRuns) {
    bool finalized = false;
    LuaFunction running;
    // The callbacks capture the locals by reference, so finalized and running are declared ahead
    // of them and must outlive the state.
    SetGlobal("finalize", Action<>([&] { finalized = true; }));
    SetGlobal("close", Action<>([&] {
                  EXPECT_TRUE(running.IsInCall());
                  // The handle of the function that is executing is dropped, its state is closed,
                  // and a frame passes, all before the function returns. None of this may free the
                  // state under the running call.
                  running = {};
                  Lua().Close();
                  FrameLoop::RunFrame(0.02);
              }));
    // In this dialect of Lua a table's __gc is ignored, so a userdata from newproxy carries the
    // finalizer. It stays reachable as a global, so it is finalized when the state itself is
    // freed.
    Run("proxy = newproxy(true) getmetatable(proxy).__gc = function() finalize() end");
    const LuaTable globals = Lua().Globals();
    running = Eval<LuaFunction>("function() close() return 7 end");

    // The result still arrives although the state was closed halfway through the call.
    EXPECT_EQ(running.Call<int>(), 7);
    // After the close, handles test false and DoString gives an empty value, while the finalizer
    // has not run: closing and freeing are separate steps.
    EXPECT_FALSE(globals);
    EXPECT_FALSE(Lua().DoString("return 1"));
    EXPECT_FALSE(finalized);
    // With no call left on the stack, the next frame frees the state and so runs the finalizer.
    FrameLoop::RunFrame(0.02);
    EXPECT_TRUE(finalized);
}

TEST_F(LuaStateTest, AValueStaysInItsOwnState) {
    EXPECT_THROW(LuaState::CreateReady()->Globals().Set("stranger", Lua().NewTable()), LuaError);
}

TEST_F(LuaStateTest, ScriptsComeFromTheSource) {
    const test::TempFolder folder;
    folder.Write("Logic/Rules.lua", "return ...");
    folder.Write("Broken.lua", "\nreturn return");
    Lua().Source().AddSearchPath(folder / "?.lua");

    // package.path is empty, so files are found through the source alone. The script returns its
    // `...`: under require that is the module name, and for loadfile's function the 2 passed to
    // it.
    Run("assert(package.path == '' and require('Logic.Rules') == 'Logic.Rules' and loadfile('Logic/Rules.lua')(2) == 2)");
    EXPECT_THAT(ErrorOf("require('Broken')"), HasSubstr("Broken.lua:2"));
    // The dots of a module name turn into slashes before the search.
    EXPECT_THAT(ErrorOf("require('Logic.Absent')"), HasSubstr("cannot open Logic/Absent"));
    EXPECT_THAT([&] { Lua().DoFile("Absent"); }, ThrowsMessage<LuaError>(HasSubstr("cannot open Absent")));
}

// Preloaded modules come first, and a module found nowhere names each place that was searched.
TEST_F(LuaStateTest, RequireLooksInThePreloadedModulesFirst) {
    Run("package.preload['Logic.Rules'] = function(name) return 'preloaded ' .. name end");
    Run("assert(require('Logic.Rules') == 'preloaded Logic.Rules')");
    EXPECT_THAT(ErrorOf("require('Logic.Absent')"),
                AllOf(HasSubstr("module 'Logic.Absent' not found:\n\tno field package.preload['Logic.Absent']"),
                      HasSubstr("cannot open Logic/Absent")));
    // A script may overwrite package.preload with anything; require must report that instead of
    // indexing a string.
    Run("package.preload = 'none'");
    EXPECT_THAT(ErrorOf("require('Logic.Other')"), HasSubstr("'package.preload' must be a table"));
}

// A script can make compiled code of its own, or read it from any file: only text is loaded from a string.
TEST_F(LuaStateTest, LoadingFromAStringTakesTextOnly) {
    // string.dump gives compiled code as a string. It is kept in a global so that each load
    // expression below can name it.
    Run("Dumped = string.dump(function() return 'ran' end)");
    // The modes 'b' and 'bt' ask for compiled code outright and are refused too. The reader
    // function sets Dumped to nil to end its input, so that case has to stay last.
    for (const char* load : {"loadstring(Dumped)", "load(Dumped)", "load(Dumped, 'x', 'b')", "load(Dumped, 'x', 'bt')",
                             "load(function() local piece = Dumped Dumped = nil return piece end)"}) {
        // A refused load returns nil and a message, and select(2, ...) picks the message. A load
        // that succeeds returns one value, so the expression would become 'loaded' and the check
        // would fail.
        EXPECT_EQ(Eval<std::string>(fmt::format("select(2, {}) or 'loaded'", load)),
                  "attempt to load chunk with wrong mode")
            << load;
    }
    Run("assert(loadstring('return 1 + 1')() == 2 and load('return x', 'n', 't', {x = 3})() == 3)");
    // The reader hands over 'return ' and '4', and then nil from the empty table, which ends the
    // chunk.
    Run("local pieces = {'return ', '4'} assert(load(function() return table.remove(pieces, 1) end)() == 4)");
    EXPECT_THAT(ErrorOf("assert(loadstring('\\nreturn return', '=Typed'))"), HasSubstr("Typed:2"));
}

TEST(CompiledScriptsTest, RunUnderTheNameTheyAreLoadedByWithTheirLinesWhereTheSourceVouchesForThem) {
    const test::FreshScene fresh;
    // Enough string keys that two states' seeds would lay the constant table out apart.
    const std::string rules =
        "local Rules = {alpha = 1, beta = 2, gamma = 3, delta = 4, epsilon = 5, zeta = 6, eta = 7, theta = 8}\n"
        "function Rules.fail() error('boom') end\n"
        "return Rules";
    // The name given here differs from the one the script is loaded by later, so an error that
    // mentions Elsewhere.lua would show that the old name was kept.
    const std::string compiled = LuaState::Compile(rules, "Elsewhere.lua");
    EXPECT_EQ(LuaState::Compile(rules, "Elsewhere.lua"), compiled);
    // Every kind of constant, in a table's array and hash parts too, in the same bytes and with its value.
    const std::string kinds =
        "local t = {1, 2.5, true, false, 'text', [9] = -3, [0.5] = 'half', [true] = 0x7fffffff, [-7] = 1e300,\n"
        "           name = 'n', other = -0.25, third = false, fourth = 2^40}\n"
        "return function() return t, 1LL, 2ULL, 3i, -0.25, 2^40, 'tail' end";
    const std::string compiledKinds = LuaState::Compile(kinds, "Kinds.lua");
    // One equal pair could be luck if the order of table keys varied, so the comparison is
    // repeated.
    for (int round = 0; round < 8; ++round) {
        EXPECT_EQ(LuaState::Compile(kinds, "Kinds.lua"), compiledKinds);
    }
    EXPECT_THAT([] { LuaState::Compile("local x = 1\nreturn return", "Broken.lua"); },
                ThrowsMessage<LuaError>(HasSubstr("Broken.lua:2")));

    // Hands out scripts from memory, keyed by name with extension. The isCompiled flag of an entry
    // is the source's word that the bytes are compiled code.
    struct Vouching : ScriptSource {
        std::map<std::string, Script> scripts;
        std::optional<Script> ReadScript(std::string_view name) override {
            const auto found = scripts.find(WithExtension(name));
            return found == scripts.end() ? std::nullopt : std::optional(found->second);
        }
    };
    const auto source = std::make_shared<Vouching>();
    // The Cut entry keeps the first 6 bytes of a compiled script, so loading must fail cleanly
    // under the script's own name.
    source->scripts = {
        {"Logic/Rules.lua", {.code = compiled, .isCompiled = true}},
        {"Logic/Kinds.lua", {.code = compiledKinds, .isCompiled = true}},
        // Compiled under the name that it is loaded by, and under one of the same length.
        {"Logic/Same.lua", {.code = LuaState::Compile(rules, "Logic/Same.lua"), .isCompiled = true}},
        {"Logic/Twin.lua", {.code = LuaState::Compile(rules, "Logic/Same.lua"), .isCompiled = true}},
        {"Logic/Cut.lua", {.code = compiled.substr(0, 6), .isCompiled = true}},
        // Compiled code that its source hands over as text.
        {"Logic/Smuggled.lua", {.code = compiled}},
    };
    const test::LuaSnippets lua(LuaState::Create(source));
    // alpha is 1 and theta is 8: the first and last keys of the constant table survive, giving 9.
    lua.Run("Rules = require('Logic.Rules') assert(Rules.alpha + Rules.theta == 9)");
    EXPECT_THAT(lua.ErrorOf("Rules.fail()"), HasSubstr("Logic/Rules.lua:2: boom"));
    // The leading "@" is Lua's mark for a chunk that comes from a file.
    EXPECT_EQ(lua.Eval<std::string>("debug.getinfo(Rules.fail, 'S').source"), "@Logic/Rules.lua");
    // table.concat accepts strings and numbers only, so booleans and boxed integers go through
    // tostring. The closing select(4, ...) stands last in the constructor and therefore expands to
    // all the remaining results: -0.25, 2^40 and 'tail'.
    EXPECT_EQ(
        lua.Eval<std::string>(
            "(function(t, ...) return table.concat({tostring(t[1]), t[2], tostring(t[3]), tostring(t[4]), t[5], t[9],"
            " t[0.5], t[true], t[-7], t.name, t.other, tostring(t.third), t.fourth, tostring(select(1, ...)),"
            " tostring(select(2, ...)), tostring(select(3, ...)), select(4, ...)}, ' ') end)"
            "(require('Logic.Kinds')())"),
        "1 2.5 true false text -3 half 2147483647 1e+300 n -0.25 false 1099511627776 1LL 2ULL 0+3i -0.25 "
        "1099511627776 tail");
    // Twin's bytes were compiled as Logic/Same.lua, and the error must nevertheless say
    // Logic/Twin.lua.
    for (const char* name : {"Same", "Twin"}) {
        EXPECT_THAT(lua.ErrorOf(fmt::format("require('Logic.{}').fail()", name)),
                    HasSubstr(fmt::format("Logic/{}.lua:2: boom", name)));
    }
    EXPECT_THAT(lua.ErrorOf("require('Logic.Cut')"), HasSubstr("Logic/Cut.lua"));
    EXPECT_THAT(lua.ErrorOf("require('Logic.Smuggled')"), HasSubstr("Logic/Smuggled.lua is compiled code"));
    EXPECT_EQ(lua.Eval<std::string>("type(Smuggled)"), "nil");
}

TEST(BaseScriptsTest, ArePackagedWithAllThatTheNativeModulesNeed) {
    const test::FreshScene fresh;
    // Serves the packaged base scripts and nothing else, so a native module that needs a script
    // outside the package fails here rather than finding it on disk.
    struct PackageOnly : ScriptSource {
        std::optional<std::string> ReadFile(std::string_view name) override {
            for (const ScriptFile& script : BaseScripts()) {
                if (script.name == WithExtension(name)) {
                    return script.content;
                }
            }
            return std::nullopt;
        }
    };
    const test::LuaSnippets lua(LuaState::Create(std::make_shared<PackageOnly>()));
    for (const LuaModule module : {LuaModule::Lpeg, LuaModule::Socket, LuaModule::Cjson}) {
        lua.Lua().Open(module);
    }
    // Clearing package.cpath keeps require from picking up native libraries on the machine. Each
    // assert then uses a module: cjson.safe, for one, returns nil for the broken "[" where plain
    // cjson would raise.
    lua.Run(R"(
        package.cpath = ""
        assert(require("cjson").decode("[3]")[1] == 3 and require("cjson.safe").decode("[") == nil)
        assert(require("re").match("abc", "{[a-b]+}") == "ab")
        assert(require("mime").b64("a") == "YQ==" and require("socket.http").request and require("socket.smtp")))");
}

TEST_F(LuaStateTest, TheLooperRaisesTheFrameEventsPastAFailingListener) {
    // fail removes itself before it raises, so it runs in the first frame only; the error is
    // logged once over two frames, and the listeners added after it still run.
    Run(R"(
        log = ""
        local function fail() UpdateBeat:Remove(fail) error("bad listener") end
        UpdateBeat:Add(fail)
        UpdateBeat:Add(function(owner, step, realStep) log = log .. ("%s %.2f %.2f "):format(owner, step, realStep) end, "u")
        LateUpdateBeat:Add(function() log = log .. "late " end)
        FixedUpdateBeat:Add(function() log = log .. "fixed " end))");
    GameObject::Create()->AddComponent<LuaLooper>()->SetState(Lua().shared_from_this());
    // Scaling separates the two steps: a frame of 0.1 reaches listeners as step 0.05 and real step
    // 0.10.
    Time::SetTimeScale(0.5f);

    const test::LogCapture log;
    FrameLoop::RunFrame(0.1);
    FrameLoop::RunFrame(0.2);
    EXPECT_EQ(Eval<std::string>("log"), "u 0.05 0.10 late u 0.10 0.20 late ");
    EXPECT_EQ(log.Count("bad listener\nstack traceback:"), 1);
}

// Many listeners are added at once, as a scene of movers does. Each call walks the listeners that were there when it
// began: the first listener's changes during the first frame take effect in the second.
TEST_F(LuaStateTest, TheFrameEventTakesManyListenersAndChangesDuringACallAtTheNext) {
    // The thread's own time, which other work on a busy machine does not lengthen.
    const auto threadMilliseconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
    };
    const double start = threadMilliseconds();
    Run(R"(
        calls = {}
        local function count(owner) calls[owner] = (calls[owner] or 0) + 1 end
        local changed = false
        UpdateBeat:Add(function()
            if not changed then
                changed = true
                UpdateBeat:Remove(count, 10000)
                UpdateBeat:Add(count, "late")
                UpdateBeat:Add(count, 1)
            end
        end)
        for i = 1, 10000 do
            UpdateBeat:Add(count, i)
        end)");
    // If each add searched the earlier listeners, 10000 adds would make about 50 million
    // comparisons; the limit is meant to catch growth of that kind.
    EXPECT_LT(threadMilliseconds() - start, 50) << "adding takes constant time";
    EXPECT_EQ(Eval<int>("UpdateBeat:Count()"), 10001);

    Run("UpdateBeat(0.1, 0.1)");
    // Listener 10000 was removed during this call and still counts 1, and the owner "late" is nil,
    // because the call walks the list as it was at the start. tostring is needed as table.concat
    // rejects nil.
    EXPECT_EQ(Eval<std::string>("table.concat({calls[1], calls[2], calls[10000], tostring(calls.late)}, ' ')"),
              "1 1 1 nil");
    // One removed and one added leave 10001; adding the pair (count, 1) again does not raise the
    // number.
    EXPECT_EQ(Eval<int>("UpdateBeat:Count()"), 10001);
    Run("UpdateBeat(0.1, 0.1)");
    EXPECT_EQ(Eval<std::string>("table.concat({calls[1], calls[2], calls[10000], calls.late}, ' ')"), "2 2 1 1");
}

TEST_F(LuaStateTest, AnEventListsAPairOnceAndClearsForTheNextCall) {
    // The first listener clears the event, yet the rest of that call goes on. Adding (say, "a")
    // again moves it behind "b", hence "b! a!". Without an owner the argument comes first, giving
    // "!nil", whereas false counts as an owner. Removing unknown pairs does nothing. After the
    // clear the count is 0 and "?" calls nobody; a hundred listeners added and removed again leave
    // only "d".
    Run(R"(
        local event = require("Engine.Event").New()
        log = ""
        local function say(owner, word) log = log .. tostring(owner) .. tostring(word) .. " " end
        event:Add(function() event:Clear() end)
        event:Add(say, "a")
        event:Add(say, "b")
        event:Add(say, "a")
        event:Add(say)
        event:Add(say, false)
        event:Remove(say, "c")
        event:Remove(function() end)
        event("!")
        log = log .. event:Count() .. " "
        event("?")
        event:Add(say, "d")
        for i = 1, 100 do event:Add(say, i) end
        for i = 1, 100 do event:Remove(say, i) end
        event("."))");
    EXPECT_EQ(Eval<std::string>("log"), "b! a! !nil false! 0 d. ");
}

TEST_F(LuaStateTest, TheLooperRemovesItselfWithoutAnEvent) {
    // The looper finds one of its events missing. It must log the name and destroy itself, after
    // which the handle tests false.
    Run("FixedUpdateBeat = nil");
    const auto looper = GameObject::Create()->AddComponent<LuaLooper>();
    looper->SetState(Lua().shared_from_this());
    const test::LogCapture log;
    FrameLoop::RunFrame(0.1);
    EXPECT_FALSE(looper);
    EXPECT_TRUE(log.Contains("FixedUpdateBeat"));
}

}  // namespace
