#include "engine/base/Log.h"
#include "engine/canvas/controls/Scrollbar.h"
#include "engine/canvas/layout/LayoutElement.h"
#include "tests/ui/support/UiFixture.h"
#include "ui/widgets/lists/LuaSVController.h"

using namespace engine;
using namespace test;
using testing::ElementsAre;

namespace {

/// The engine's log, as lines.
class EngineLog {
public:
    EngineLog()
        : m_id(Log::AddListener(
              [this](LogType, std::string_view line, std::string_view) { m_lines.emplace_back(line); })) {}
    ~EngineLog() { Log::RemoveListener(m_id); }

    int Count(std::string_view text) const {
        return static_cast<int>(std::count_if(m_lines.begin(), m_lines.end(), [text](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

private:
    std::vector<std::string> m_lines;
    int m_id;
};

/// A variable-height view over the whole screen, driven by `controller`. Its entries are tables `{id = n, h = height}`;
/// items take the height of their entry, and `shown` gathers the ids in the order the items are reset.
class ScrollViewTest : public UiFixture {
protected:
    ScrollViewTest() {
        lua.Run(R"(Entry = {}
                   shown, measured = {}, {}
                   function Entry:OnReset(data)
                       shown[#shown + 1] = data.id
                       self.component.transform.sizeDelta = Engine.Vector2.New(100, data.h)
                   end
                   function Entry:OnAfterCalculateHeight(data, height) measured[data.id] = height end
                   function Fill(count, height)
                       local entries = {}
                       for id = 1, count do
                           entries[id] = {id = id, h = height or 10 + id % 3 * 20}
                           controller:Add(entries[id])
                       end
                       controller:Refresh()
                       return entries
                   end)");
    }

    void MakeView(bool withMethods = true, bool addFront = false, bool withBar = false) {
        Image& back = AddImage({0, 0, 100, 100}, Color::Black());
        GameObject& object = *back.GetGameObject();
        object.SetActive(false);
        view = &Attach<ReusableScrollView>(back);
        content = &AddRect({0, 0, 100, 0}, &back);
        content->SetAnchorMin({0.5f, 0.5f});
        content->SetAnchorMax({0.5f, 0.5f});
        content->SetPivot({0.5f, 1});
        Image& entry = AddImage({0, 0, 100, 20}, Color::White(), content);
        entry.GetRectTransform()->SetAnchorMin({0.5f, 1});
        entry.GetRectTransform()->SetAnchorMax({0.5f, 1});
        entry.GetRectTransform()->SetPivot({0.5f, 1});
        Attach<LayoutElement>(entry).SetMinHeight(20);
        LuaSVItem& item = Attach<LuaSVItem>(entry);
        item.SetLuaClassName(withMethods ? "Entry" : "Bare");
        entry.GetGameObject()->SetActive(false);
        view->m_scrollViewContent = content;
        view->m_scrollViewViewport = back.GetRectTransform();
        view->m_itemPrefab = &item;
        view->m_verticalSpacing = 10;
        view->m_isAddFront = addFront;
        if (withBar) {
            Scrollbar& bar = AddControl<Scrollbar>({90, 0, 10, 100}, &back);
            bar.SetDirection(Scrollbar::Direction::BottomToTop);
            bar.SetHandleRect(AddImage({}, Color::Red(), &bar).GetRectTransform());
            view->m_scrollbarAttach = &Attach<ReusableScrollViewBar>(bar);
        }
        LuaSVController& controller = Attach<LuaSVController>(back);
        controller.m_rsv = view;
        object.SetActive(true);
        Expose("controller", controller);
    }

    std::vector<int> Taken(const char* name) const {
        return lua.Run(std::string("local taken = ") + name + "; " + name + " = {}; return taken")
            .As<std::vector<int>>();
    }

    /// Where the item that shows entry `id` stands in the content.
    float PlaceOf(int id) const {
        for (const Handle<LuaSVItem> item : content->GetComponentsInChildren<LuaSVItem>()) {
            const auto* entry = dynamic_cast<const LuaSVItem::LuaContent*>(item->CurrentContent().get());
            if (entry && entry->LuaTable.Get<int>("id") == id && item->GetTransform()->LocalPosition().y < 5000) {
                return item->GetTransform()->LocalPosition().y;
            }
        }
        return NAN;
    }

    ReusableScrollView* view = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollViewTest, EntriesOfDifferentHeightsStackWithTheirSpacing) {
    MakeView();
    // Heights 30, 50, 10, 30, 50, ...
    lua.Run("Fill(30)");
    EXPECT_THAT(Taken("shown"), testing::IsSupersetOf({1, 2, 3, 4, 5}));
    EXPECT_EQ(lua.Run("return measured[1]").As<float>(), 30);
    EXPECT_EQ(lua.Run("return measured[2]").As<float>(), 50);
    EXPECT_FLOAT_EQ(PlaceOf(1), 0);
    EXPECT_FLOAT_EQ(PlaceOf(2), -40);
    EXPECT_FLOAT_EQ(PlaceOf(3), -100);
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 50);

    // A value of 2.5 entries: entry 3 on top, half of it (with its spacing) scrolled past.
    view->SetValue(2.5f / 30);
    EXPECT_FLOAT_EQ(PlaceOf(3), 0);
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 50 + 0.5f * (10 + 10));
    EXPECT_TRUE(std::isnan(PlaceOf(1)));

    // A value of 21 entries, as a float: entry 22 on top, nothing of it scrolled past.
    view->SetValue(21.0f / 30);
    EXPECT_FLOAT_EQ(PlaceOf(22), 0);
    EXPECT_FLOAT_EQ(content->LocalPosition().y, 50);
}

TEST_F(ScrollViewTest, ItemObjectsAreFewAndReturnToTheirEntriesWithoutAReset) {
    MakeView();
    lua.Run("Fill(200)");
    for (float value = 0; value < 0.5f; value += 0.013f) {
        view->SetValue(value);
    }
    // Five items fill a view of 100 with entries of at least 20 and spacings of 10; the template is the sixth.
    EXPECT_LE(content->GetComponentsInChildren<LuaSVItem>(true).size(), 6u);
    view->SetValue(0.4f);
    Taken("shown");
    view->SetValue(0.4f);
    EXPECT_THAT(Taken("shown"), testing::IsEmpty());
}

TEST_F(ScrollViewTest, AFittingListHasNoScrollRangeAndForgetsTheOldOne) {
    MakeView();
    lua.Run("entries = Fill(10, 20)");
    // From the end: 20 + 10 + 20 + 10 + 20 + 10 + 20 + 10 = 120 passes 100 inside the seventh entry from the top.
    EXPECT_NEAR(view->GetLastItemValue(), 6 / 10.0f + 10 / 30.0f / 10, 1e-5);
    lua.Run("for id = 3, 10 do controller:Remove(entries[id]) end controller:Refresh()");
    EXPECT_EQ(view->GetLastItemValue(), 0);
    EXPECT_TRUE(view->IsLess() || view->GetValue() == 0);
}

TEST_F(ScrollViewTest, ADragScrollsAndAPullAtTheTopSpringsBack) {
    MakeView();
    lua.Run("Fill(40, 20)");
    RunFramesFor(0.1);
    Drag({50, 20}, {50, 80});
    TouchUp({50, 80});
    RunFramesFor(0.5);
    // 60 units of 30 a step are two entries, of forty.
    EXPECT_NEAR(view->GetValue(), 2 / 40.0f, 0.01);

    view->SetValue(0);
    RunFramesFor(0.1);
    Pull({50, 80}, {50, 40});
    EXPECT_LT(content->LocalPosition().y, 30);
    TouchUp({50, 40});
    // Pressed again before it is back, it follows the new finger from where that finger went down.
    RunFrame();
    const float released = content->LocalPosition().y;
    Pull({50, 90}, {50, 75});
    EXPECT_LT(content->LocalPosition().y, released);
    TouchUp({50, 75});
    RunFramesFor(2);
    EXPECT_NEAR(content->LocalPosition().y, 50, 0.5);
    EXPECT_EQ(view->GetValue(), 0);
}

TEST_F(ScrollViewTest, AShortListFollowsTheFingerAndSpringsBackToRest) {
    MakeView(true, false, true);
    // 20 + 10 + 20 + 10 + 20: shorter than the view of 100, so the bar is full.
    lua.Run("Fill(3, 20)");
    EXPECT_FLOAT_EQ(content->GetRect().height, 80);
    RunFramesFor(0.1);
    EXPECT_TRUE(view->IsLess());
    Pull({50, 50}, {50, 20});
    EXPECT_NEAR(content->LocalPosition().y, 20, 1);
    TouchUp({50, 20});
    RunFramesFor(2);
    EXPECT_NEAR(content->LocalPosition().y, 50, 0.5);
    EXPECT_TRUE(view->IsLess());
}

TEST_F(ScrollViewTest, AFreeViewKeepsItsNoteOfRestAcrossAFrameAway) {
    MakeView();
    lua.Run("Fill(40, 20)");
    const auto frameFrom = [this](float y) {
        content->SetLocalPosition({0, y, 0});
        RunFrame();
    };
    // A new view follows the finger until it has rested: the first frame at rest only notes it.
    frameFrom(50);
    // Away from rest in between: a free view springs back towards it.
    frameFrom(40);
    EXPECT_GT(content->LocalPosition().y, 40);
    // At rest again, the note still holds, so the view goes back to values, which leave the content where it is.
    frameFrom(50);
    frameFrom(40);
    EXPECT_EQ(content->LocalPosition().y, 40);
}

TEST_F(ScrollViewTest, FrontInsertionShowsTheNewestOnTop) {
    MakeView(true, true);
    lua.Run("Fill(3, 20)");
    EXPECT_FLOAT_EQ(PlaceOf(3), 0);
    EXPECT_FLOAT_EQ(PlaceOf(2), -30);
    // A second refresh keeps the order.
    lua.Run("controller:Refresh()");
    EXPECT_FLOAT_EQ(PlaceOf(3), 0);
}

TEST_F(ScrollViewTest, TheControllerSortsByTheSignOfTheScriptsAnswer) {
    MakeView();
    lua.Run("Fill(3, 20)");
    Taken("shown");
    lua.Run("controller:Sort(function(a, b) return (a.id - b.id) * -0.4 end); controller:Refresh()");
    EXPECT_FLOAT_EQ(PlaceOf(3), 0);
    EXPECT_FLOAT_EQ(PlaceOf(1), -60);
    lua.Run("controller:Sort(function(a, b) return a.id < b.id and -3 or 3 end); controller:Refresh()");
    EXPECT_FLOAT_EQ(PlaceOf(1), 0);
    lua.Run("controller:Sort(function(a, b) error('no order') end); controller:Refresh()");
    EXPECT_FLOAT_EQ(PlaceOf(1), 0);
    // The sign is of the answer for (a, b), a being the entry that stands first: the script need not be symmetric.
    for (const auto& [answer, first] : {std::pair("0.4", 3), {"-3", 3}, {"0", 3}, {"1", 1}}) {
        lua.Run(fmt::format("controller:Sort(function(a, b) return {} end); controller:Refresh()", answer));
        EXPECT_FLOAT_EQ(PlaceOf(first), 0) << answer;
    }
    // A comparison that contradicts itself still leaves each entry in the list once.
    lua.Run("math.randomseed(7); controller:Sort(function() return math.random(-1, 1) end); controller:Refresh()");
    std::vector<float> places = {PlaceOf(1), PlaceOf(2), PlaceOf(3)};
    std::ranges::sort(places);
    EXPECT_THAT(places, testing::ElementsAre(-60, -30, 0));
}

TEST_F(ScrollViewTest, TheControllerWarnsOfTwiceAddedAndUnknownTables) {
    MakeView();
    EngineLog log;
    lua.Run(R"(local entries = Fill(2, 20)
               controller:Add(entries[1])
               controller:Remove({id = 9})
               controller:RefreshItem({id = 9}))");
    EXPECT_EQ(log.Count("重复添加"), 1);
    EXPECT_EQ(log.Count("未找到luaContent"), 2);
}

TEST_F(ScrollViewTest, AnItemWithoutMethodsWarnsAtEveryResetAndIsMeasuredSilently) {
    lua.Run("Bare = {}");
    MakeView(false);
    EngineLog log;
    lua.Run("Fill(3, 20)");
    EXPECT_EQ(log.Count("Not found function 'OnReset'"), 3);
    EXPECT_EQ(log.Count("OnAfterCalculateHeight"), 0);
}

}  // namespace
