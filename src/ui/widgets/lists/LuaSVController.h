#pragma once

#include <unordered_map>

#include "ui/widgets/lists/ReusableScrollView.h"

/// An item of the variable-height scroll view whose Lua object is told which entry it shows ("OnReset") and how tall
/// that turned out ("OnAfterCalculateHeight"). It looks both methods up once for each Lua object, so that an object
/// made anew in a replaced state is asked again.
class LuaSVItem : public ReusableScrollViewItem {
    BRASK_CLASS(LuaSVItem, ReusableScrollViewItem)

public:
    /// An entry made from a Lua table.
    class LuaContent : public Content {
    public:
        explicit LuaContent(engine::LuaTable table) : LuaTable(std::move(table)) {}

        engine::LuaTable LuaTable;
    };

    void OnReset(const std::shared_ptr<Content>& content) override;
    void AfterCalculateHeight(const std::shared_ptr<Content>& content) override;

protected:
    void OnDestroy() override;

private:
    /// Forgets the methods looked up for an earlier Lua object.
    void LookUpFor(const engine::LuaTable& instance);

    engine::LuaTable m_lookedUpFor;
    engine::LuaFunction m_luaOnReset;
    engine::LuaFunction m_luaOnAfterCalculateHeight;
    bool m_initOnAfterFunc = false;
};

/// Lets scripts fill a `ReusableScrollView` with Lua tables: add, remove, sort, refresh and scroll. It owns the
/// entries' table references until they are removed or it is destroyed.
class LuaSVController : public engine::Behaviour {
    BRASK_CLASS(LuaSVController, engine::Behaviour)

public:
    /// A table that is already there only warns.
    void Add(const engine::LuaTable& content);
    void Remove(const engine::LuaTable& luaContent);
    /// `sortFunc(a, b)` below 0 puts a first, above 0 b; 0 and errors count as equal. The order is stable.
    void Sort(const engine::LuaFunction& sortFunc);
    /// Lays the list out again where it stands.
    void Refresh();
    /// The entry is measured again when next shown.
    void RefreshItem(const engine::LuaTable& luaContent);
    void ValueTo(float value, float duration);

    engine::Handle<ReusableScrollView> m_rsv;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<LuaSVItem::LuaContent> Find(const engine::LuaTable& table);

    std::shared_ptr<ReusableScrollView::ContentList> m_contents = std::make_shared<ReusableScrollView::ContentList>();
    std::unordered_map<engine::LuaTable, std::shared_ptr<LuaSVItem::LuaContent>> m_dict;
};
