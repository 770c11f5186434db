#pragma once

// What the framework asks of animation runtimes that a game brings along. Their components implement these.

#include <string>
#include <string_view>

namespace vokri::engine {

/// One animation of a tweening library.
class PluginTween {
public:
    /// Plays it from its beginning.
    virtual void Restart() = 0;

protected:
    ~PluginTween() = default;
};

/// A figure of a skeletal 2D animation runtime.
class Skeleton {
public:
    virtual bool HasAnimationState() const = 0;
    /// Returns bones and slots to the setup pose.
    virtual void ResetPose() = 0;
    virtual void PoseWith(std::string_view animation, float time) = 0;
    /// Builds a new skeleton and state from the skeleton data.
    virtual void Reinitialize() = 0;

protected:
    ~Skeleton() = default;
};

/// A figure that stands in the scene.
class WorldSkeleton : public Skeleton {
public:
    /// Empty when the track plays nothing.
    virtual std::string CurrentAnimation(int track) const = 0;

protected:
    ~WorldSkeleton() = default;
};

/// A figure that a canvas draws.
class UiSkeleton : public Skeleton {
public:
    /// Empty when it names none.
    virtual std::string StartingAnimation() const = 0;

protected:
    ~UiSkeleton() = default;
};

}  // namespace vokri::engine
