#pragma once

#include "platform/base/Errors.h"
#include "platform/base/Log.h"
#include "platform/scene/Asset.h"
#include "platform/scene/Time.h"
#include "platform/scene/Transform.h"

namespace vokri::engine {

enum class SceneMode { Single, Additive };

/// The points of a frame at which the other platform layers do their work.
enum class Phase {
    Input,      ///< After posted messages, before any step.
    Animation,  ///< After routines, before the late steps.
    Canvas,     ///< After the late steps.
    Draw,       ///< Before the end-of-frame routines.
};

/// Builds the roots of a scene as templates; the world brings them to life once the old scene is gone.
using SceneBuilder = std::function<std::vector<Ref<SceneObject>>()>;

/// The frame loop, and the owner of every scene object, component and asset. One per process, main thread only.
class World {
public:
    static World& Get();

    /// Runs one frame that took `seconds` of real time.
    void Step(float seconds);

    Event<>& At(Phase phase) { return m_phases[static_cast<size_t>(phase)]; }

    /// Runs `action` on the main thread at the start of the next frame. Any thread may call this.
    void Post(std::function<void()> action);

    /// Loads a scene at the end of the frame. One that cannot be found or built is logged and changes nothing.
    void LoadScene(std::string name, SceneMode mode = SceneMode::Single);
    /// The same for a scene that `findScene` does not know. `done` hears whether it loaded.
    void LoadScene(std::string name, SceneMode mode, SceneBuilder builder, Delegate<void(bool)> done = nullptr);
    /// Destroys the objects of a loaded scene at once; false when there is no such scene.
    bool UnloadScene(std::string_view name);
    /// The scene that new roots join. Its name is empty before the first load.
    const std::string& ActiveSceneName() const;

    /// Gives the builder of a named scene, or an empty one. The content layer fills it.
    Delegate<SceneBuilder(const std::string& name)> findScene;
    /// The names that `findScene` knows, for the message about one that it does not. The content layer fills it.
    Delegate<std::vector<std::string>()> sceneNames;
    /// For that message: what `sceneNames` gives, the name nearest to `name` first.
    std::string KnownScenes(const std::string& name) const;
    /// The load-time step: raised once, just before the first scene is built.
    Event<> beforeFirstScene;
    /// After the scene's components are created and enabled, before their first frame.
    Event<const std::string&, SceneMode> sceneLoaded;
    Event<const std::string&> sceneUnloaded;

    /// The roots of all scenes and the kept ones, active or not.
    std::vector<Ref<SceneObject>> Roots() const;

    /// The components of active objects, in pre-order.
    template <class T>
    std::vector<Ref<T>> FindAll() const {
        std::vector<Ref<T>> all;
        for (const Ref<SceneObject>& root : Roots())
            if (root->IsActiveInHierarchy())
                for (const Ref<T>& component : root->GetComponentsInChildren<T>()) all.push_back(component);
        return all;
    }
    template <class T>
    Ref<T> FindFirst() const {
        const std::vector<Ref<T>> all = FindAll<T>();
        return all.empty() ? nullptr : all.front();
    }

    /// Calls a method of the active object with that name, as the host does. Logs an error when nothing received it.
    bool SendMessage(std::string_view objectName, std::string_view method, std::string text);

    /// Destroys the assets and templates that nothing else refers to: at the end of this frame, or now between frames.
    /// From a background or focus notice, it waits for the end of the next frame.
    void ReleaseUnusedAssets();
    /// Raised first, for those who hold handles that should not count as use.
    Event<> beforeRelease;
    /// The living scene objects, components and assets, templates included.
    size_t EntityCount() const;

    /// The app went to the background or came back.
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    /// Asks whoever runs the loop to stop after this frame. The caller goes on.
    void RequestQuit() { m_quitRequested = true; }
    bool IsQuitRequested() const { return m_quitRequested; }
    /// Sends the quit notice, then destroys every scene object. Not from inside a frame.
    void Shutdown();

private:
    friend class Component;
    friend class SceneObject;
    friend class Transform;
    friend void Destroy(const Ref<Entity>&, float);

    struct State;

    World();

    // What the scene tree tells the loop.
    std::vector<Transform*>& RootList(bool templates);
    int ActiveScene() const;
    void OnEnabled(Component& component);
    void OnDisabled();

    void RunPosted();
    void RunFirstFrames();
    void List(Component& component);
    void RunSteps(FrameSteps kind, void (Component::*step)());
    void RunPhase(Phase phase);
    void RunDestruction();
    void RunSceneLoads();
    bool Load(const std::string& name, SceneMode mode, const SceneBuilder& builder);
    void Unload(int scene);
    void FreeMemory();
    void RunRelease();
    std::vector<Ref<Entity>> FindUnused();
    void Broadcast(const std::function<void(Component&)>& notice);

    std::unique_ptr<State> m_state;
    std::array<Event<>, 4> m_phases;
    bool m_quitRequested = false;
};

}  // namespace vokri::engine
