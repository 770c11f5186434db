#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class Image;
class Material;
class Sprite;
}  // namespace vokri::engine

namespace vokri::Common::Extensions {

/// Gives the image on its object a material of its own, and keeps that told where the sprite lies in its atlas and the
/// image on the screen, so that a shader can work in either space.
class ImgEx : public engine::Component {
public:
    static void Describe(engine::Type<ImgEx>& type);

    bool SendAtlasUvData() const { return sendAtlasUvData; }
    void SetSendAtlasUvData(bool send) { sendAtlasUvData = send; }
    bool SendScreenPosData() const { return sendScreenPosData; }
    void SetSendScreenPosData(bool send) { sendScreenPosData = send; }

    /// "_ImgExRect": the sprite's (uMin, vMin, uMax, vMax).
    Vector4 Rect() const { return rect; }
    /// "_ImgExScale": in x and y, the share of the sprite that is left without its transparent margins.
    Vector4 Scale() const { return scale; }
    /// "_ImgExScreenPos": in x and y, the image's position as fractions of the screen.
    Vector4 ScreenPos() const { return screenPos; }

protected:
    void OnCreate() override;
    void OnFrame() override { Feed(); }
    void OnDestroy() override;

private:
    // Each feeds what has changed, or waits for a later frame while something that it needs is missing.
    void Feed();
    void FeedAtlasData();
    void FeedScreenPosition();

    bool sendAtlasUvData = true;
    bool sendScreenPosData = true;
    Ref<engine::Image> img;
    Ref<engine::Sprite> sprite;  ///< As last fed.
    Vector4 rect{0};
    Vector4 scale{0};
    std::optional<Vector3> worldPos;  ///< As last fed.
    Vector4 screenPos{0};
    Ref<engine::Material> instanceMat;
};

}  // namespace vokri::Common::Extensions
