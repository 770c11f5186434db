/*
 * Stateless helpers for geometry, hierarchy searches, particle systems and text. Several are thin
 * forms of one another: the distance calls between world positions end in `DistanceTransPos`, and
 * the rectangle test is built from the two planar distances. The particle calls search afresh each
 * time and change what they find in place, so nothing here remembers the earlier values.
 */
#include "scenekit/tools/GameTools.h"

#include <cmath>

#include "platform/base/Text.h"
#include "platform/io/Regex.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Transform.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/graphics/Text.h"
#include "scenekit/tools/ReferenceCollector.h"

namespace vokri::GameBase::GameTools {
using namespace engine;

namespace {

/// One kind of rich-text span.
class Markup {
public:
    // The lazy middle part ends a span at the nearest closing tag, not at the last one in the
    // line.
    Markup(const std::string& openingPattern, const std::string& closingTag)
        : m_span(openingPattern + ".*?" + closingTag), m_opening(openingPattern), m_closing(closingTag) {}

    std::string Unwrap(std::string_view text) const {
        return m_span.Replace(
            text, [this](const std::string& span) { return Replace(m_opening.Replace(span, ""), m_closing, ""); });
    }

private:
    Regex m_span;
    Regex m_opening;
    std::string m_closing;
};

}  // namespace

bool GameTools::IsContrastX(Vector3 dir1, Vector3 dir2) {
    return (dir1.x > 0 && dir2.x < 0) || (dir1.x < 0 && dir2.x > 0);
}

float GameTools::DistanceBetweenTwoPoints(float x1, float y1, float x2, float y2) {
    return glm::distance(Vector2(x1, y1), Vector2(x2, y2));
}

float GameTools::DistanceFromPointToLine(float x, float y, float x1, float y1, float x2, float y2) {
    // Twice the area of the triangle of the three points, divided by its base. For the point (0,
    // 5) and a line from (0, 0) to (10, 0) that is 50 / 10 = 5.
    return std::abs(y1 * x2 - x1 * y2 + (x1 - x2) * y + (y2 - y1) * x) / DistanceBetweenTwoPoints(x1, y1, x2, y2);
}

bool GameTools::IsCircleIntersectRectangle(float x, float y, float r, float x0, float y0, float x1, float y1, float x2,
                                           float y2) {
    // Measured along the axis through point 1, and along the one through point 2.
    const Vector2 half(DistanceBetweenTwoPoints(x0, y0, x1, y1), DistanceBetweenTwoPoints(x0, y0, x2, y2));
    // Distances have no sign, so the circle's centre is folded into one quarter of the rectangle
    // and one corner stands for all four. Both half sides must be longer than 0, as each also
    // gives the direction of a line to measure from.
    const Vector2 centre(DistanceFromPointToLine(x, y, x0, y0, x2, y2), DistanceFromPointToLine(x, y, x0, y0, x1, y1));
    if (centre.x > half.x + r || centre.y > half.y + r) return false;
    // Beside a side the nearest point lies on that side, and the line above has already checked
    // that distance. Only past both halves does the corner decide.
    if (centre.x <= half.x || centre.y <= half.y) return true;
    const Vector2 fromCorner = centre - half;
    // With halves (4, 3), a centre at (7, 7) and a radius of 5, the corner is (3, 4) away: 25 <=
    // 25, so they touch.
    return glm::dot(fromCorner, fromCorner) <= r * r;
}

Vector3 GameTools::GetUAnglePos(float angle, float radius) {
    return {std::sin(angle * kDegToRad) * radius, std::cos(angle * kDegToRad) * radius, 0};
}

float GameTools::GetPositionAngle(TransformRef from, TransformRef to) {
    const Vector3 direction = Normalized(to->Position() - from->Position());
    // `Angle` has no sign, so the x direction supplies it: a target straight along +x gives 90,
    // one along -x gives -90.
    const float angle = Angle(direction, kForward);
    return direction.x > 0 ? angle : -angle;
}

bool GameTools::IsInView(Vector3 worldPos, const Ref<Camera>& camera, float offer) {
    return camera->Sees(worldPos, offer);
}

float GameTools::DistanceTrans(TransformRef source, TransformRef target) {
    return DistanceTransPos(source, target->Position());
}

float GameTools::DistanceLocal(TransformRef source, TransformRef target) {
    return glm::distance(source->LocalPosition(), target->LocalPosition());
}

float GameTools::DistanceTransPos(TransformRef source, Vector3 pos) {
    return glm::distance(source->Position(), pos);
}

float GameTools::DistanceTransFloats(TransformRef source, float x, float y, float z) {
    return DistanceTransPos(source, {x, y, z});
}

Ref<Transform> GameTools::FindChild(TransformRef parent, std::string_view name) {
    return DudoDod::ReferenceCollector::FindChild(parent, name);
}

Ref<Canvas> GameTools::FindCanvas(ObjectRef go, bool includeInactive) {
    const Inactive inactive = includeInactive ? Inactive::Include : Inactive::Skip;
    // `includeInactive` only widens the search. A canvas that is switched off is passed over
    // either way.
    for (const Ref<Canvas>& canvas : go->GetComponentsInParent<Canvas>(inactive))
        if (canvas->IsActiveAndEnabled()) return canvas;
    return nullptr;
}

void GameTools::SetAnimEnabled(const Ref<ClipPlayer>& anim, bool enabled) {
    anim->SetEnabled(enabled);
}

GameTools::ParticleSystems GameTools::GetActParticleSystems(ObjectRef obj, bool isActive) {
    // Hidden objects must be included, or a call with true could not bring back what a call with
    // false has hidden.
    ParticleSystems systems = obj->GetComponentsInChildren<ParticleSystem>(Inactive::Include);
    // Switching one object can run code that destroys another, so each handle is tested just
    // before its use.
    for (const Ref<ParticleSystem>& system : systems)
        if (system) system->Object()->SetActive(isActive);
    return systems;
}

GameTools::ParticleSystems GameTools::GetLoopParticleSystems(TransformRef trans, bool isLoop) {
    ParticleSystems systems = trans->GetComponentsInChildren<ParticleSystem>();
    for (const Ref<ParticleSystem>& system : systems) system->looping = isLoop;
    return systems;
}

void GameTools::PlayParticleSystems(TransformRef trans, bool bPlay) {
    for (const Ref<ParticleSystem>& system : trans->GetComponentsInChildren<ParticleSystem>()) {
        // Systems already in the wanted state are left alone, so repeated calls do not disturb a
        // running effect.
        if (system->IsPlaying() == bPlay) continue;
        if (bPlay)
            system->Play();
        else
            system->Stop();
    }
}

void GameTools::PlayParticleSystems(ObjectRef obj, bool bPlay) {
    PlayParticleSystems(obj->GetTransform(), bPlay);
}

void GameTools::SetObjectParticleEuler(ObjectRef obj, TransformRef parent, Vector3 euler) {
    const float yaw = parent ? parent->EulerAngles().y : euler.y;
    // The start rotation is in radians: a yaw of 90 degrees gives about -1.571.
    for (const Ref<ParticleSystem>& system : obj->GetComponentsInChildren<ParticleSystem>())
        if (system->separateRotationAxes && system->simulatesInWorld) system->startRotation.z = -yaw * kDegToRad;
}

void GameTools::ScaleShurikenSystems(ObjectRef obj, float scaleFactor) {
    for (const Ref<ParticleSystem>& system : obj->GetComponentsInChildren<ParticleSystem>()) {
        system->Stop();
        // Scales the present size, so calls add up: a factor of 2 given twice makes 4, and 0.5
        // undoes one of them.
        system->startSize *= scaleFactor;
        system->Play();
    }
}

std::string GameTools::GetNoneRichText(std::string_view sContent) {
    static const Markup kPasses[] = {
        {"<color=[^>]*?>", "</color>"},
        {"<b[^>]*?>", "</b>"},
        {"<size=[^>]*?>", "</size>"},
        {"<i=[^>]*?>", "</i>"},
    };
    std::string text(sContent);
    // Each pass sees one kind of tag, so spans of different kinds may cross:
    // "<b><size=20>Hi</b></size>" loses its bold tags first, then its size tags, and leaves "Hi".
    for (const Markup& markup : kPasses) text = markup.Unwrap(text);
    return text;
}

float GameTools::GetCharacterWidthInText(const Ref<Text>& text, std::string_view sContent, bool bSupportRichText) {
    const Ref<Font> font = text->GetFont();
    if (!font || text->FontSize() <= 0) return 0;
    const bool hasMarkup = bSupportRichText && text->IsRichText();
    float width = 0;
    // Decoded first, so that a character of several bytes is measured once. One without an advance
    // in the font adds 0, and the widths are simply summed: 10, 12 and 10 give 32.
    for (const char32_t character : hasMarkup ? ToUtf32(GetNoneRichText(sContent)) : ToUtf32(sContent))
        width += font->Advance(character, {text->FontSize(), text->Style()}).value_or(0);
    return width;
}

}  // namespace vokri::GameBase::GameTools
