#include "customise/RegisterTypes.h"

#include "customise/AssetsManager.h"
#include "customise/KneadFaceConfigManager.h"

void brask::customise::RegisterTypes() {
    using namespace CharacterCustomize;
    using engine::Register;
    Register<AssetsManager, DataStruct, KneadFaceConfigManager>();
}
