/*
 * Keeps hand-placed markers in numbered layers, the newest being the one that nodes are added to.
 * NewLayer opens a layer, AddNode links each node to the one before it, End links the first back
 * to the last, and DelLayer takes the newest layer away, which makes the one before it current
 * again. Layers come and go at the end only in these methods, so ids run from 0 without gaps, and
 * the layer count gives the current id.
 */
#include "devtools/export/ExporterNavMeshLayer.h"

#include "devtools/debug/EditorDrawing.h"
#include "engine/base/Log.h"
#include "engine/scene/DebugLines.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace LevelExport {

using namespace engine;

void ExporterNavMeshLayer::NewLayer() {
    const int id = static_cast<int>(nodes.size());
    // The count serves as the next id: with layers 0 and 1 present, the new one is 2, and
    // GetCurLayerId then returns 2.
    if (!nodes.contains(id)) {
        nodes[id] = {};
    }
}

void ExporterNavMeshLayer::AddNode(const std::shared_ptr<NodeData>& node) {
    const auto layer = nodes.find(GetCurLayerId());
    if (layer == nodes.end()) {
        Log::Error("还没有新建层");
        return;
    }
    std::vector<std::shared_ptr<NodeData>>& chain = layer->second;
    // The first node has nothing before it, so its parent stays as it came until End sets it.
    if (!chain.empty()) {
        node->parent = chain.back();
    }
    node->mLayerId = GetCurLayerId();
    node->mId = static_cast<int>(chain.size());
    chain.push_back(node);
}

void ExporterNavMeshLayer::End() {
    const auto layer = nodes.find(GetCurLayerId());
    // With a single node, front and back are the same, and it would become its own parent.
    if (layer != nodes.end() && layer->second.size() > 1) {
        layer->second.front()->parent = layer->second.back();
    }
}

void ExporterNavMeshLayer::DelLayer() {
    const auto layer = nodes.find(GetCurLayerId());
    if (layer == nodes.end()) {
        return;
    }
    // The markers go before the erase, which drops the layer's hold on the nodes and with them the
    // handles to the markers.
    for (const std::shared_ptr<NodeData>& node : layer->second) {
        if (node->nodeObject) {
            DestroyImmediate(node->nodeObject);
        }
    }
    nodes.erase(layer);
}

void ExporterNavMeshLayer::LateUpdate() {
    if (BraskClient::IsEditorDrawing()) {
        DrawGizmos();
    }
}

void ExporterNavMeshLayer::DrawGizmos() const {
    for (const auto& [id, chain] : nodes) {
        for (const std::shared_ptr<NodeData>& node : chain) {
            // A parent that has gone locks to null, and its line is left out.
            const std::shared_ptr<NodeData> parent = node->GetParent();
            if (node->nodeObject && parent && parent->nodeObject) {
                DebugLines::Add(node->nodeObject->GetTransform()->Position(),
                                parent->nodeObject->GetTransform()->Position(), Color::White());
            }
        }
    }
}

void NodeData::Describe(ClassBuilder<NodeData>& type) {
    type.Constructor<>()
        .Field("mLayerId", &NodeData::mLayerId, Scripted)
        .Field("mId", &NodeData::mId, Scripted)
        .Field("nodeObject", &NodeData::nodeObject, Scripted)
        .Property("parent", &NodeData::GetParent, Scripted);
}

void ExporterNavMeshLayer::Describe(ClassBuilder<ExporterNavMeshLayer>& type) {
    type.Field("layerMask", &ExporterNavMeshLayer::layerMask, Saved | Scripted)
        .Field("nodes", &ExporterNavMeshLayer::nodes, Scripted)
        .Method("NewLayer", &ExporterNavMeshLayer::NewLayer, Scripted)
        .Method("AddNode", &ExporterNavMeshLayer::AddNode, Scripted)
        .Method("End", &ExporterNavMeshLayer::End, Scripted)
        .Method("DelLayer", &ExporterNavMeshLayer::DelLayer, Scripted)
        .Method("GetCurLayerId", &ExporterNavMeshLayer::GetCurLayerId, Scripted);
}

}  // namespace LevelExport
