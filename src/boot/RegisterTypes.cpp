/*
 * Makes the boot types known to the engine and then connects the hooks through which other modules
 * reach them.
 */
#include "boot/RegisterTypes.h"

#include "boot/GameManager.h"
#include "boot/Wiring.h"
#include "boot/log/LogUI.h"
#include "boot/log/UniOutLog.h"
#include "boot/startup/AwakeScene.h"
#include "boot/startup/Registrars.h"
#include "boot/status/HandheldVibrate.h"
#include "boot/status/Markers.h"
#include "boot/status/StatusWidgets.h"
#include "boot/status/Timer.h"
#include "boot/tables/Sqlite.h"
#include "boot/util/BKUtil.h"
#include "boot/util/NumberHelper.h"
#include "boot/util/PhysicsUtil.h"
#include "boot/util/TweenHelper.h"

void brask::boot::RegisterTypes() {
    using namespace BraskClient;
    using engine::Register;
    Register<AwakeScene, GameManager, DeviceInfoManager, ObjectInstance, UniOutLog, LogUIItem, LogUI>();
    Register<BKUtil, NumberHelper, PhysicsUtil, Sqlite, TweenHelper>();
    Register<HandheldVibrate, UIShowBattery, UIShowSignal, Timer, TimerManager>();
    Register<LocalLanguages, SelectCharacterUI, BraskEngine::RainFall>();
    // Comes after the registrations. The hooks look their objects up when they are called, so no
    // manager or player has to exist yet.
    ConnectGameManager();
    ConnectPlayer();
}
