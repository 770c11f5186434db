#pragma once

#include "platform/base/OrderedMap.h"
#include "platform/scene/Component.h"

namespace vokri::engine {
class Camera;
class RenderTexture;
}  // namespace vokri::engine

namespace vokri::GameBase::GameTools {

/// The parameters of a model's texture, as the game logic passes them in.
struct ModelTextureParameters {
    void SetRTParam(int width, int height, int depthBuffer, int format, int antiAliasing) {
        *this = {width, height, depthBuffer, format, antiAliasing};
    }

    int iRTWidth = 512;
    int iRTHeight = 512;
    int iRTDepthBuffer = 16;
    int iRTGraphicsFormat = 8;  ///< The number of a `PixelFormat`.
    int iRTAntiAliasing = 2;
};

/// One model of `RenderTextureMgr`. While it is drawn, its instance is active and it holds a temporary texture.
struct RenderObject : ModelTextureParameters {
    RenderObject() = default;
    RenderObject(const RenderObject&) = delete;
    RenderObject& operator=(const RenderObject&) = delete;
    ~RenderObject();

    /// Instantiates the template, if there is one.
    void Init(const std::string& assetPath, const Ref<engine::Transform>& parent);
    /// A model without an instance gets no texture.
    void SetRender(bool bInRender);

    Ref<engine::RenderTexture> renderTexture;
    std::string assetPath;
    std::vector<Ref<engine::SceneObject>> childRenders;
    int iReferenceCount = 0;
    Ref<engine::SceneObject> gameObject;
};

/// Draws 3D models into textures, for the UI to show. Models are shared by path and counted.
///
/// All of them stand in front of one camera. Each rests on the layer "Invisible" and is on "RenderTexture", the layer
/// that this camera sees, for its own draw only. `SetRTParam` affects the paths that have not been registered yet.
class RenderTextureMgr : public engine::Component, public ModelTextureParameters {
public:
    static void Describe(engine::Type<RenderTextureMgr>& type);

    /// Made on first use, far from the play area. It goes with its scene.
    static Ref<RenderTextureMgr> GetInstance();

    /// Builds the rig, a template whose child "Camera" does the drawing, unless it is built already, and returns it.
    /// Nothing is drawn until there is such a camera.
    Ref<engine::SceneObject> Init(const std::string& assetPath);

    /// Registers one use of a model. Its texture is redrawn every frame until the last use is removed, and then goes
    /// back to the pool. A missing template gives neither texture nor `go`, and is not tried again.
    Ref<engine::RenderTexture> AddRenderTask(const std::string& assetPath, Ref<engine::SceneObject>& go);
    void RemoveRenderTask(std::string_view assetPath);

    void Render(const Ref<engine::RenderTexture>& renderTexture, const RenderObject* ro);

    Ref<engine::Camera> m_camera;
    int m_iMaskLayer = 0;
    int m_iInvisibleLayer = 0;

protected:
    void OnFrame() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RenderObject& RecordOf(const std::string& assetPath);

    static inline Ref<RenderTextureMgr> _instance;

    // Records are never removed and never move, so the scripts of a model may call back in while it is switched.
    TextMap<RenderObject> m_dicRender;
    std::vector<RenderObject*> m_lisRender;
    bool bInited = false;
    Ref<engine::SceneObject> m_goParent;
};

}  // namespace vokri::GameBase::GameTools
