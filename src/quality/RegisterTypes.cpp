#include "quality/RegisterTypes.h"

#include "character/PerfTuner.h"
#include "net/crypto/ChannelKey.h"
#include "quality/DeviceGrading.h"
#include "quality/Grade.h"
#include "quality/GradeConfig.h"
#include "quality/GradeConst.h"
#include "quality/GradeSettings.h"

void brask::quality::RegisterTypes() {
    using engine::Register;
    Register<DeviceGrading, DeviceGradingConfig, DeviceGradingExtensionConfig>();
    Register<Grade, GradeConfig, GradeConst>();
    Register<IGradeSetting, GradeSetCharactorQuality, GradeSetShadowQuality>();
    engine::Extend<PerfTuner>().Method("GetAesCode", &BraskClient::Net::ChannelKey::Renew, engine::Scripted);
}
