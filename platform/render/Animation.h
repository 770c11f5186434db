#pragma once

// Clips have a length and a true play state; no poses are sampled from them.

#include "platform/scene/Asset.h"
#include "platform/scene/Component.h"

namespace vokri::engine {

/// An ".anim" file: {"length": 1.5, "looping": false}. Players know a clip by its name.
class AnimationClip : public Asset {
public:
    static void Describe(Type<AnimationClip>& type);

    explicit AnimationClip(std::string name = {}, float seconds = 0) : length(seconds) { SetName(std::move(name)); }

    float length;
    bool looping = false;
};

/// Where one clip of a `ClipPlayer` stands. In content: {"clip": "path", "layer": 0, "speed": 1}.
struct ClipState {
    static void Describe(Type<ClipState>& type);

    Ref<AnimationClip> clip;
    int layer = 0;
    float speed = 1;  ///< Negative runs backwards.
    float time = 0;
    bool playing = false;
};

/// Which other clips stop when one is played.
enum class ClipPlayMode { StopSameLayer = 0, StopAll = 4 };

/// Plays clips by name in scaled time. A clip that does not loop stops, and rewinds, at either of its ends.
class ClipPlayer : public Component {
public:
    static void Describe(Type<ClipPlayer>& type);

    std::vector<ClipState> states;
    /// The first clip when none is named.
    Ref<AnimationClip> defaultClip;
    /// Whether the default clip starts each time the component is enabled.
    bool playOnEnable = true;

    /// Null for an unknown name; valid until `states` changes.
    ClipState* Find(std::string_view name);
    bool IsPlaying(std::string_view name) const;

    /// False when there is no such clip. One that is playing already goes on from where it is.
    bool Play(std::string_view name, ClipPlayMode mode = ClipPlayMode::StopSameLayer);
    bool PlayDefault();
    /// Stopping rewinds.
    void Stop(std::string_view name);
    void StopAll();

protected:
    void OnEnable() override;
    void OnLateFrame() override;
    void OnDisable() override;
};

/// Keeps each of its layers in one named state, at first the layer's first. Disabling the component freezes it where
/// it is; deactivating the object of a running one takes it back to the first states.
///
/// In content: {"layers": [{"states": ["idle", "run"]}]}
class StateAnimator : public Component {
public:
    struct Layer {
        static void Describe(Type<Layer>& type);

        std::vector<std::string> states;
        size_t current = 0;
        float time = 0;  ///< Scaled seconds spent in the current state.
    };

    static void Describe(Type<StateAnimator>& type);

    std::vector<Layer> layers;
    /// Otherwise it stands still while it has renderers and none of them is visible.
    bool animatesOffScreen = true;

    int LayerCount() const { return static_cast<int>(layers.size()); }
    bool HasState(int layer, std::string_view name) const;
    /// Empty for a layer that does not exist or has no states.
    std::string_view CurrentState(int layer) const;
    /// Enters the state on that layer, or for -1 on the first that has it; the current state is not restarted.
    /// False, with a warning, when there is no such state.
    bool Play(std::string_view name, int layer = -1);

protected:
    void OnLateFrame() override;
    void OnDisable() override;

private:
    bool IsOffScreen() const;
};

}  // namespace vokri::engine
