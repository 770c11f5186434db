/*
 * Keeps one instance of each requested model and redraws the active ones into their own textures,
 * all with a single camera. AddRenderTask finds or creates the record of a path, counts the use
 * and puts the record on the list of drawn models. OnFrame walks that list, and RemoveRenderTask
 * takes a record off it once its count is down to zero. Switching a model on or off can run
 * scripts that call back into the manager, so the list is updated before the switch.
 */
#include "scenekit/render/RenderTextureMgr.h"

#include <algorithm>
#include <ranges>

#include "core/content/AssetUtilU5.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

namespace {

constexpr Vector3 kOutOfSight{-500, -500, 500};

/// Empty when there is no such template, which the loader logs.
Ref<SceneObject> InstantiateAtOrigin(const std::string& assetPath, const Ref<Transform>& parent) {
    const Ref<SceneObject> original = AssetUtilU5::LoadObjectTemplate(assetPath, true).Cast<SceneObject>();
    const Ref<SceneObject> instance = original ? Instantiate(original, parent) : nullptr;
    if (!instance) return nullptr;
    instance->GetTransform()->SetLocalPosition({0, 0, 0});
    instance->GetTransform()->SetLocalScale({1, 1, 1});
    return instance;
}

void MoveToLayer(const RenderObject& model, int layer) {
    for (const Ref<SceneObject>& object : model.childRenders)
        if (object) object->SetLayer(layer);
}

}  // namespace

RenderObject::~RenderObject() {
    TemporaryTextures::Release(renderTexture);
}

void RenderObject::Init(const std::string& path, const Ref<Transform>& parent) {
    gameObject = InstantiateAtOrigin(path, parent);
    if (!gameObject) return;
    // Remembers the objects that carry a renderer, since these are the ones whose layer is changed
    // for a draw. Without an instance the list stays empty.
    for (const Ref<Renderer>& renderer : gameObject->GetComponentsInChildren<Renderer>())
        childRenders.push_back(renderer->Object());
}

void RenderObject::SetRender(bool bInRender) {
    // Also for an instance that has been destroyed in the meantime.
    if (!bInRender) TemporaryTextures::Release(std::exchange(renderTexture, nullptr));
    if (!gameObject) return;
    // An already held texture is kept. The texture is taken before the instance is activated, so a
    // script that asks for the same path while waking up gets it too.
    if (bInRender && !renderTexture)
        renderTexture = TemporaryTextures::Take(
            {iRTWidth, iRTHeight, iRTDepthBuffer, static_cast<PixelFormat>(iRTGraphicsFormat), iRTAntiAliasing});
    gameObject->SetActive(bInRender);
}

void RenderTextureMgr::Describe(Type<RenderTextureMgr>& type) {
    type.Base<Component>()
        .Field("iRTWidth", &RenderTextureMgr::iRTWidth)
        .Field("iRTHeight", &RenderTextureMgr::iRTHeight)
        .Field("iRTDepthBuffer", &RenderTextureMgr::iRTDepthBuffer)
        .Field("iRTGraphicsFormat", &RenderTextureMgr::iRTGraphicsFormat)
        .Field("iRTAntiAliasing", &RenderTextureMgr::iRTAntiAliasing);
}

Ref<RenderTextureMgr> RenderTextureMgr::GetInstance() {
    if (_instance) return _instance;
    const Ref<SceneObject> keeper = SceneObject::Create("RenderTexture");
    keeper->GetTransform()->SetLocalPosition(kOutOfSight);
    return _instance = keeper->AddComponent<RenderTextureMgr>();
}

Ref<SceneObject> RenderTextureMgr::Init(const std::string& assetPath) {
    // Once the rig stands, a further call returns it whatever path is passed.
    if (bInited) return m_goParent;
    m_goParent = InstantiateAtOrigin(assetPath, GetTransform());
    if (!m_goParent) return nullptr;

    const Ref<Transform> mount = m_goParent->GetTransform()->Find("Camera");
    m_camera = mount ? mount->GetComponent<Camera>() : nullptr;
    // The camera stays off and draws only when Render asks it to, once for each model.
    if (m_camera) m_camera->SetEnabled(false);
    m_iMaskLayer = Layers::FromName("RenderTexture");
    m_iInvisibleLayer = Layers::FromName("Invisible");
    // Set last, so that a template that failed to load can be tried again by the next call.
    bInited = true;
    return m_goParent;
}

// Two calls with one path give a count of 2, a single entry in the list and the same texture, so
// it takes two removals to stop the drawing. A model without an instance is counted and listed as
// well, but Render skips it for want of a texture.
Ref<RenderTexture> RenderTextureMgr::AddRenderTask(const std::string& assetPath, Ref<SceneObject>& go) {
    go = nullptr;
    if (assetPath.empty()) return nullptr;
    RenderObject& model = RecordOf(assetPath);
    ++model.iReferenceCount;
    if (std::ranges::find(m_lisRender, &model) == m_lisRender.end()) {
        m_lisRender.push_back(&model);
        model.SetRender(true);
    }
    go = model.gameObject;
    return model.renderTexture;
}

RenderObject& RenderTextureMgr::RecordOf(const std::string& assetPath) {
    const auto [entry, isNew] = m_dicRender.try_emplace(assetPath);
    RenderObject& model = entry->second;
    if (isNew) {
        model.assetPath = assetPath;
        // The sizes are copied when the record is created. Later changes to the manager's
        // parameters don't reach this model, even after it has been removed and added again.
        model.SetRTParam(iRTWidth, iRTHeight, iRTDepthBuffer, iRTGraphicsFormat, iRTAntiAliasing);
        model.Init(assetPath, GetTransform());
    }
    return model;
}

void RenderTextureMgr::RemoveRenderTask(std::string_view assetPath) {
    if (assetPath.empty()) return;
    const auto entry = m_dicRender.find(assetPath);
    // The count stops at zero, so a surplus removal can't cancel a use that is registered later.
    if (entry != m_dicRender.end() && entry->second.iReferenceCount > 0) --entry->second.iReferenceCount;

    // Walks a copy, because switching a model off may call back and change the list. The erase
    // result decides who switches it off: if a nested call has already removed the model, nothing
    // is erased and it is not switched off twice.
    const std::vector<RenderObject*> drawn = m_lisRender;
    for (RenderObject* model : std::views::reverse(drawn))
        if (model->iReferenceCount <= 0 && std::erase(m_lisRender, model) != 0) model->SetRender(false);
}

void RenderTextureMgr::Render(const Ref<RenderTexture>& renderTexture, const RenderObject* ro) {
    if (!ro || !renderTexture || !m_camera) return;
    Camera& camera = *m_camera;
    // The model is visible to the camera just between the two layer moves. Leaving out the second
    // would let it show up in the pictures of the models drawn after it.
    MoveToLayer(*ro, m_iMaskLayer);
    camera.targetTexture = renderTexture;
    camera.Render();
    camera.targetTexture = nullptr;
    MoveToLayer(*ro, m_iInvisibleLayer);
}

void RenderTextureMgr::OnFrame() {
    // By index, because the camera's image effects may add or remove models.
    for (size_t i = 0; i < m_lisRender.size(); ++i) Render(m_lisRender[i]->renderTexture, m_lisRender[i]);
}

void RenderTextureMgr::OnDisable() {
    if (m_camera) m_camera->targetTexture = nullptr;
}

void RenderTextureMgr::OnDestroy() {
    // The list is emptied before the first model is switched off, so a script that calls
    // RemoveRenderTask meanwhile finds nothing left to switch.
    for (RenderObject* model : std::exchange(m_lisRender, {})) model->SetRender(false);
}

}  // namespace vokri::GameBase::GameTools
