#pragma once

#include <variant>

#include "assets/RefSet.h"
#include "engine/base/OrderedMap.h"
#include "engine/object/Value.h"

/// The sets of one `AssetNode`. They lie apart from the node, so that they can still be released after its death.
class RefSetHolder {
public:
    void AddRef(const BraskEngine::RefSetPtr& refSet);
    const BraskEngine::RefSetPtr& RefSet();
    /// Texts and numbers are compared by value, all else by identity. Throws for what has neither.
    const BraskEngine::RefSetPtr& GetNamedRefSet(const engine::Value& name);
    void Release();

private:
    using Key = std::variant<engine::Handle<engine::Object>, std::string, double, const void*>;

    struct NamedSet {
        engine::Value name;  ///< Kept, so that nothing else can get its address.
        BraskEngine::RefSetPtr refSet;
    };

    static Key KeyOf(const engine::Value& name);

    BraskEngine::RefSetPtr m_refSet;
    engine::OrderedMap<Key, NamedSet, std::hash<Key>> m_namedRef;
};
