#pragma once

#include "platform/scene/Component.h"

namespace vokri::GameBase::GameTools {

/// Hides costly effects, each time it is enabled, as far as the quality level asks. It never shows them again.
class Performance : public engine::Component {
public:
    enum class QualityLevel : int32_t { LOW, MID, HIGH };

    static void Describe(engine::Type<Performance>& type);

    /// For the whole process; the game logic sets it.
    static inline QualityLevel level = QualityLevel::HIGH;

    std::vector<Ref<engine::SceneObject>> highEffects;  ///< Hidden below `HIGH`.
    std::vector<Ref<engine::SceneObject>> midEffects;   ///< Hidden below `MID`.

protected:
    void OnEnable() override;

    void HideHighEffect();
    void HideMidEffect();
};

/// The way to the splash logo that the host application shows over the app.
class HideSplash {
public:
    HideSplash() = delete;

    /// Throws `HostError` when the host has no such logo service.
    static void Hide();
};

/// An endless backdrop: a piece and two copies of it move along +z, and the one in front keeps going to the back.
class SceneMove : public engine::Component {
public:
    static void Describe(engine::Type<SceneMove>& type);

    /// The piece, which is copied in the first frame. Nothing moves without it, nor when copying it would never end:
    /// when the piece holds this component, or a backdrop whose piece does.
    Ref<engine::SceneObject> scene;
    /// The length of a piece. At 0 or below, no piece ever goes to the back.
    int depth = 23;
    float speed = 0.01f;  ///< In units per scaled second.

protected:
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    bool PieceLeadsBack() const;

    std::vector<Ref<engine::Transform>> objs;  ///< The front piece first.
    float fMoveLength = 0;                     ///< Since a piece last went to the back.
};

}  // namespace vokri::GameBase::GameTools

namespace vokri::Common::Util {

/// Does nothing. It is here so that the content which carries it loads.
class ShaderFix : public engine::Component {};

}  // namespace vokri::Common::Util
