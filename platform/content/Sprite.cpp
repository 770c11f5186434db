/*
 * Measures rectangles of textures, and resolves sprites that know only an atlas tag. The getters
 * go through `Bound`, which asks for the atlas on first use and yields the atlas's sprite once it
 * is found, this one until then. `UvInside` turns the pixel measures into fractions of the
 * texture.
 */
#include "platform/content/Sprite.h"

namespace vokri::engine {

void Sprite::Shape::Describe(Type<Shape>& type) {
    type.Field("rect", &Shape::rect)
        .Field("border", &Shape::border)
        .Field("margins", &Shape::margins)
        .Field("pivot", &Shape::pivot)
        .Field("pixelsPerUnit", &Shape::pixelsPerUnit);
}

Sprite::Sprite(Ref<Texture2D> texture) : Sprite(texture, Shape()) {}

Sprite::Sprite(Ref<Texture2D> texture, const Shape& shape, bool packed)
    : m_texture(texture), m_shape(shape), m_packed(packed) {
    if (texture && shape.rect == Rect()) m_shape.rect = Rect::FromMinMax({0, 0}, texture->Size());
}

Sprite::Sprite(std::string atlasTag) : m_packed(true), m_atlasTag(std::move(atlasTag)) {}

const Sprite& Sprite::Bound() const {
    // The flag is set before the event is raised, so a listener that uses this sprite meanwhile
    // does not ask again.
    if (!m_atlasTag.empty() && !std::exchange(m_atlasRequested, true)) {
        SpriteAtlas::Requested()(m_atlasTag, [self = Ref<Sprite>::FromId(Id())](Ref<SpriteAtlas> atlas) {
            if (self && atlas) self->m_inAtlas = atlas->FindSprite(self->Name());
        });
    }
    return m_inAtlas ? *m_inAtlas : *this;
}

Vector4 Sprite::UvInside(Vector4 edges) const {
    const Ref<Texture2D> texture = GetTexture();
    if (!texture || texture->Pixels().empty()) return {};
    const Rect& rect = GetRect();
    // A 100 x 50 rectangle at (10, 20) with edges of 5 gives (15, 25, 105, 65).
    const Vector4 pixels(rect.x + edges.x, rect.y + edges.y, rect.XMax() - edges.z, rect.YMax() - edges.w);
    return pixels / Vector4(texture->Size(), texture->Size());
}

Event<const std::string&, const SpriteAtlas::Answer&>& SpriteAtlas::Requested() {
    static auto* const event = new Event<const std::string&, const Answer&>;
    return *event;
}

Ref<Sprite> SpriteAtlas::FindSprite(std::string_view name) const {
    for (const Ref<Sprite>& sprite : m_sprites)
        if (sprite && sprite->Name() == name) return sprite;
    return nullptr;
}

}  // namespace vokri::engine
