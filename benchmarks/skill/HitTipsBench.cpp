/*
 * Measures what it costs a Lua script to refresh 200 hit numbers. One side makes a single SetValue
 * call on each HitTipCS; the other writes the texts and positions itself, one property at a time.
 * Both build the same Tips, load a Lua chunk once and then call the function it returned in every
 * iteration, so only that function is timed. The Comparison at the end registers the pair for main
 * to find by name.
 */
#include <string>
#include <vector>

#include "benchmarks/support/Comparison.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/script/LuaState.h"
#include "skill/plugins/present/HitTipCS.h"
#include "tests/engine/content/support/PackedContent.h"

namespace {

using namespace engine;

constexpr int kTips = 200;

// The name goes into the JSON as it is, so it must need no escaping.
std::string Text(const char* name) {
    return std::string(R"({"name": ")") + name + R"(", "components": {"RectTransform": {}, "Text": {}}})";
}

/// 200 hit numbers, each with a text of every kind and a percentage over its background.
struct Tips {
    Tips() {
        content.Add("HitTip.prefab", R"({"components": {"RectTransform": {}, "HitTipCS": {
            "TextValues": ["@Value"], "TextPrefixes": ["@Prefix"], "TextSuffixes": ["@Suffix"],
            "TextPercents": ["@PercentBg/Percent"], "TextPercentBgs": ["@PercentBg"], "TextPhraseValues": ["@Phrase"],
            "TextBlock": "@Block"}}, "children": [)" +
                                         Text("Value") + "," + Text("Prefix") + "," + Text("Suffix") + "," +
                                         Text("Phrase") + "," + Text("Block") + R"(,
            {"name": "PercentBg", "components": {"RectTransform": {"sizeDelta": [220, 50],
                "anchoredPosition": [78.9, -58]}, "Text": {}}, "children": [)" +
                                         Text("Percent") + "]}]}");
        // ShowPercent is called once per number here, so its cost stays out of both timed loops.
        for (int i = 0; i < kTips; ++i) {
            tips.push_back(Instantiate(&content.Load<GameObject>("HitTip.prefab")));
            tips.back()->GetComponent<HitTipCS>()->ShowPercent(30);
        }
    }

    // Declared before the tips, so it is built before they are loaded from it and destroyed after
    // them.
    test::PackedContent content;
    std::vector<Handle<GameObject>> tips;
};

/// Each frame writes new values into every number, with a prefix, a one-character suffix and a percentage shown.
constexpr char kSetValues[] = R"(
    local tips = ...
    local frame = 0
    return function()
        frame = frame + 1
        for i = 1, #tips do
            tips[i]:SetValue(tostring(frame * 7 + i), "+", "万", "", "")
        end
    end)";

void SetValueFromLua(benchmark::State& state) {
    const Tips tips;
    const auto lua = LuaState::CreateReady();
    std::vector<Handle<HitTipCS>> components;
    for (const Handle<GameObject>& tip : tips.tips) {
        components.push_back(tip->GetComponent<HitTipCS>());
    }
    // The chunk runs once and hands back a closure that keeps the components and a frame counter.
    // Number 1 gets "8" in the first frame and "15" in the second, so no number is given the same
    // value twice in a row.
    const LuaFunction frame = lua->Load(kSetValues).Call<LuaFunction>(components);
    for (auto _ : state) {
        frame.Call();
    }
}

/// The same texts and rectangles, written through the engine's own bindings of texts and rectangle transforms.
constexpr char kWriteParts[] = R"(
    local tips = ...
    local Text, RectTransform, Vector2 = Engine.Text, Engine.RectTransform, Engine.Vector2
    local parts = {}
    for i, tip in ipairs(tips) do
        local function part(path) return tip.transform:Find(path).gameObject end
        local background = part("PercentBg")
        parts[i] = {value = part("Value"):GetComponent(Text), phrase = part("Phrase"):GetComponent(Text),
                    prefix = part("Prefix"):GetComponent(Text), suffix = part("Suffix"):GetComponent(Text),
                    background = background:GetComponent(Text), block = part("Block"):GetComponent(Text),
                    backgroundRect = background:GetComponent(RectTransform),
                    prefixRect = part("Prefix"):GetComponent(RectTransform),
                    y = background:GetComponent(RectTransform).anchoredPosition.y}
    end
    local glyphs = {"s", "c", "l"}
    local frame = 0
    return function()
        frame = frame + 1
        for i = 1, #parts do
            local p = parts[i]
            local value, suffix = tostring(frame * 7 + i), "万"
            p.value.text = value
            p.phrase.text = ""
            p.prefix.text = "+"
            p.suffix.text = suffix
            p.background.text = glyphs[1]
            p.block.text = ""
            p.backgroundRect.anchoredPosition = Vector2.New(78.9 - 17 * #value, p.y)
            p.prefixRect.anchoredPosition = Vector2.New(-57.9, 0)
        end
    end)";

void WritePartsFromLua(benchmark::State& state) {
    const Tips tips;
    const auto lua = LuaState::CreateReady();
    // Every Find and GetComponent happens in this one call; the closure then does six text writes
    // and two position writes per number. The background's x falls by 17 for each digit: "8" puts
    // it at 61.9 and "207" at 27.9.
    const LuaFunction frame = lua->Load(kWriteParts).Call<LuaFunction>(tips.tips);
    for (auto _ : state) {
        frame.Call();
    }
}

// No clock is named, so the two sides are compared by the thread's CPU time.
const bench::Comparison kHitTips("skill/hittips", 1.3, &SetValueFromLua, &WritePartsFromLua);

}  // namespace
