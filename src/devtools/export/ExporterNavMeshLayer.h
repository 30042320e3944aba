#pragma once

#include "engine/base/OrderedMap.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
}

namespace LevelExport {

/// One marker of a chain placed by hand.
class NodeData {
    BRASK_CLASS(NodeData)

public:
    /// The node before it in the chain; the last one for the first node of a closed chain. Null for none.
    std::shared_ptr<NodeData> GetParent() const { return parent.lock(); }

    int mLayerId = 0;
    int mId = 0;
    engine::Handle<engine::GameObject> nodeObject;
    /// Weak, as a closed chain is a loop.
    std::weak_ptr<NodeData> parent;
};

/// Chains of navigation markers, one a layer, each closed into a loop once ended.
class ExporterNavMeshLayer : public engine::Behaviour {
    BRASK_CLASS(ExporterNavMeshLayer, engine::Behaviour)

public:
    void NewLayer();
    /// To the newest layer, after its last node.
    void AddNode(const std::shared_ptr<NodeData>& node);
    /// Closes the newest layer's chain, when it has two nodes or more.
    void End();
    /// Destroys the newest layer's markers, and the layer.
    void DelLayer();
    int GetCurLayerId() const { return static_cast<int>(nodes.size()) - 1; }
    /// The editor's drawing: a line from each node to the one before it.
    void DrawGizmos() const;

    int layerMask = 0;
    engine::OrderedMap<int, std::vector<std::shared_ptr<NodeData>>> nodes;

protected:
    void LateUpdate() override;
};

}  // namespace LevelExport
