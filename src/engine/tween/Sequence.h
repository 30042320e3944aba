#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

/// Tweens on a common time line, played as one. A tween that joins is driven by the sequence from then on, and dies
/// with it. Each method returns the sequence, and throws once that has begun to play or for an endless or taken tween.
class Sequence : public Tween {
    BRASK_CLASS(Sequence, Tween)

public:
    Sequence();

    /// After all that is in it so far.
    SequencePtr Append(const TweenPtr& tween);
    SequencePtr AppendInterval(float seconds);
    SequencePtr AppendCallback(Action<> callback);
    /// Beside the last one appended.
    SequencePtr Join(const TweenPtr& tween);
    SequencePtr Insert(float time, const TweenPtr& tween);

protected:
    void Apply(float fraction) override;
    void BeginLoop() override;
    void Release() override;

private:
    struct Entry {
        float start;
        TweenPtr tween;
    };

    /// Brings the entries to a time.
    void MoveTo(float time);

    std::vector<Entry> m_entries;  ///< By their start.
    float m_lastAppendTime = 0;
    float m_time = 0;
};

}  // namespace engine
