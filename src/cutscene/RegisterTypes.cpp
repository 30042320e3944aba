#include "cutscene/RegisterTypes.h"

#include "cutscene/TimelineTimeScale.h"
#include "cutscene/TimelineUtil.h"

namespace brask::cutscene {

void RegisterTypes() {
    engine::Register<TimelineUtil, TimelineTimeScale>();
}

}  // namespace brask::cutscene
