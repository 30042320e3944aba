/*
 * Turns the animator's state and normalized time into a horizontal coordinate in the baked
 * texture, and into a frame number within the animation. `Init` maps state hashes to animations
 * and must come first. `SetPlayingAnimation` then stores the range of one animation, and
 * `UpdateFrameIndex` interpolates within that range on each call.
 */
#include "character/baked/UpdateFrameIndexHandler.h"

#include "character/baked/GPUSkinningAllBoneAnimation.h"
#include "core/Debugger.h"

namespace TASkinnedMeshGPUInstance {

using namespace engine;

void UpdateFrameIndexHandler::Init(const GPUSkinningAllBoneAnimation& all) {
    auto& indices = m_AnimationNameHashCodeAnimationIndexMap.emplace();
    for (int index = 0; index < std::ssize(all.boneAnimationArray); ++index) {
        // If two animations carry the same hash, the later one replaces the earlier.
        indices[all.boneAnimationArray[index].animatorStateNameHash] = index;
    }
}

int UpdateFrameIndexHandler::GetAnimationIndex(int animatorNameHash) const {
    if (!m_AnimationNameHashCodeAnimationIndexMap) {
        return -1;
    }
    const auto found = m_AnimationNameHashCodeAnimationIndexMap->find(animatorNameHash);
    return found != m_AnimationNameHashCodeAnimationIndexMap->end() ? found->second : -1;
}

void UpdateFrameIndexHandler::SetPlayingAnimation(int animatorNameHash, const GPUSkinningAllBoneAnimation& all) {
    if (animatorNameHash == 0 || !m_AnimationNameHashCodeAnimationIndexMap) {
        return;
    }
    // Recorded even if the state has no baked animation, so that a caller comparing hashes does
    // not ask again every frame. The range of the animation before it then stays in use.
    playingAnimatorStateNameHash = animatorNameHash;
    m_CurrentTime = 0;
    const int index = GetAnimationIndex(animatorNameHash);
    if (index < 0 || index >= std::ssize(all.boneAnimationArray)) {
        return;
    }
    auto width = static_cast<float>(all.totalAnimationFrameCount);
    // Guards the divisions below against a frame count of zero.
    if (width == 0) {
        Debugger::LogError("SetPlayingAnimation() m_AllBoneAnimationFrameCount == 0 line:99");
        width = 1;
    }
    // From the centre of the first column to the near edge of the last. The baker spaces its frames to suit.
    const GPUSkinningBoneAnimation& animation = all.boneAnimationArray[index];
    const double first = animation.frameStartIndex;
    // With 300 columns, a start of 120 and a length of 30, the range runs from 120.5 / 300, about
    // 0.402, to 149 / 300, about 0.497.
    m_FrameStartIndex = static_cast<float>(first + 0.5) / width;
    m_FrameEndIndex = static_cast<float>(first + animation.frameArrayLength - 1) / width;
    m_CurrentAnimationLength = animation.animLength;
    m_CurrentAnimationFrameCount = animation.frameArrayLength;
}

float UpdateFrameIndexHandler::UpdateFrameIndex(bool isLooping, float normalizedTime, int& animFrameIndex) {
    // An animation that does not loop and has passed its end skips all this, and the values of the
    // last call are returned again.
    if (isLooping || normalizedTime <= 1) {
        // A loop keeps only the fraction: a time of 2.25 is a quarter into the third round. For 30
        // frames that gives 0.25 * 29 = 7.25 as the frame, before it is made whole.
        const float time = isLooping ? normalizedTime - std::floor(normalizedTime) : normalizedTime;
        const float lastFrame = static_cast<float>(m_CurrentAnimationFrameCount) - 1;
        frameIndex = m_FrameStartIndex + time * (m_FrameEndIndex - m_FrameStartIndex);
        float frame = time * lastFrame;
        if (!isLooping) {
            // An animation of one frame ends half a column before it starts, and is held at its start.
            frameIndex = Mathf::Clamp(frameIndex, m_FrameStartIndex, m_FrameEndIndex);
            frame = Mathf::Clamp(frame, 0.0f, lastFrame);
        }
        animationFrameIndex = Mathf::ToInt(frame);
    }
    // Set on every call, also while the end is held, so the joints stay with the mesh.
    animFrameIndex = animationFrameIndex;
    return frameIndex;
}

}  // namespace TASkinnedMeshGPUInstance
