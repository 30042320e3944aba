/*
 * Keeps a list in which each entry stands for one `Increase` that is still to be paired with a
 * `Decrease`. `AddRefObject` makes such entries, `ReleaseRef` settles them all, and `MoveTo` hands
 * them to another set with their counts untouched. Emptied lists go round through `ListCache`,
 * which all sets share, to spare allocations.
 */
#include "assets/RefSet.h"

#include <utility>

#include "assets/AtlasCache.h"
#include "assets/depot/DepotBundle.h"
#include "assets/tasks/AsyncTaskManager.h"
#include "core/Debugger.h"

using namespace engine;

namespace BraskEngine {
namespace {

template <class T>
std::vector<std::string> NamesOf(const std::vector<std::shared_ptr<IReferenceObject>>& references) {
    std::vector<std::string> names;
    for (const auto& reference : references) {
        if (dynamic_cast<const T*>(reference.get())) {
            names.push_back(reference->Name());
        }
    }
    return names;
}

// Called before the `Decrease`, so the count printed still includes the reference that is about to
// go.
void TraceRelease(const IReferenceObject& reference) {
    if (const auto* bundle = dynamic_cast<const AssetDepot::Bundle*>(&reference)) {
        Debugger::LogWarning(Concat("RefSet Bundle RemoveFun ", bundle->Name(), " count:", bundle->ReferenceCount()));
    }
}

}  // namespace

void RefSet::InitRefs() {
    // A list that already has memory is kept; only one without any takes a cached list.
    if (m_refBundles.capacity() == 0 && !ListCache.empty()) {
        m_refBundles = std::move(ListCache.back());
        ListCache.pop_back();
    }
}

void RefSet::Recycle(List list) {
    list.clear();
    ListCache.push_back(std::move(list));
}

void RefSet::AddRefObject(std::shared_ptr<IReferenceObject> refObj) {
    // Counted before it is entered: if this throws, the set holds no entry that would later be
    // decreased without cause. An object added twice is counted and entered twice.
    refObj->Increase();
    InitRefs();
    m_refBundles.push_back(std::move(refObj));
}

void RefSet::ReleaseRef() {
    if (IsEmpty()) {
        return;
    }
    // Taken out first: a last release runs code that may use this set again.
    List references = std::exchange(m_refBundles, {});
    const bool isTraced = AssetDepot::Instance()->GetTaskManager().m_debug;
    for (const auto& reference : references) {
        if (isTraced) {
            TraceRelease(*reference);
        }
        reference->Decrease();
    }
    // Up to here the list keeps the objects alive, so none loses its last owner in the middle of
    // its own `Decrease`.
    Recycle(std::move(references));
}

void RefSet::MoveTo(RefSet& dest) {
    // Moving a set into itself would insert a list into itself and then empty it, losing the
    // references without a `Decrease`.
    if (&dest == this || IsEmpty()) {
        return;
    }
    dest.InitRefs();
    dest.m_refBundles.insert(dest.m_refBundles.end(), m_refBundles.begin(), m_refBundles.end());
    Recycle(std::exchange(m_refBundles, {}));
}

std::vector<std::string> RefSet::GetRefBundles() const {
    return NamesOf<AssetDepot::Bundle>(m_refBundles);
}

std::vector<std::string> RefSet::GetRefAtlas() const {
    return NamesOf<Atlas>(m_refBundles);
}

void RefSet::Describe(ClassBuilder<RefSet>& type) {
    type.Constructor<>().Method("ReleaseRef", &RefSet::ReleaseRef, Scripted);
}

}  // namespace BraskEngine
