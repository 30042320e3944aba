#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ByteWriter.h"
#include "engine/content/BundleFile.h"
#include "engine/content/Importer.h"
#include "engine/content/internal/SavedForm.h"

namespace engine {

/// Writes one checked asset's fields block (SavedForm.h), and collects its links.
class AssetWriter {
public:
    /// Finds the asset that a path means to a field of the class, or throws.
    using Linker = std::function<AssetLink(const std::string& path, const Class& wanted)>;

    AssetWriter(const ImportedAsset& asset, Linker linker);

    const std::string& Fields() const { return m_out.Bytes(); }
    const std::vector<AssetLink>& Links() const { return m_links; }

private:
    struct Node {
        const Json* object;
        size_t parentNumber;
    };

    void AddNode(const Json& object, size_t parentNumber);
    void WriteTree();
    void WriteNode(const Node& node);
    void WriteValue(const Json& value);
    void WriteReal(double number);
    void WriteReference(const Json& reference);
    void WritePart(const Json& reference);
    void WriteLink(const Json& reference);

    Linker m_linker;
    ByteWriter m_out;
    std::vector<AssetLink> m_links;
    std::vector<Node> m_nodes;
    std::unordered_map<std::string, size_t> m_nodeById;
};

}  // namespace engine
