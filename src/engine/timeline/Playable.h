#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/scene/GameObject.h"

namespace engine {

class PlayableBehaviour;
class PlayableGraph;

/// Whether a playable, a graph or a director moves. `Delayed`: asked to play, and waiting until it can (a director
/// whose object is inactive or which is disabled).
enum class PlayState { Paused = 0, Playing = 1, Delayed = 2 };

/// What an evaluation tells the behaviours of a graph.
struct FrameData {
    enum class EvaluationType {
        Evaluate,  ///< A set time, or `Evaluate` asked by hand: no time passes for the clips.
        Playback,  ///< The clock moved the director.
    };

    uint64_t frameId = 0;  ///< Rises by one with each evaluation of the graph.
    /// Timeline seconds that this evaluation moves the playable: the clock's step times the root speed (negative
    /// backwards, 0 at speed 0 or for `Evaluate`).
    double deltaTime = 0;
    float weight = 1;           ///< Of the playable in its parent's inputs.
    float effectiveWeight = 1;  ///< The weights multiplied from the root down.
    double effectiveSpeed = 1;  ///< The speeds multiplied from the root down.
    EvaluationType evaluationType = EvaluationType::Playback;
    bool seekOccurred = false;  ///< The time was set since the last evaluation.
    bool timeLooped = false;    ///< A looping director went round.
    PlayState effectivePlayState = PlayState::Playing;
};

/// Names one node of a built graph: the root, a track's mixer or a clip's playable. A small value, copied freely. It
/// turns invalid, never dangling, once its graph is destroyed; then every call but `IsValid` throws.
class Playable {
public:
    Playable() = default;
    static Playable Null() { return {}; }

    bool IsValid() const;
    bool IsNull() const { return !IsValid(); }
    PlayableGraph& GetGraph() const;

    /// Local seconds: for a clip, from the start of its asset (the clip's start less its clip-in).
    double GetTime() const;
    void SetTime(double seconds);
    /// Seconds; infinite where a playable has no end of its own.
    double GetDuration() const;
    void SetDuration(double seconds);
    /// Multiplies the time that reaches this playable and those below it. The root's speed is the director's: 0
    /// holds it, a negative speed plays it backwards.
    double GetSpeed() const;
    void SetSpeed(double speed);
    /// A clip's playable plays while the director's time lies inside the clip, and is paused otherwise.
    PlayState GetPlayState() const;

    int GetInputCount() const;
    /// Null when the slot is empty or out of range.
    Playable GetInput(int index) const;
    /// 0 for a slot out of range.
    float GetInputWeight(int index) const;
    void SetInputWeight(int index, float weight);
    /// Fills slot `index`, growing the inputs as needed; `input` must belong to the same graph.
    void ConnectInput(int index, Playable input, float weight = 1);

    /// Null for a playable made without a behaviour, such as a plain mixer.
    PlayableBehaviour* GetBehaviour() const;
    /// Null when the behaviour is missing or of another class.
    template <class T>
    T* GetBehaviour() const {
        return dynamic_cast<T*>(GetBehaviour());
    }

    bool operator==(const Playable&) const = default;

private:
    friend class PlayableGraph;
    Playable(uint32_t graph, uint32_t generation, int32_t node)
        : m_graph(graph), m_generation(generation), m_node(node) {}

    uint32_t m_graph = 0;  ///< Slot of the graph in the table of living graphs; 0 names none.
    uint32_t m_generation = 0;
    int32_t m_node = -1;
};

/// Game code that a graph runs for a clip, or for a track as its mixer. The director calls it inside its evaluation,
/// on the main thread; what a callback throws is logged, and the evaluation goes on. A behaviour lives as long as its
/// graph: a stop, or a rebuild, makes new ones.
///
/// The order within an evaluation: `OnGraphStart` once, when the graph first plays; `OnBehaviourPause` on the clips
/// that the time has left, then `OnBehaviourPlay` on those it has entered (a clip inside one step hears both);
/// `PrepareFrame` on the active clips (also at speed 0) and then on the mixers; `ProcessFrame` on the active clips and
/// then on their mixer, which also receives the track's bound object. Pause and stop of the director give
/// `OnBehaviourPause` to the playing clips; resume gives them `OnBehaviourPlay` again at the next evaluation; stop
/// ends with `OnGraphStop`.
class PlayableBehaviour {
    BRASK_CLASS(PlayableBehaviour)

public:
    virtual ~PlayableBehaviour() = default;

    virtual void OnPlayableCreate(Playable /*playable*/) {}
    virtual void OnPlayableDestroy(Playable /*playable*/) {}
    virtual void OnGraphStart(Playable /*playable*/) {}
    virtual void OnGraphStop(Playable /*playable*/) {}
    virtual void OnBehaviourPlay(Playable /*playable*/, const FrameData& /*info*/) {}
    virtual void OnBehaviourPause(Playable /*playable*/, const FrameData& /*info*/) {}
    virtual void PrepareFrame(Playable /*playable*/, const FrameData& /*info*/) {}
    /// `playerData` is the object bound to the track; null when nothing is.
    virtual void ProcessFrame(Playable /*playable*/, const FrameData& /*info*/, Handle<Object> /*playerData*/) {}
};

/// Where a graph looks up the scene objects that its assets name by key: the director's reference table.
class IExposedPropertyTable {
public:
    virtual void SetReferenceValue(std::string_view id, Handle<Object> value) = 0;
    /// Null, with `isValid` false, when the table has no entry of that name.
    virtual Handle<Object> GetReferenceValue(std::string_view id, bool& isValid) const = 0;
    virtual void ClearReferenceValue(std::string_view id) = 0;

protected:
    ~IExposedPropertyTable() = default;
};

/// A field of an asset that names a scene object: the asset keeps a key, and each director maps it to an object of
/// its own scene. Content writes `{"exposedName": "hero"}`.
struct ExposedReference {
    BRASK_RECORD(ExposedReference)

    std::string exposedName;
    Handle<Object> defaultValue;  ///< Used when the table has no entry of that name.

    /// Null when neither the table nor the default gives a living object.
    Handle<Object> Resolve(const IExposedPropertyTable* resolver) const;
    /// Null also when the object is of another class. A game object gives its component of class `T`.
    template <class T>
    Handle<T> Resolve(const IExposedPropertyTable* resolver) const;
};

template <class T>
Handle<T> ExposedReference::Resolve(const IExposedPropertyTable* resolver) const {
    Handle<Object> object = Resolve(resolver);
    if constexpr (std::is_base_of_v<Component, T>) {
        if (Handle<GameObject> gameObject = object.template As<GameObject>()) {
            return gameObject->template GetComponent<T>();
        }
    }
    return object.template As<T>();
}

}  // namespace engine
