#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/timeline/PlayableDirector.h"

namespace test {

/// What the recording clips of one test have heard, a line each: "play A", "pause A", "prepare A 0.5".
struct Journal {
    std::vector<std::string> lines;
    /// Set to have "prepare" and "process" written too.
    bool notesFrames = false;
    /// Runs after each line, with it.
    std::function<void(const std::string&)> reaction;

    void Note(std::string line);
    /// The lines since the last call.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

/// A clip that writes each callback into its journal.
class RecordingClip : public engine::PlayableBehaviour {
public:
    RecordingClip(std::shared_ptr<Journal> journal, std::string label)
        : m_journal(std::move(journal)), m_label(std::move(label)) {}

    void OnPlayableCreate(engine::Playable playable) override;
    void OnPlayableDestroy(engine::Playable playable) override;
    void OnGraphStart(engine::Playable playable) override;
    void OnGraphStop(engine::Playable playable) override;
    void OnBehaviourPlay(engine::Playable playable, const engine::FrameData& info) override;
    void OnBehaviourPause(engine::Playable playable, const engine::FrameData& info) override;
    void PrepareFrame(engine::Playable playable, const engine::FrameData& info) override;
    void ProcessFrame(engine::Playable playable, const engine::FrameData& info,
                      engine::Handle<engine::Object> playerData) override;

    engine::FrameData lastFrame;

private:
    std::shared_ptr<Journal> m_journal;
    std::string m_label;
};

/// The asset of a recording clip. From content, its journal is the one that `Recording::Shared` gives.
class RecordingAsset : public engine::PlayableAsset {
    BRASK_CLASS(RecordingAsset, engine::PlayableAsset)

public:
    std::string label;
    bool throws = false;  ///< The factory throws instead of making a playable.
    std::shared_ptr<Journal> journal;

    engine::Playable CreatePlayable(engine::PlayableGraph& graph, engine::GameObject& owner) override;
    /// The journal of assets that were loaded rather than made in a test.
    static std::shared_ptr<Journal> Shared();
};

}  // namespace test
