/*
 * Keeps the time of clips and of named animator states. A clip state is started by name, advances
 * each late frame while it is playing, and is stopped by `Halt`, which also rewinds it. A state
 * animator holds, for each layer, an index into its state names and the time spent there. Both
 * components look at their object when they are disabled: if it is still active they keep their
 * place, otherwise they reset.
 */
#include "platform/render/Animation.h"

#include <algorithm>

#include <fmt/core.h>

#include "platform/render/Renderer.h"
#include "platform/scene/World.h"

namespace vokri::engine {
namespace {

void Halt(ClipState& state) {
    state.playing = false;
    state.time = 0;
}

bool IsNamed(const ClipState& state, std::string_view name) {
    return state.clip && state.clip->Name() == name;
}

// With length 1.5, a step of 0.2 from 1.4 reaches 1.6 and halts a clip that does not loop, leaving
// its time at 0. A step of 0 meets neither end test, so a clip just started at time 0 keeps
// playing while time stands still.
void Advance(ClipState& state, float seconds) {
    if (!state.clip) return Halt(state);
    const float length = state.clip->length;
    const float step = state.speed * seconds;
    state.time += step;
    if (state.clip->looping)
        state.time = length > 0 ? Repeat(state.time, length) : 0;
    else if ((step > 0 && state.time >= length) || (step < 0 && state.time <= 0))
        Halt(state);
}

}  // namespace

void AnimationClip::Describe(Type<AnimationClip>& type) {
    type.Field("length", &AnimationClip::length).Field("looping", &AnimationClip::looping);
}

// `time` and `playing` are not described, as they belong to the running player and not to content.
void ClipState::Describe(Type<ClipState>& type) {
    type.Field("clip", &ClipState::clip).Field("layer", &ClipState::layer).Field("speed", &ClipState::speed);
}

void ClipPlayer::Describe(Type<ClipPlayer>& type) {
    type.Base<Component>()
        .Field("states", &ClipPlayer::states)
        .Field("defaultClip", &ClipPlayer::defaultClip)
        .Field("playOnEnable", &ClipPlayer::playOnEnable);
}

// The first match wins when several states share a clip name; states without a clip are passed
// over.
ClipState* ClipPlayer::Find(std::string_view name) {
    const auto found = std::ranges::find_if(states, [&](const ClipState& state) { return IsNamed(state, name); });
    return found == states.end() ? nullptr : &*found;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    return std::ranges::any_of(states, [&](const ClipState& state) { return state.playing && IsNamed(state, name); });
}

bool ClipPlayer::Play(std::string_view name, ClipPlayMode mode) {
    ClipState* const chosen = Find(name);
    if (!chosen) return false;
    // Nothing is halted before the name is known to exist, so a failed call leaves the player as
    // it was. The chosen state is spared, which lets it go on from its present time.
    for (ClipState& other : states)
        if (&other != chosen && (mode == ClipPlayMode::StopAll || other.layer == chosen->layer)) Halt(other);
    chosen->playing = true;
    return true;
}

bool ClipPlayer::PlayDefault() {
    // `front` is reached only when there are states. The clip is then looked up by name, so a
    // default clip that is not among `states` does not play.
    const Ref<AnimationClip> clip = defaultClip || states.empty() ? defaultClip : states.front().clip;
    return clip && Play(clip->Name());
}

void ClipPlayer::Stop(std::string_view name) {
    if (ClipState* state = Find(name)) Halt(*state);
}

void ClipPlayer::StopAll() {
    std::ranges::for_each(states, Halt);
}

void ClipPlayer::OnEnable() {
    if (playOnEnable) PlayDefault();
}

void ClipPlayer::OnLateFrame() {
    for (ClipState& state : states)
        if (state.playing) Advance(state, Time::Delta());
}

void ClipPlayer::OnDisable() {
    // Disabling only the component is a pause.
    if (!Object()->IsActiveInHierarchy()) StopAll();
}

void StateAnimator::Layer::Describe(Type<Layer>& type) {
    type.Field("states", &Layer::states);
}

void StateAnimator::Describe(Type<StateAnimator>& type) {
    type.Base<Component>()
        .Field("layers", &StateAnimator::layers)
        .Field("animatesOffScreen", &StateAnimator::animatesOffScreen);
}

bool StateAnimator::HasState(int layer, std::string_view name) const {
    return layer >= 0 && layer < LayerCount() && std::ranges::count(layers[layer].states, name) > 0;
}

// The view points into the layer's own strings and is good until they change. A layer without
// states has `current` 0, which is not below its size of 0, and so gives an empty view.
std::string_view StateAnimator::CurrentState(int layer) const {
    if (layer < 0 || layer >= LayerCount() || layers[layer].current >= layers[layer].states.size()) return {};
    return layers[layer].states[layers[layer].current];
}

bool StateAnimator::Play(std::string_view name, int layer) {
    for (int i = 0; i < LayerCount(); ++i) {
        // A layer number out of range matches no `i`, so it ends in the warning like an unknown
        // name.
        if ((layer != -1 && layer != i) || !HasState(i, name)) continue;
        Layer& chosen = layers[i];
        const size_t state = std::ranges::find(chosen.states, name) - chosen.states.begin();
        // The exchange yields the former index: going from state 0 to 1 resets the time, while 1
        // to 1 leaves it running.
        if (std::exchange(chosen.current, state) != state) chosen.time = 0;
        return true;
    }
    Log::Warning(fmt::format("The animator of \"{}\" has no state \"{}\"", Name(), name));
    return false;
}

// An object without renderers does not count as off screen, so its time goes on.
bool StateAnimator::IsOffScreen() const {
    const std::vector<Ref<Renderer>> renderers = GetComponentsInChildren<Renderer>();
    return !renderers.empty() && std::ranges::none_of(renderers, [](const auto& one) { return one->IsVisible(); });
}

void StateAnimator::OnLateFrame() {
    // The flag is tested first, which spares the search through the children when it is set.
    if (!animatesOffScreen && IsOffScreen()) return;
    for (Layer& layer : layers) layer.time += Time::Delta();
}

void StateAnimator::OnDisable() {
    if (Object()->IsActiveInHierarchy()) return;
    for (Layer& layer : layers) {
        layer.current = 0;
        layer.time = 0;
    }
}

}  // namespace vokri::engine
