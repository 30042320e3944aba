#pragma once

#include <optional>
#include <string>
#include <unordered_map>

class GPUSkinningAllBoneAnimation;

namespace TASkinnedMeshGPUInstance {

/// Turns a state and its time into a place along the baked texture, from 0 to 1, and into a frame of the joints.
class UpdateFrameIndexHandler {
public:
    void Init(const GPUSkinningAllBoneAnimation& all);
    /// A state that was not baked keeps the frames of the one before.
    void SetPlayingAnimation(int animatorNameHash, const GPUSkinningAllBoneAnimation& all);
    /// Gives `frameIndex`. Past the end of a state that does not loop, nothing changes.
    float UpdateFrameIndex(bool isLooping, float normalizedTime, int& animFrameIndex);
    /// In `boneAnimationArray`; -1 for a state that was not baked.
    int GetAnimationIndex(int animatorNameHash) const;

    float frameIndex = 0;
    int animationFrameIndex = 0;
    std::string playingAnimationName;
    int playingAnimatorStateNameHash = 0;

private:
    std::optional<std::unordered_map<int, int>> m_AnimationNameHashCodeAnimationIndexMap;
    float m_CurrentAnimationLength = 0;  ///< Seconds; kept for whoever steps the time itself.
    float m_FrameStartIndex = 0;
    float m_FrameEndIndex = 0;
    float m_CurrentTime = 0;  ///< Seconds into the animation; the animator's normalised time is used instead.
    int m_CurrentAnimationFrameCount = 0;
};

}  // namespace TASkinnedMeshGPUInstance
