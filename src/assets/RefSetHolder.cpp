/*
 * Gathers the sets of one node: a main one and one for each key, made when first asked for.
 * `Release` settles them all and leaves the holder empty, which lets it serve another node.
 */
#include "assets/RefSetHolder.h"

#include <utility>

#include "engine/base/Error.h"
#include "engine/object/Object.h"
#include "engine/script/LuaReference.h"

using namespace engine;
using BraskEngine::RefSetPtr;

void RefSetHolder::AddRef(const RefSetPtr& refSet) {
    if (m_refSet) {
        refSet->MoveTo(*m_refSet);
    } else {
        // The caller's own set is adopted, not copied, so whatever the caller adds to it later is
        // released here too.
        m_refSet = refSet;
    }
}

const RefSetPtr& RefSetHolder::RefSet() {
    if (!m_refSet) {
        m_refSet = BraskEngine::RefSet::New();
    }
    return m_refSet;
}

// The kind of key is part of the comparison: the text "1" and the number 1 lead to different sets.
// Numbers meet as `double`, whatever their type.
RefSetHolder::Key RefSetHolder::KeyOf(const Value& name) {
    if (name.IsEmpty()) {
        throw Error("A named reference set needs a key.");
    }
    switch (name.GetType()->kind) {
        case TypeKind::Handle:
            return Handle<Object>(*static_cast<const ObjectId*>(name.Address()));
        case TypeKind::String:
            return name.As<std::string>();
        case TypeKind::Shared:
            return name.GetType()->shared->get(name.Address()).get();
        case TypeKind::Script:
            return static_cast<const LuaReference*>(name.Address())->Identity();
        default:
            return name.As<double>();
    }
}

const RefSetPtr& RefSetHolder::GetNamedRefSet(const Value& name) {
    NamedSet& named = m_namedRef[KeyOf(name)];
    if (!named.refSet) {
        named = {name, BraskEngine::RefSet::New()};
    }
    return named.refSet;
}

void RefSetHolder::Release() {
    if (const RefSetPtr refSet = std::exchange(m_refSet, nullptr)) {
        refSet->ReleaseRef();
    }
    // Taken out before the release, since that may run code that asks this holder for a set again.
    const std::vector<NamedSet> namedSets = m_namedRef.Values();
    m_namedRef.clear();
    for (const NamedSet& named : namedSets) {
        named.refSet->ReleaseRef();
    }
}
