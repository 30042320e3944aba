/*
 * Registers the core classes with the engine in a single call; a class added to the list needs its
 * header included above too.
 */
#include "core/RegisterTypes.h"

#include "core/CoroutineManager.h"
#include "core/CustomTimer.h"
#include "core/Debugger.h"
#include "core/GameObjectNodeCache.h"
#include "core/LocalSave.h"
#include "core/kit/PathUtil.h"
#include "core/startup/GameEvent.h"

void brask::core::RegisterTypes() {
    engine::Register<Debugger, ILogger, CoroutineBehaviour, GameEvent, GameObjectNodeCache, BraskEngine::CustomTimer,
                     BraskEngine::LocalSave, Morwen::Utils::PathUtil>();
}
