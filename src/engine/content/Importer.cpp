/*
 * Keeps the tables of importers and scene steps and runs them over an Import, which gathers the
 * assets made from one source file. Importers are found by lower-case extension and work in turn
 * on the same Import, so a later one can look up and extend what an earlier one added. Whatever an
 * import needs from other files it asks of the SourceLibrary. An extension has to be registered
 * before a file that bears it is imported.
 */
#include "engine/content/Importer.h"

#include <map>
#include <vector>

#include "engine/base/Error.h"
#include "engine/base/Files.h"
#include "engine/base/Text.h"
#include "engine/content/internal/AssetChecker.h"
#include "engine/content/internal/SavedForm.h"
#include "engine/content/internal/SourceLibrary.h"
#include "engine/content/internal/ValueChecker.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
namespace {

using ObjectVisitor = std::function<void(Json&, const Matrix4x4&)>;

std::map<std::string, std::vector<Importers::Importer>> s_importers;
std::vector<Importers::Importer> s_sceneSteps;

std::string ExtensionKey(std::string_view path) {
    return Text::ToLower(Files::ExtensionOf(path));
}

// Composes the pose on the way down: with no rotation or scaling, a parent at x = 1 and its child
// at x = 2 give the child a world x of 3. An inactive object hides its whole subtree. The pose is
// read before the visit, so a visitor that moves an object does not move what its children are
// given, while children that it adds are visited too.
void VisitIfActive(Json& object, const Matrix4x4& parentToWorld, const ObjectVisitor& visit) {
    if (!object.GetBool("active", true)) {
        return;
    }
    const SavedPose pose = SavedPose::Of(object);
    const Matrix4x4 toWorld = parentToWorld * Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
    visit(object, toWorld);
    for (Json& child : AssetChecker::ChildrenOf(object)) {
        VisitIfActive(child, toWorld, visit);
    }
}

}  // namespace

// The path is moved into m_path first, so the later initialisers must read the member and not the
// emptied parameter. This rests on the order in which the header declares the members.
Import::Import(SourceLibrary& library, std::string path)
    : m_library(library),
      m_path(std::move(path)),
      m_source(library.ReadFile(m_path)),
      m_options(library.OptionsOf(m_path)) {}

// For "c.png" named by "a/b.x", this tries "a/c.png" and then falls back to "c.png". The fallback
// is not tested, so a file that is in neither place shows up only when it is read.
std::string Import::Locate(std::string_view name) {
    const std::string beside = SourceLibrary::Rebase(fmt::format("./{}", name), m_path);
    return HasFile(beside) ? beside : SourceLibrary::Rebase(name, m_path);
}

bool Import::HasFile(std::string_view path) {
    return m_library.HasFile(path);
}

std::string Import::ReadFile(std::string_view path) {
    return m_library.ReadFile(path);
}

const ImportedAsset& Import::Require(const Json& reference, std::string_view className) {
    if (!reference.IsString() && !reference.Contains(CheckedReference::kAsset)) {
        throw Error("a reference to a source file's {} is needed, not {}", className, reference.Dump());
    }
    // Text is still relative to this file, while a checked reference already holds the full path
    // and must not be rebased again.
    const std::string path = reference.IsString() ? SourceLibrary::Rebase(reference.AsString(), m_path)
                                                  : reference.GetString(CheckedReference::kAsset);
    const std::string file = SourceLibrary::FileOf(path);
    // A sub-asset of this very file is picked from what has been added so far, since the file's
    // own import is still under way.
    const bool isOwnSubAsset = file == m_path && file != path;
    return SourceLibrary::Pick(isOwnSubAsset ? m_assets : m_library.Imported(file).assets, path,
                               SavedForm::AssetClass(className));
}

// Names are compared without case, so "Body" and "body" clash, and a second main asset clashes on
// the empty name. A deque keeps references to its elements good when it grows at either end, which
// lets callers hold on to the result.
ImportedAsset& Import::Add(std::string_view name, std::string_view className) {
    for (const ImportedAsset& asset : m_assets) {
        if (Text::EqualsIgnoreCase(asset.name, name)) {
            throw Error("it has two assets named '{}'", name);
        }
    }
    ImportedAsset asset = {std::string(name), std::string(className)};
    // The main asset comes first, since a reference takes the first that fits.
    return name.empty() ? m_assets.emplace_front(std::move(asset)) : m_assets.emplace_back(std::move(asset));
}

ImportedAsset& Import::Main() {
    ImportedAsset* main = Find({});
    if (!main) {
        throw Error("no importer has made its main asset");
    }
    return *main;
}

ImportedAsset* Import::Find(std::string_view name) {
    for (ImportedAsset& asset : m_assets) {
        if (asset.name == name) {
            return &asset;
        }
    }
    return nullptr;
}

void Importers::Add(std::string_view extension, Importer importer) {
    s_importers[Text::ToLower(extension)].push_back(std::move(importer));
}

void Importers::AddJson(std::string_view extension, std::string_view className) {
    // The lambda owns a copy of the class name, because it runs long after the caller's view may
    // have gone.
    Add(extension,
        [name = std::string(className)](Import& import) { import.AddMain(name).fields = import.SourceAsJson(); });
}

void Importers::AddSceneStep(Importer step) {
    s_sceneSteps.push_back(std::move(step));
}

bool Importers::CanImport(std::string_view path) {
    return s_importers.contains(ExtensionKey(path));
}

void Importers::RunImporters(Import& import) {
    const auto found = s_importers.find(ExtensionKey(import.Path()));
    if (found == s_importers.end()) {
        throw Error("there is no importer for this kind of file");
    }
    for (const Importer& importer : found->second) {
        importer(import);
    }
}

void Importers::RunSceneSteps(Import& import) {
    for (const Importer& step : s_sceneSteps) {
        step(import);
    }
}

// A scene holds its roots in an "objects" array, while a template's fields are themselves the root
// object.
void VisitActiveObjects(ImportedAsset& asset, const ObjectVisitor& visit) {
    if (asset.className != ImportedAsset::kScene) {
        VisitIfActive(asset.fields, Matrix4x4::Identity(), visit);
        return;
    }
    for (Json& root : asset.fields.AsObject()["objects"].AsArray()) {
        VisitIfActive(root, Matrix4x4::Identity(), visit);
    }
}

}  // namespace engine
