#pragma once

#include <any>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "engine/base/Json.h"

namespace engine {

class SourceLibrary;
struct Matrix4x4;

/// One asset made from a source file, on its way into a bundle.
struct ImportedAsset {
    static constexpr std::string_view kTemplate = "GameObject";
    static constexpr std::string_view kScene = "Scene";

    std::string name;  ///< What follows the "#" in a reference. Empty for the file's main asset.
    std::string className;
    /// The saved fields, written as in a source file (docs/content.md). For a template, its root object.
    Json fields = Json::Object{};
    /// Goes to the decoder that `AssetTypes` has for the class.
    std::string payload;
};

/// The import of one source file. The importers of its extension fill it in turn, and the packer then checks what they
/// made. An importer refuses a file by throwing; the packer adds the file's name. The same input must give the same
/// bytes, and other files are read only through this class, so that the packer knows what to repack.
class Import {
public:
    Import(SourceLibrary& library, std::string path);

    /// Below the source folder, with forward slashes.
    const std::string& Path() const { return m_path; }
    const std::string& Source() const { return m_source; }
    Json SourceAsJson() const { return Json::Parse(m_source); }
    /// An object: the file's own options over those of its folders.
    const Json& Options() const { return m_options; }

    /// The path of a file that this one names: from this file's folder, or from the source folder if it is not there.
    std::string Locate(std::string_view name);
    /// These take a path below the source folder.
    bool HasFile(std::string_view path);
    std::string ReadFile(std::string_view path);
    /// Imports another file and returns its asset of that class. Takes a reference as text, or as a scene step finds
    /// it.
    const ImportedAsset& Require(const Json& reference, std::string_view className);

    /// The returned references stay good. A sub-asset's name must be unique within the file.
    ImportedAsset& AddMain(std::string_view className) { return Add({}, className); }
    ImportedAsset& Add(std::string_view name, std::string_view className);
    ImportedAsset& Main();
    ImportedAsset* Find(std::string_view name);
    std::deque<ImportedAsset>& Assets() { return m_assets; }

    /// What an importer leaves for those that follow it, such as the parsed file.
    std::any& Shared() { return m_shared; }

private:
    SourceLibrary& m_library;
    std::string m_path;
    std::string m_source;
    Json m_options;
    std::deque<ImportedAsset> m_assets;
    std::any m_shared;
};

/// What the packer can import. Folders add to it in `RegisterTypes`.
class Importers {
public:
    using Importer = std::function<void(Import&)>;

    /// The extension has its dot and is matched without case. Importers of one extension run in the order of adding.
    static void Add(std::string_view extension, Importer importer);
    /// For a JSON file that holds the saved fields of one asset.
    static void AddJson(std::string_view extension, std::string_view className);
    /// Runs on each scene once its templates are placed and its fields checked. It may add sub-assets and set fields.
    /// By then enumerations are numbers, and references are opaque values to hand to `Import::Require`.
    static void AddSceneStep(Importer step);

    static bool CanImport(std::string_view path);
    static void RunImporters(Import& import);
    static void RunSceneSteps(Import& import);
};

/// Calls `visit` with each active object of a checked scene or template, parents first. An object's "components" are by
/// class name, and its "layer" is a number.
void VisitActiveObjects(ImportedAsset& asset, const std::function<void(Json& object, const Matrix4x4& toWorld)>& visit);

}  // namespace engine
