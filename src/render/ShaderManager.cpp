#include "render/ShaderManager.h"

#include <algorithm>

#include "assets/AssetDepot.h"
#include "assets/tasks/AsyncAssetloader.h"
#include "core/Debugger.h"
#include "core/startup/KVconfig.h"
#include "core/startup/StartUpProcess.h"
#include "engine/base/Text.h"
#include "engine/device/Host.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/shader/ShaderVariantCollection.h"
#include "platform/NexoraManager.h"

using namespace engine;
using namespace BraskEngine;

namespace {

constexpr int kDeferredCollections = 10061;

/// The drivers of one family of chips take too long over it.
bool HardwareCanWarmUp() {
    try {
        const auto hardware = Host::CurrentActivity()->Call<std::string>("getHARDWARE");
        Debugger::Log("------ShaderManager.  Init " + hardware);
        return !hardware.starts_with("mt");
    } catch (const std::exception& error) {
        Debugger::LogError(Concat("getHARDWARE", error.what()));
        return true;
    }
}

void WarmUp(ShaderVariantCollection& collection, std::string_view caller) {
    Debugger::Log(Concat("------ShaderManager.", caller, " shader variants start warmup; name = ", collection.Name()));
    collection.WarmUp();
    Debugger::Log(Concat("------ShaderManager.", caller, " shader variants end warmup; name = ", collection.Name()));
}

}  // namespace

void ShaderManager::Init(Action<> onCompleted) {
    NexoraManager::Instance().Report(ReportEvent::ShaderManagerInit);
    Debugger::Log("------ShaderManager.Init ----");
    IsSpecialModel = false;
    if (!ShaderRefSet) {
        ShaderRefSet = RefSet::New();
    }
    const auto finish = [onCompleted = std::move(onCompleted),
                         warmsUp = HardwareCanWarmUp()](const AssetLoaderPtr& loader) {
        OnLoaded(loader->AllAsset(), warmsUp);
        Debugger::Log("------ShaderManager.Load Finish ----");
        onCompleted();
    };
    AssetDepot::LoadAssetAsync("allShader", ShaderRefSet, finish, true);
}

void ShaderManager::OnLoaded(const std::vector<Handle<Object>>& assets, bool warmsUp) {
    StartUpProcess::Instance().PushProcess(StartUpProcess::FUNC_PROC_ID::StartUpLua, 0.3f);
    AllShader.clear();
    if (assets.empty()) {
        Debugger::LogError("shader is null");
        return;
    }
    Collections collections;
    for (const Handle<Object> asset : assets) {
        if (const auto shader = asset.As<Shader>()) {
            Add(shader);
        } else if (const auto collection = asset.As<ShaderVariantCollection>()) {
            collections.push_back(collection);
        }
    }
    if (warmsUp) {
        WarmUpOrDefer(collections);
    }
}

void ShaderManager::Add(Handle<Shader> shader) {
    if (!AllShader.emplace(shader->Name(), shader).second) {
        Debugger::LogError("duplicate shaders '{0}'", shader->Name());
    }
}

void ShaderManager::WarmUpOrDefer(const Collections& collections) {
    const std::vector<std::string> deferred = Text::Split(KVconfig::GetStrById(kDeferredCollections), '&');
    Collections due;
    for (const auto& collection : collections) {
        if (std::ranges::count(deferred, collection->Name()) > 0 || IsSpecialModelWarmUp()) {
            cacheShaderVariantCollections.push_back(collection);
        } else {
            Debugger::Log(Concat("------ShaderManager.back shader variants; name = ", collection->Name()));
            due.push_back(collection);
        }
    }
    for (const auto& collection : due) {
        WarmUp(*collection, "back");
    }
}

void ShaderManager::ShaderVariantCollectionWarmUp(const std::string& name) {
    const auto found = std::ranges::find_if(cacheShaderVariantCollections, [&](const auto& collection) {
        return collection && collection->Name() == name;
    });
    if (!name.empty() && found != cacheShaderVariantCollections.end()) {
        WarmUp(**found, "ShaderVariantCollectionWarmUp");
        cacheShaderVariantCollections.erase(found);
    }
}

Handle<Shader> ShaderManager::Find(std::string_view shaderName) {
    if (const auto found = AllShader.find(shaderName); found != AllShader.end()) {
        return found->second;
    }
    Debugger::LogWarning("Can not found shader '{0}' in cache", shaderName);
    return Shader::Find(shaderName);
}

bool ShaderManager::IsNumberic(std::string_view text) {
    return Text::TryParse<double>(text).has_value();
}

void ShaderManager::Describe(ClassBuilder<ShaderManager>& type) {
    type.Method("Find", &Find, Scripted)
        .Method("ShaderFind", &ShaderFind, Scripted)
        .Method("IsNumberic", &IsNumberic, Scripted);
}
