#pragma once

#include "core/behaviour/UKBehaviour.h"
#include "platform/ui/graphics/MeshEffect.h"

namespace vokri::engine {
class ContentFitter;
class LayoutElement;
class Text;
}  // namespace vokri::engine

namespace vokri::DudoDod::UIWidgetKit {

/// Makes a text heavier by drawing its characters again in the same place: all of them, or those that `SetText` marked.
class UITextBold : public engine::MeshEffect {
public:
    static void Describe(engine::Type<UITextBold>& type);

    /// Shows a text in which only what lies between "<b>" and "</b>" is bold.
    void SetText(const std::string& text);

    Ref<engine::Text> cacheText() const;
    /// Black without a text.
    Color cacheTextColor() const;

    void ModifyMesh(engine::MeshBuilder& mesh) override;

    /// A factor on the opacity of the layers underneath.
    float alpha = 1;
    /// The number of passes. Over a whole text, each doubles what the earlier ones made.
    int strength = 1;

private:
    using Triangles = std::vector<engine::UiVertex>;

    void EmboldenSpans(Triangles& triangles) const;
    /// Appends the range, and gives the originals, which now lie underneath, the text's colour.
    void CopyPass(Triangles& triangles, size_t from, size_t to) const;

    std::string richText;
    mutable Ref<engine::Text> m_Text;
    /// Where the tags lie in `richText`, in UTF-16 units; nothing before the first `SetText`.
    std::optional<std::vector<int>> begin, end;
};

/// Adds letter spacing to a text. Lines end at line feeds only, and each spreads away from the side it is aligned to.
class UITextSpacing : public engine::MeshEffect {
public:
    enum class HorizontalAlignmentType : int32_t { Left, Center, Right };

    /// Where a line lies in the text's triangle list.
    class Line {
    public:
        Line(int startVertexIndex, int length);

        int startVertexIndex() const { return m_startVertexIndex; }
        /// Inclusive.
        int endVertexIndex() const { return m_endVertexIndex; }
        /// In characters.
        int length() const { return m_length; }
        int vertexCount() const { return m_endVertexIndex - m_startVertexIndex + 1; }

    private:
        int m_startVertexIndex;
        int m_endVertexIndex;
        int m_length;
    };

    static void Describe(engine::Type<UITextSpacing>& type);

    // A change to these two shows at the next rebuild.
    /// From one character to the next, at the font's own size.
    float spacing() const { return m_fSpacing; }
    void setSpacing(float spacing) { m_fSpacing = spacing; }
    /// Whether the preferred width takes the spacing in.
    bool adaptive() const { return m_bAdaptive; }
    void setAdaptive(bool adaptive) { m_bAdaptive = adaptive; }

    Ref<engine::Text> text() const;
    /// Added to an object that has none.
    Ref<engine::LayoutElement> layoutElement();

    void ModifyMesh(engine::MeshBuilder& mesh) override;

private:
    float m_fSpacing = 1;
    bool m_bAdaptive = false;
    mutable Ref<engine::Text> m_text;
    Ref<engine::LayoutElement> m_layoutElement;
};

/// Holds a text's sharpening settings for the game logic. It has no behaviour of its own.
class UITextSharpen : public UKBehaviour {
public:
    enum class ConstrainType : int32_t { Unconstrained, Horizontal, Vertical, HorizontalAndVertical };

    static void Describe(engine::Type<UITextSharpen>& type);

    Ref<engine::Text> text() const;
    Ref<engine::ContentFitter> contentSizeFitter() const;

    float m_fRatio = 1;
    ConstrainType m_constrainType = ConstrainType::Unconstrained;

private:
    mutable Ref<engine::Text> m_text;
    mutable Ref<engine::ContentFitter> m_contentSizeFitter;
};

}  // namespace vokri::DudoDod::UIWidgetKit
