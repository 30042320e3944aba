/*
 * Ties sets of references to the life of a scene object. The first use of a node takes a holder,
 * from `HolderCache` if one waits there, and enters it in `Refs` under the object's handle, so
 * that node and table share it. `OnDestroy` releases it in the normal case, and `UpdateRef` sweeps
 * up the entries whose object is gone. Both go through `ReleaseHolderOf`, which puts the emptied
 * holder back into the cache.
 */
#include "assets/AssetNode.h"

#include <vector>

#include "assets/RefSetHolder.h"
#include "core/Debugger.h"
#include "engine/base/Error.h"

using namespace engine;
using BraskEngine::RefSetPtr;

namespace {

using HolderPtr = std::shared_ptr<RefSetHolder>;

// Never destroyed: nodes may die as late as the destructors of statics.
auto& Refs = *new OrderedMap<Handle<GameObject>, HolderPtr>;
auto& HolderCache = *new std::vector<HolderPtr>;

HolderPtr TakeHolder() {
    if (HolderCache.empty()) {
        return std::make_shared<RefSetHolder>();
    }
    HolderPtr holder = std::move(HolderCache.back());
    HolderCache.pop_back();
    return holder;
}

// Does nothing for an object without an entry. The entry goes first, so that code run by the
// release no longer finds it; the local pointer keeps the holder alive meanwhile.
void ReleaseHolderOf(Handle<GameObject> object) {
    if (HolderPtr holder = Refs.GetOr(object)) {
        Refs.erase(object);
        holder->Release();
        HolderCache.push_back(std::move(holder));
    }
}

}  // namespace

RefSetHolder& AssetNode::Holder() {
    if (!m_holder) {
        // This node has no holder yet, so an entry here was made by another node of the same
        // object.
        if (Refs.contains(Handle(GetGameObject()))) {
            throw Error("The object '{}' already has an AssetNode that is in use.", Name());
        }
        m_holder = TakeHolder();
        Refs.emplace(GetGameObject(), m_holder);
    }
    return *m_holder;
}

void AssetNode::AddRef(const RefSetPtr& refSet) {
    if (!refSet) {
        Debugger::LogWarning("refSet is null");
        return;
    }
    Holder().AddRef(refSet);
}

RefSetPtr AssetNode::RefSet() {
    return Holder().RefSet();
}

RefSetPtr AssetNode::GetNamedRefSet(const Value& name) {
    return Holder().GetNamedRefSet(name);
}

void AssetNode::OnDestroy() {
    // A node that was never used must not release anything, since the entry may belong to another
    // node of the object.
    if (std::exchange(m_holder, nullptr)) {
        ReleaseHolderOf(GetGameObject());
    }
}

void AssetNode::UpdateRef() {
    // Collected first, because `ReleaseHolderOf` erases from `Refs` and would disturb the loop
    // over it.
    std::vector<Handle<GameObject>> removeList;
    for (const auto& [object, holder] : Refs) {
        if (!object) {
            removeList.push_back(object);
        }
    }
    for (const Handle<GameObject> object : removeList) {
        ReleaseHolderOf(object);
    }
}

void AssetNode::Describe(ClassBuilder<AssetNode>& type) {
    type.Method("AddRef", &AssetNode::AddRef, Scripted)
        .Property("RefSet", &AssetNode::RefSet, Scripted)
        .Method("GetNamedRefSet", &AssetNode::GetNamedRefSet, Scripted)
        .Method("UpdateRef", &AssetNode::UpdateRef, Scripted);
}
