#pragma once

#include "platform/content/Texture.h"

namespace vokri::engine {

class SpriteAtlas;

/// A rectangle of a texture, with what it takes to stretch and place it. Lengths are in pixels, from the lower left.
///
/// A sprite may name an atlas instead of a texture. The atlas is then asked for when the sprite is first used
/// (`SpriteAtlas::Requested`), and its sprite of the same name gives this one its picture and its measures.
class Sprite final : public Asset {
public:
    /// Where a sprite lies in its texture, and its measures.
    struct Shape {
        static void Describe(Type<Shape>& type);

        Rect rect;  ///< Left empty, it is the whole texture.
        Vector4 border;
        Vector4 margins;
        Vector2 pivot{0.5f, 0.5f};  ///< As a fraction of the rectangle.
        float pixelsPerUnit = 100;
    };

    /// The whole texture.
    explicit Sprite(Ref<Texture2D> texture);
    Sprite(Ref<Texture2D> texture, const Shape& shape, bool packed = false);
    /// One that waits for the atlas with this tag.
    explicit Sprite(std::string atlasTag);

    /// Empty while the atlas is missing.
    Ref<Texture2D> GetTexture() const { return Bound().m_texture; }
    const Rect& GetRect() const { return Bound().m_shape.rect; }
    /// The parts that slicing does not stretch: left, bottom, right, top.
    Vector4 Border() const { return Bound().m_shape.border; }
    /// The transparent edges of the rectangle, which need not be drawn: left, bottom, right, top.
    Vector4 Margins() const { return Bound().m_shape.margins; }
    /// In pixels from the rectangle's corner.
    Vector2 Pivot() const { return Bound().m_shape.pivot * GetRect().Size(); }
    float PixelsPerUnit() const { return Bound().m_shape.pixelsPerUnit; }
    /// Whether it shares its texture with the other sprites of an atlas.
    bool IsPacked() const { return m_packed; }

    // (uMin, vMin, uMax, vMax); zero without a texture.
    Vector4 OuterUv() const { return UvInside(Margins()); }
    Vector4 InnerUv() const { return UvInside(Border()); }

private:
    /// This sprite, or the one that stands for it in its atlas.
    const Sprite& Bound() const;
    Vector4 UvInside(Vector4 edges) const;

    Ref<Texture2D> m_texture;
    Shape m_shape;
    bool m_packed = false;
    std::string m_atlasTag;
    mutable bool m_atlasRequested = false;
    mutable Ref<Sprite> m_inAtlas;
};

/// Named sprites that share one texture. Its name is its tag.
class SpriteAtlas final : public Asset {
public:
    using Answer = std::function<void(Ref<SpriteAtlas>)>;

    /// Raised once for each sprite that needs an atlas. A listener answers at once, later or not at all.
    static Event<const std::string&, const Answer&>& Requested();

    explicit SpriteAtlas(std::vector<Ref<Sprite>> sprites) : m_sprites(std::move(sprites)) {}

    Ref<Sprite> FindSprite(std::string_view name) const;

private:
    std::vector<Ref<Sprite>> m_sprites;
};

}  // namespace vokri::engine
