/*
 * Makes the navigation classes known to the engine, and connects baked map data with its loader,
 * the scene import step and the importer for `.navmap` files.
 */
#include "engine/navigation/RegisterTypes.h"

#include "engine/content/AssetTypes.h"
#include "engine/content/Importer.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/navigation/NavigationImport.h"
#include "engine/navigation/OffMeshLink.h"

void brask::navigation::RegisterTypes() {
    using namespace engine;
    Register<NavMesh, NavMeshPath, NavMeshHit, NavMeshTriangulation, NavMeshAgent, NavMeshData, NavMeshSurface,
             NavMeshModifier, OffMeshLink>();
    // The first function makes a map from the stored bytes, and the second hands that map to the
    // asset.
    AssetTypes::Add<NavMeshData>(
        [](std::string_view bytes) { return std::make_shared<NavigationMap>(bytes); },
        [](NavMeshData& asset, std::shared_ptr<NavigationMap> map) { asset.map = std::move(map); });
    Importers::AddSceneStep(&BakeSurfaces);
    Importers::Add(".navmap", &ImportNavigationMap);
}
