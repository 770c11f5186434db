#pragma once

#include "platform/ui/canvas/Alignment.h"
#include "platform/ui/graphics/Font.h"
#include "platform/ui/graphics/Graphic.h"
#include "platform/ui/graphics/TextBlock.h"
#include "platform/ui/layout/Layout.h"

namespace vokri::engine {

/// Draws a text. Its mesh has one quad for each code point, in order: an empty one for a blank, and none for a line
/// feed or a colour tag. Lines that do not fit the rectangle's height are drawn all the same.
/// Glyphs are rendered for the canvas's scale, so they stay sharp.
class Text : public MaskableGraphic, public SizeProvider {
public:
    static void Describe(Type<Text>& type);

    const std::string& GetText() const { return m_text; }
    void SetText(const std::string& text) { ChangeLayout(m_text, text); }

    /// Its own, else the default.
    Ref<Font> GetFont() const;
    void SetFont(const Ref<Font>& font) { ChangeLayout(m_font, font); }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size) { ChangeLayout(m_fontSize, size); }
    FontStyle Style() const { return m_fontStyle; }
    void SetStyle(FontStyle style) { ChangeLayout(m_fontStyle, style); }

    Alignment GetAlignment() const { return m_alignment; }
    void SetAlignment(Alignment alignment) { ChangeMesh(m_alignment, alignment); }
    /// Whether lines break at the rectangle's width.
    bool Wraps() const { return m_wrap; }
    void SetWrap(bool wrap) { ChangeLayout(m_wrap, wrap); }
    /// Whether colour tags are markup; see `TextBlock`.
    bool IsRichText() const { return m_richText; }
    void SetRichText(bool rich) { ChangeLayout(m_richText, rich); }

    /// Of the longest line, unwrapped.
    float PreferredWidth() const;
    /// At the rectangle's present width.
    float PreferredHeight() const;
    /// Where a caret before that code point stands, in local space: a line high and of no width.
    Rect CaretRect(size_t index) const;

    Ref<Texture> MainTexture() const override;
    LayoutSizes SizesAlong(int axis) const override;

protected:
    void PopulateMesh(MeshBuilder& mesh) override;
    void OnDisable() override;

private:
    struct Setting;

    /// Nothing when there is no font.
    std::optional<Setting> Typeset(bool wrap) const;
    void WatchAtlas(const Ref<Font>& font);

    std::string m_text;
    Ref<Font> m_font;
    int m_fontSize = 14;
    FontStyle m_fontStyle = FontStyle::Normal;
    Alignment m_alignment = Alignment::UpperLeft;
    bool m_wrap = true;
    bool m_richText = true;

    mutable TextBlock m_block;
    Ref<Font> m_watchedFont;
    ListenerToken m_atlasWatch = ListenerToken::None;
};

}  // namespace vokri::engine
