/*
 * Registers the close-up's tuning with the engine, each value under its member name and as saved
 * data only, so scripts are given no access through this table.
 */
#include "camera/controller/CloseUpData.h"

namespace BraskEngine {

using namespace engine;

void CloseUpData::Describe(ClassBuilder<CloseUpData>& type) {
    using Self = CloseUpData;
    // A field added to the struct is not registered until it is listed here. With the default
    // values stage one sets the zoom to -1.25 and ends beyond -1.65, so the player can pull back
    // 0.4 units before the close-up is left.
    type.Field("closeUp_OneOffset", &Self::closeUp_OneOffset, Saved)
        .Field("closeUp_OneOffsetx", &Self::closeUp_OneOffsetx, Saved)
        .Field("closeUp_OneOffsetz", &Self::closeUp_OneOffsetz, Saved)
        .Field("closeUp_TwoOffset", &Self::closeUp_TwoOffset, Saved)
        .Field("closeUp_TwoOffsetx", &Self::closeUp_TwoOffsetx, Saved)
        .Field("closeUp_TwoOffsetz", &Self::closeUp_TwoOffsetz, Saved)
        .Field("closeOneDistance", &Self::closeOneDistance, Saved)
        .Field("closeOneDestDistance", &Self::closeOneDestDistance, Saved)
        .Field("closeOneFov", &Self::closeOneFov, Saved)
        .Field("closeOneSpeed", &Self::closeOneSpeed, Saved)
        .Field("closeOneRotateSpeed", &Self::closeOneRotateSpeed, Saved)
        .Field("closeOneMoveSpeed", &Self::closeOneMoveSpeed, Saved)
        .Field("closeOneExitDistance", &Self::closeOneExitDistance, Saved)
        .Field("closeOneMinRx", &Self::closeOneMinRx, Saved)
        .Field("closeTwoDistance", &Self::closeTwoDistance, Saved)
        .Field("closeTwoFov", &Self::closeTwoFov, Saved)
        .Field("closeTwoSpeed", &Self::closeTwoSpeed, Saved)
        .Field("closeStepDistance", &Self::closeStepDistance, Saved)
        .Field("closeTwoMinRx", &Self::closeTwoMinRx, Saved);
}

}  // namespace BraskEngine
