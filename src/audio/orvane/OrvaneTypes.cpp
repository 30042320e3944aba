/*
 * Registers the fields of two plain records with the engine's class builder, marking those of the
 * callback record as scripted only and those of the MIDI message as saved too.
 */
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

void MIDIPost::Describe(engine::ClassBuilder<MIDIPost>& type) {
    // The enumerators are listed by hand, so one added to the enum does not appear here by itself.
    BRASK_ENUM(MIDIEventType, NoteOff, NoteOn);
    type.Field("byType", &MIDIPost::byType, engine::Saved | engine::Scripted)
        .Field("byNote", &MIDIPost::byNote, engine::Saved | engine::Scripted)
        .Field("byVelocity", &MIDIPost::byVelocity, engine::Saved | engine::Scripted);
}

}  // namespace Orvane
