/*
 * Bridges Lua tables and a reusable scroll view. The controller wraps each table in an entry, kept
 * both in a list that it shares with the view and in a map for lookup by table; Refresh lays out
 * what has changed. When the view fills or measures an item, LuaSVItem passes the entry's table to
 * the item's Lua object. Script errors there are logged, so they do not stop the view's layout.
 */
#include "ui/widgets/lists/LuaSVController.h"

#include "engine/base/Log.h"
#include "engine/script/LuaError.h"

using namespace engine;

namespace {

using Entry = std::shared_ptr<ReusableScrollView::Content>;

/// A merge sort: it stays within bounds and ends whatever order the script's comparison describes. `after(a, b)` is
/// asked with a standing before b, and moves b ahead when true.
template <class After>
void StableSort(std::vector<Entry>& entries, After after) {
    std::vector<Entry> buffer(entries.size());
    // Runs of 1, 2, 4 and so on are merged in pairs. Five entries take three passes, the last
    // joining a run of 4 with a run of 1; the min calls cut off the runs at the end.
    for (size_t width = 1; width < entries.size(); width *= 2) {
        for (size_t start = 0; start < entries.size(); start += 2 * width) {
            const size_t middle = std::min(start + width, entries.size());
            const size_t end = std::min(start + 2 * width, entries.size());
            size_t left = start;
            size_t right = middle;
            size_t out = start;
            while (left < middle && right < end) {
                // A tie takes the left one, which keeps the order stable. Pointers are copied, not
                // moved, so entries stays whole until the swap even if a comparison throws.
                buffer[out++] = after(entries[left], entries[right]) ? entries[right++] : entries[left++];
            }
            while (left < middle) {
                buffer[out++] = entries[left++];
            }
            while (right < end) {
                buffer[out++] = entries[right++];
            }
        }
        entries.swap(buffer);
    }
}

}  // namespace

void LuaSVItem::OnReset(const std::shared_ptr<Content>& content) {
    const auto* entry = dynamic_cast<const LuaContent*>(content.get());
    const LuaTable instance = LuaObject();
    LookUpFor(instance);
    // No flag notes a failed search, so a missing OnReset is looked up and warned about at each
    // call.
    if (!m_luaOnReset && instance) {
        m_luaOnReset = instance.GetFunction("OnReset");
    }
    if (!m_luaOnReset) {
        Log::Write(LogType::Warning, "Not found function 'OnReset'", Name());
        return;
    }
    try {
        m_luaOnReset.Call(instance, entry ? entry->LuaTable : LuaTable());
    } catch (const std::exception& error) {
        Log::Write(LogType::Error, error.what(), Name());
    }
}

void LuaSVItem::AfterCalculateHeight(const std::shared_ptr<Content>& content) {
    const LuaTable instance = LuaObject();
    LookUpFor(instance);
    // This method is optional: the flag records that the search was done, so an object without it
    // is asked once and then skipped silently.
    if (!m_initOnAfterFunc && instance) {
        m_initOnAfterFunc = true;
        m_luaOnAfterCalculateHeight = instance.GetFunction("OnAfterCalculateHeight");
    }
    if (!m_luaOnAfterCalculateHeight) {
        return;
    }
    const auto* entry = dynamic_cast<const LuaContent*>(content.get());
    try {
        m_luaOnAfterCalculateHeight.Call(instance, entry ? entry->LuaTable : LuaTable(), content->ItemHeight);
    } catch (const std::exception& error) {
        Log::Write(LogType::Error, error.what(), Name());
    }
}

void LuaSVItem::LookUpFor(const LuaTable& instance) {
    if (!(instance == m_lookedUpFor)) {
        m_lookedUpFor = instance;
        m_luaOnReset = {};
        m_luaOnAfterCalculateHeight = {};
        m_initOnAfterFunc = false;
    }
}

void LuaSVItem::OnDestroy() {
    m_lookedUpFor = {};
    m_luaOnReset = {};
    m_luaOnAfterCalculateHeight = {};
    ReusableScrollViewItem::OnDestroy();
}

void LuaSVItem::Describe(ClassBuilder<LuaSVItem>& /*type*/) {}

void LuaSVController::Awake() {
    if (!m_rsv) {
        Log::Error("LuaSVController (" + Name() + ") has no scroll view");
        return;
    }
    // Reset throws if Initialize has not run. The view keeps this very list, not a copy, so
    // entries added before waking are shown too and later edits reach it.
    m_rsv->Initialize();
    m_rsv->Reset(m_contents, true);
}

std::shared_ptr<LuaSVItem::LuaContent> LuaSVController::Find(const LuaTable& table) {
    const auto found = m_dict.find(table);
    return found == m_dict.end() ? nullptr : found->second;
}

void LuaSVController::Add(const LuaTable& content) {
    if (!content) {
        throw std::invalid_argument("LuaSVController.Add needs a table");
    }
    // Tables have to be unique, as Remove and RefreshItem reach an entry by its table alone.
    if (Find(content)) {
        Log::Warning("重复添加");
        return;
    }
    auto entry = std::make_shared<LuaSVItem::LuaContent>(content);
    m_contents->push_back(entry);
    m_dict.emplace(content, std::move(entry));
}

void LuaSVController::Remove(const LuaTable& luaContent) {
    const std::shared_ptr<LuaSVItem::LuaContent> entry = Find(luaContent);
    if (!entry) {
        Log::Write(LogType::Warning, "未找到luaContent", Name());
        return;
    }
    // The local pointer keeps the entry alive once list and map have let go, so its table can
    // still be disposed of last.
    std::erase(*m_contents, entry);
    m_dict.erase(luaContent);
    entry->LuaTable.Dispose();
}

void LuaSVController::Sort(const LuaFunction& sortFunc) {
    // The casts rely on Add having made the entries. A script returning a - b for 7 and 3 gives 4,
    // so 3 moves ahead; an error keeps the pair as it stands.
    StableSort(*m_contents, [&sortFunc](const Entry& a, const Entry& b) {
        const auto& left = static_cast<const LuaSVItem::LuaContent&>(*a);
        const auto& right = static_cast<const LuaSVItem::LuaContent&>(*b);
        try {
            return sortFunc.Call<double>(left.LuaTable, right.LuaTable) > 0;
        } catch (const std::exception& error) {
            Log::Warning(error.what());
            return false;
        }
    });
}

void LuaSVController::Refresh() {
    if (m_rsv) {
        // Handing over the same list keeps the view from reversing it again, and false keeps the
        // scroll value.
        m_rsv->Reset(m_contents, false);
    }
}

void LuaSVController::RefreshItem(const LuaTable& luaContent) {
    const std::shared_ptr<LuaSVItem::LuaContent> entry = Find(luaContent);
    if (!entry) {
        Log::Write(LogType::Warning, "未找到luaContent", Name());
        return;
    }
    entry->Refresh();
}

void LuaSVController::ValueTo(float value, float duration) {
    if (m_rsv) {
        m_rsv->ValueTo(value, duration);
    }
}

void LuaSVController::OnDestroy() {
    // Only the table references go; the list, which the view may still share, keeps its entries.
    for (const Entry& entry : *m_contents) {
        static_cast<LuaSVItem::LuaContent&>(*entry).LuaTable.Dispose();
    }
    m_dict.clear();
}

void LuaSVController::Describe(ClassBuilder<LuaSVController>& type) {
    using Self = LuaSVController;
    type.Field("m_rsv", &Self::m_rsv, Saved)
        .Method("Add", &Self::Add, Scripted)
        .Method("Remove", &Self::Remove, Scripted)
        .Method("Sort", &Self::Sort, Scripted)
        .Method("Refresh", &Self::Refresh, Scripted)
        .Method("RefreshItem", &Self::RefreshItem, Scripted)
        .Method("ValueTo", &Self::ValueTo, Scripted);
}
