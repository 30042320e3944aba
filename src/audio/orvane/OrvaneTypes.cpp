#include "audio/orvane/OrvaneTypes.h"

namespace Orvane {

void CallbackInfo::Describe(engine::ClassBuilder<CallbackInfo>& type) {
    type.Field("type", &CallbackInfo::type, engine::Scripted)
        .Field("playingID", &CallbackInfo::playingID, engine::Scripted)
        .Field("eventID", &CallbackInfo::eventID, engine::Scripted)
        .Field("gameObject", &CallbackInfo::gameObject, engine::Scripted)
        .Field("markerLabel", &CallbackInfo::markerLabel, engine::Scripted)
        .Field("duration", &CallbackInfo::duration, engine::Scripted);
}

}  // namespace Orvane
