/*
 * Ties this folder into the engine: it registers the classes, offers bundled scenes to the
 * SceneManager, and sets up the importers for templates, scenes, data assets and plain text or
 * binary files. A text file travels as payload, from ImportText through the bundle to
 * TextAsset::SetBytes.
 */
#include "engine/content/RegisterTypes.h"

#include "engine/content/AssetTypes.h"
#include "engine/content/Bundle.h"
#include "engine/content/DataAsset.h"
#include "engine/content/Importer.h"
#include "engine/content/Resources.h"
#include "engine/content/TextAsset.h"
#include "engine/content/internal/BundledScene.h"
#include "engine/content/internal/SavedForm.h"

namespace brask::content {

using namespace engine;

namespace {

void ImportText(Import& import) {
    import.AddMain(ClassOf<TextAsset>().FullName()).payload = import.Source();
}

void ImportDataAsset(Import& import) {
    Json fields = import.SourceAsJson();
    ImportedAsset& asset = import.AddMain(fields.At(SavedForm::kClassKey).AsString());
    // The class key is taken out, since what remains is checked as fields of that class.
    // Import::Add has copied the name by now, so erasing its text does no harm.
    fields.AsObject().erase(SavedForm::kClassKey);
    asset.fields = std::move(fields);
}

}  // namespace

void RegisterTypes() {
    Register<AssetRequest, Bundle, BundleRequest, DataAsset, Resources, TextAsset>();
    SceneManager::AddSource(&BundledScene::Find);

    Importers::AddJson(".prefab", ImportedAsset::kTemplate);
    Importers::AddJson(".scene", ImportedAsset::kScene);
    Importers::Add(".asset", ImportDataAsset);
    for (const std::string_view extension : {".txt", ".bytes", ".json", ".xml", ".csv", ".lua", ".pb"}) {
        Importers::Add(extension, ImportText);
    }
    // The decoder hands the payload on unchanged, so the asset gets the file's exact bytes.
    AssetTypes::Add<TextAsset>([](std::string payload) { return payload; }, &TextAsset::SetBytes);
}

}  // namespace brask::content
