#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Importer.h"
#include "engine/content/internal/ValueChecker.h"
#include "engine/math/Quaternion.h"

namespace engine {

/// The local pose of a checked object.
struct SavedPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;

    static SavedPose Of(const Json& object);
};

/// Brings the assets of an import into their checked form. In templates and scenes it places other templates, applies
/// their overrides, and gives each object an id, by which references hold on to it through later renaming.
/// A checked object always has a "name", "components" in the order of adding, and "children".
class AssetChecker {
public:
    static constexpr std::string_view kId = "$id";

    explicit AssetChecker(Import& import) : m_import(import), m_values(import.Path()) {}

    /// May run again after more was added.
    void CheckAll();

    static Json::Array& ChildrenOf(Json& object) { return object.AsObject()["children"].AsArray(); }
    /// The class of "BoxCollider#2".
    static const Class& ClassOfKey(std::string_view key);
    /// The `SavedForm::PartIndex` of what a field of the class means by the object, and perhaps a component's key.
    static std::optional<size_t> FindPart(const Json& object, const Class& wanted, std::string_view key);

private:
    void CheckAsset(ImportedAsset& asset);
    void CheckScene(Json& scene);
    void CheckTemplate(ImportedAsset& asset);

    Json Expand(const Json& source, std::string_view defaultName);
    Json PlaceTemplate(const Json& reference);
    void Change(Json& object, const Json& changes);
    void ChangeOne(Json& object, const std::string& key, const Json& value);
    void Override(Json& root, const std::string& path, const Json& changes);

    void CheckComponents(Json& object);
    std::string FindObjectId(std::string_view path);

    Import& m_import;
    ValueChecker m_values;
    int m_nextId = 0;
    /// From the top down to the object being checked. A scene's top is a stand-in that holds its roots.
    std::vector<Json*> m_lineage;
};

}  // namespace engine
