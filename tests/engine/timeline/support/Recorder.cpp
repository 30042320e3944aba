/*
 * Records what a timeline does to its clips. The asset makes one recording behaviour per playable
 * and hands it a journal; the behaviour turns each callback into a line there and keeps the frame
 * data it was last given. Tests then read the lines in order, or react to one while the callback
 * is still running.
 */
#include "tests/engine/timeline/support/Recorder.h"

#include <fmt/core.h>

#include "engine/base/Error.h"

namespace test {

using namespace engine;

void Journal::Note(std::string line) {
    // The line is stored before the reaction runs, so a reaction that looks at the journal finds
    // it there. It is copied because the reaction still needs it.
    lines.push_back(line);
    if (reaction) {
        reaction(line);
    }
}

void RecordingClip::OnPlayableCreate(Playable /*playable*/) {
    m_journal->Note("create " + m_label);
}

void RecordingClip::OnPlayableDestroy(Playable /*playable*/) {
    m_journal->Note("destroy " + m_label);
}

void RecordingClip::OnGraphStart(Playable /*playable*/) {
    m_journal->Note("start " + m_label);
}

void RecordingClip::OnGraphStop(Playable /*playable*/) {
    m_journal->Note("stop " + m_label);
}

void RecordingClip::OnBehaviourPlay(Playable /*playable*/, const FrameData& info) {
    lastFrame = info;
    m_journal->Note("play " + m_label);
}

void RecordingClip::OnBehaviourPause(Playable /*playable*/, const FrameData& info) {
    lastFrame = info;
    m_journal->Note("pause " + m_label);
}

void RecordingClip::PrepareFrame(Playable playable, const FrameData& info) {
    // Kept even when frames are not noted, so tests can inspect the data without the extra lines.
    lastFrame = info;
    if (m_journal->notesFrames) {
        // The shortest form of the number is written: "0.5" for 0.5 and "0" for 0.
        m_journal->Note(fmt::format("prepare {} {}", m_label, playable.GetTime()));
    }
}

void RecordingClip::ProcessFrame(Playable /*playable*/, const FrameData& info, Handle<Object> playerData) {
    lastFrame = info;
    if (m_journal->notesFrames) {
        m_journal->Note(fmt::format("process {} {}", m_label, playerData ? playerData->Name() : "-"));
    }
}

Playable RecordingAsset::CreatePlayable(PlayableGraph& graph, GameObject& /*owner*/) {
    // Thrown before the graph is touched, so a broken clip leaves neither a playable nor a
    // "create" line.
    if (throws) {
        throw Error("The clip {} cannot be made.", label);
    }
    return graph.Create(std::make_shared<RecordingClip>(journal ? journal : Shared(), label));
}

std::shared_ptr<Journal> RecordingAsset::Shared() {
    // Made on the first call and shared by the whole run, so lines of earlier tests may still be
    // in it.
    static const auto journal = std::make_shared<Journal>();
    return journal;
}

void RecordingAsset::Describe(ClassBuilder<RecordingAsset>& type) {
    // The journal is not described, so an asset loaded from content has none and its clips write
    // to the shared one.
    type.Field("label", &RecordingAsset::label, Saved | Scripted).Field("throws", &RecordingAsset::throws, Saved);
}

}  // namespace test
