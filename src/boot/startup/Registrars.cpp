/*
 * Start passes the object to the GameManager when one exists and otherwise does nothing; both
 * Describe functions register no fields.
 */
#include "boot/startup/Registrars.h"

#include "boot/GameManager.h"

namespace BraskClient {

void ObjectInstance::Start() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->ObiSloverObj = GetGameObject();
    }
}

void DeviceInfoManager::Describe(engine::ClassBuilder<DeviceInfoManager>&) {}
void ObjectInstance::Describe(engine::ClassBuilder<ObjectInstance>&) {}

}  // namespace BraskClient
