#pragma once

// Hints for an editor on how to show a component's field. Nothing reads them at run time.

#include <string>
#include <vector>

#include "platform/base/Color.h"

namespace vokri {

/// The base of all hints.
struct FieldHint {
    virtual ~FieldHint() = default;
};

/// The base of the hints that give a field a label, a tooltip and a colour.
class UniversalAttribute : public FieldHint {
public:
    const std::string& label() const { return m_sLabel; }
    void setLabel(std::string value) { m_sLabel = std::move(value); }
    const std::string& tooltip() const { return m_sTooltip; }
    void setTooltip(std::string value) { m_sTooltip = std::move(value); }
    const std::string& stringRGB() const { return m_stringRGB; }
    void setStringRGB(std::string value) { m_stringRGB = std::move(value); }

    /// `stringRGB` read as an HTML colour; transparent black when it is none.
    Color color() const { return engine::ParseColor(m_stringRGB).value_or(engine::kClear); }

protected:
    UniversalAttribute() = default;

private:
    std::string m_sLabel;
    std::string m_sTooltip;
    std::string m_stringRGB;
};

/// Shows the field under another label.
struct CustomLabelAttribute : UniversalAttribute {
    explicit CustomLabelAttribute(std::string sLabel) { setLabel(std::move(sLabel)); }
};

/// Shows the field without letting it be edited.
struct ReadOnlyAttribute : FieldHint {};

/// Edits the field with a sorting-layer picker.
struct SortingLayerAttribute : FieldHint {};

namespace Veyrun::Inspect {

/// Labels an enumeration and lists its values in the given order.
struct EnumLabelAttribute : FieldHint {
    explicit EnumLabelAttribute(std::string label, std::vector<int> order = {})
        : Label(std::move(label)), EnumOrder(std::move(order)) {}

    std::string Label;
    std::vector<int> EnumOrder;
};

/// Lets the field be folded away.
struct FoldoutAttribute : FieldHint {};

/// Keeps the field unfolded.
struct NoFoldoutAttribute : FieldHint {};

}  // namespace Veyrun::Inspect
}  // namespace vokri
