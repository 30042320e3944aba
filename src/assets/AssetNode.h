#pragma once

#include <memory>

#include "assets/RefSet.h"
#include "engine/object/Value.h"
#include "engine/scene/Behaviour.h"

class RefSetHolder;

/// Keeps references for as long as its scene object lives. They are released when the node is destroyed, or, for an
/// object that never woke, at the next `UpdateRef`. Only one node of an object can be used.
class AssetNode : public engine::Behaviour {
    BRASK_CLASS(AssetNode, engine::Behaviour)

public:
    /// The first set becomes the node's own; later ones are emptied into it.
    void AddRef(const BraskEngine::RefSetPtr& refSet);
    BraskEngine::RefSetPtr RefSet();
    /// A set of its own for each key: an object, a text, a number or a script's value.
    BraskEngine::RefSetPtr GetNamedRefSet(const engine::Value& name);

    /// Releases the references of the objects that have died unnoticed.
    static void UpdateRef();

protected:
    void OnDestroy() override;

private:
    RefSetHolder& Holder();

    std::shared_ptr<RefSetHolder> m_holder;
};
