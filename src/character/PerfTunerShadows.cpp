/*
 * Controls how shadows are drawn for the scene, for single renderers and for characters.
 * Scene-wide switching works on a list of renderers under "/Arts" that is built once and reused
 * until ClearSceneMRCache drops it. The small shadow piece and the mini shadow both come from
 * prefabs delivered through load callbacks, so code that needs them has to cope with a prefab that
 * has not arrived. The mini shadow object is held in SInstance->shadowGo, which the enable and
 * disable paths share.
 */
#include "assets/RefSet.h"
#include "assets/ResourcesManager.h"
#include "assets/tasks/AsyncAssetloader.h"
#include "character/PerfTuner.h"
#include "core/Debugger.h"
#include "core/EngineExtends.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "render/shadows/character/MWCharacterUniqueShadow.h"
#include "render/shadows/character/MWShadowCaster.h"
#include "render/shadows/projector/MiniShadowReceiver.h"

using namespace engine;
using BraskEngine::AssetLoaderPtr;
using BraskEngine::MiniShadowReceiver;
using BraskEngine::MWCharacterUniqueShadow;
using BraskEngine::MWShadowCaster;
using BraskEngine::RefSet;
using BraskEngine::ResourcesManager;

namespace {

constexpr char kShadowPiece[] = "ShadowPiece";
constexpr Vector3 kShadowPieceLift = {0, 0.04f, 0};
constexpr Vector3 kShadowPieceAngles = {270, 0, 0};
constexpr Vector3 kShadowPieceScale = {1.2f, 1.2f, 1.2f};

}  // namespace

void PerfTuner::SetShadowMapEnabled(bool enabled) {
    SShadowMapEnabled = enabled;
    SetSceneShadowMapEnabled(enabled);
}

// Without an "/Arts" object this returns before the listed flag is set, so a later call can still
// build the list.
void PerfTuner::SetSceneShadowMapEnabled(bool enabled) {
    const Handle<GameObject> root = GameObject::Find("/Arts");
    if (!root) {
        return;
    }
    // A separate flag marks the list as built, because a scene with no receiving renderers gives a
    // valid empty list. Casting is turned off during this pass whatever enabled says, and nothing
    // here turns it back on.
    if (!s_sceneRenderersListed) {
        s_sceneRenderersListed = true;
        _shadowedSceneMeshRenderers.clear();
        for (const Handle<Renderer> renderer : root->GetComponentsInChildren<Renderer>()) {
            renderer->SetShadowCastingMode(ShadowCastingMode::Off);
            // Only renderers that receive shadows at listing time are recorded, so enabling later
            // does not switch on those that were set up without them.
            if (renderer->ReceiveShadows()) {
                _shadowedSceneMeshRenderers.push_back(renderer);
            }
        }
    }
    for (const Handle<Renderer> renderer : _shadowedSceneMeshRenderers) {
        // The list outlives the call, so a renderer destroyed since then shows up as an empty
        // handle and is skipped.
        if (renderer) {
            renderer->SetReceiveShadows(enabled);
        }
    }
}

// Clearing the flag together with the list makes the next SetSceneShadowMapEnabled search "/Arts"
// again.
void PerfTuner::ClearSceneMRCache() {
    _shadowedSceneMeshRenderers.clear();
    s_sceneRenderersListed = false;
}

// The ref set is created once and reused for later requests. A failed load leaves ShadowPieceGo
// null, so the next SetRendererShadowMapEnabled asks again.
void PerfTuner::LoadShadowPiece() {
    if (!ShadowPieceRefSet) {
        ShadowPieceRefSet = RefSet::New();
    }
    ResourcesManager::Instance()->StartLoadResource(
        kShadowPiece, ShadowPieceRefSet, [](const AssetLoaderPtr& loader, const ResourcesManager::DataArray&) {
            ShadowPieceGo = loader ? loader->AssetAs<GameObject>() : nullptr;
        });
}

// The enabled argument decides casting only; receiving is switched off in both cases. The prefab
// request comes before the renderer test, so even a null renderer starts the load that
// SetShadowPieceEnabled depends on.
void PerfTuner::SetRendererShadowMapEnabled(bool /*inSelf*/, Handle<Renderer> renderer, bool enabled) {
    if (!ShadowPieceGo) {
        LoadShadowPiece();
    }
    if (renderer && (renderer->Is<MeshRenderer>() || renderer->Is<SkinnedMeshRenderer>())) {
        renderer->SetReceiveShadows(false);
        renderer->SetShadowCastingMode(enabled ? ShadowCastingMode::On : ShadowCastingMode::Off);
    }
}

void PerfTuner::TurnOffGameObjectShadowMap(GameObject& go) {
    for (const Handle<Renderer> renderer : go.GetComponentsInChildren<Renderer>()) {
        renderer->SetShadowCastingMode(ShadowCastingMode::Off);
        renderer->SetReceiveShadows(false);
    }
}

// The child's name is the only record that a piece exists, so repeated enabling adds no second
// one. If the prefab is not loaded yet, enabling does nothing and has to be called again later.
void PerfTuner::SetShadowPieceEnabled(Handle<GameObject> go, bool enabled) {
    if (!go) {
        return;
    }
    const Handle<Transform> existing = EngineExtends::GetChildWithName(*go->GetTransform(), kShadowPiece);
    if (!enabled) {
        if (existing) {
            Destroy(existing->GetGameObject());
        }
        return;
    }
    if (existing || !ShadowPieceGo) {
        return;
    }
    const Handle<GameObject> piece = Instantiate(ShadowPieceGo, go->GetTransform());
    // The instance must carry this exact name, or the lookup above would miss it and the next
    // enable would add another.
    piece->SetName(kShadowPiece);
    piece->GetTransform()->SetLocalPosition(kShadowPieceLift);
    piece->GetTransform()->SetLocalEulerAngles(kShadowPieceAngles);
    piece->GetTransform()->SetLocalScale(kShadowPieceScale);
}

void PerfTuner::SetMiniShadowEnabled(Handle<GameObject> go, bool enabled, bool needNew) {
    if (!go) {
        return;
    }
    if (!enabled) {
        if (SInstance && SInstance->shadowGo) {
            Destroy(std::exchange(SInstance->shadowGo, nullptr));
            if (MiniShadowRefSet) {
                MiniShadowRefSet->ReleaseRef();
            }
        }
        return;
    }
    // With needNew set and a receiver already alive, LoadMiniShadow points that receiver at go
    // instead of creating another. Without needNew, a live receiver keeps its present target.
    if (needNew || !MiniShadowReceiver::Instance()) {
        LoadMiniShadow(go);
    }
}

void PerfTuner::LoadMiniShadow(Handle<GameObject> go) {
    GetMiniShadow([go] {
        // This may run at once or after a load, so go and SInstance are tested here rather than
        // before the request.
        if (!MiniShadowPrefab || !go || !SInstance) {
            return;
        }
        if (!MiniShadowReceiver::Instance()) {
            const Handle<GameObject> receiver = Instantiate(MiniShadowPrefab);
            receiver->SetName(MiniShadowName);
            receiver->AddComponent<MiniShadowReceiver>()->parentGo = go;
            DontDestroyOnLoad(receiver.Get());
            receiver->SetLayer(go->Layer());
            SInstance->shadowGo = receiver;
            return;
        }
        const Handle<MiniShadowReceiver> receiver =
            SInstance->shadowGo ? SInstance->shadowGo->GetComponent<MiniShadowReceiver>() : nullptr;
        if (!receiver) {
            Debugger::LogError("not find MiniShadowReceiver");
            return;
        }
        receiver->parentGo = go;
    });
}

// The callback runs immediately when the prefab is cached and otherwise when the load ends. It
// also runs after a failed load, with MiniShadowPrefab null, so callbacks must test the prefab.
void PerfTuner::GetMiniShadow(Action<> callback) {
    if (MiniShadowPrefab) {
        callback();
        return;
    }
    MiniShadowRefSet = RefSet::New();
    ResourcesManager::Instance()->StartLoadResource(
        MiniShadowName, MiniShadowRefSet, [callback](const AssetLoaderPtr& loader, const ResourcesManager::DataArray&) {
            MiniShadowPrefab = loader ? loader->AssetAs<GameObject>() : nullptr;
            callback();
        });
}

void PerfTuner::ToggleSelfShadow(GameObject& go, bool visible) {
    for (const Handle<SkinnedMeshRenderer> renderer : go.GetComponentsInChildren<SkinnedMeshRenderer>()) {
        renderer->SetReceiveShadows(visible);
    }
}

// A missing caster ends the call silently, while a missing ModelRoot is logged. The caster and the
// unique shadow both work on the ModelRoot object, not on go itself.
void PerfTuner::BindShadowTarget(Handle<GameObject> go, Handle<GameObject> shadowCastGo) {
    if (!go || !shadowCastGo) {
        return;
    }
    const Handle<MWShadowCaster> caster = shadowCastGo->GetComponent<MWShadowCaster>();
    if (!caster) {
        return;
    }
    const Handle<Transform> modelRoot = EngineExtends::GetChildByName(*go->GetTransform(), "ModelRoot");
    if (!modelRoot) {
        Debugger::LogError(Concat("ModelRoot not exist in ", go->Name(), "when Perftuner.BindShadowTarget"));
        return;
    }
    const Handle<GameObject> child = modelRoot->GetGameObject();
    const Handle<MWCharacterUniqueShadow> unique = child->GetOrAddComponent<MWCharacterUniqueShadow>();
    caster->RendererRoot = child;
    caster->SetEnabled(true);
    caster->SetTargetObject(child);
    unique->Bind(caster);
}

// Every renderer found stops receiving, but only skinned ones stop casting; other kinds keep their
// casting mode.
void PerfTuner::CrashProcess(GameObject& go) {
    for (const Handle<Renderer> renderer : go.GetComponentsInChildren<Renderer>()) {
        renderer->SetReceiveShadows(false);
    }
    for (const Handle<SkinnedMeshRenderer> renderer : go.GetComponentsInChildren<SkinnedMeshRenderer>()) {
        renderer->SetShadowCastingMode(ShadowCastingMode::Off);
        renderer->SetUpdateWhenOffscreen(false);
    }
}
