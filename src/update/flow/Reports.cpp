/*
 * Passes the update's progress on to the platform SDK and to the game's event record, where only
 * the event kind separates a step from an error.
 */
#include "update/flow/Reports.h"

#include "core/startup/GameEvent.h"
#include "platform/NexoraManager.h"

namespace BraskClient {

void ReportToSdk(ReportEvent event, std::string_view extra4) {
    NexoraManager::Instance().Report(event, {}, {}, extra4);
}

void RecordStep(std::string_view step) {
    GameEvent::Instance().SendGameEvent(step, GameEvent::kProgress);
}

void RecordError(std::string_view message) {
    GameEvent::Instance().SendGameEvent(message, GameEvent::kError);
}

}  // namespace BraskClient
