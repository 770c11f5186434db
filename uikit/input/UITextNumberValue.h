#pragma once

#include "core/behaviour/UKBehaviour.h"

namespace vokri::engine {
class Text;
}

namespace vokri::DudoDod::UIWidgetKit {

/// Shows, in the text on its object, the number that lies `fillAmount` of the way between two values. Driving that
/// from 0 to 1 makes the label count. No other setter redraws it.
class UITextNumberValue : public UKBehaviour {
public:
    enum class NumberType : int32_t { Int, Float };
    /// `Round` takes halves to the even neighbour.
    enum class GetIntType : int32_t { Floor, Ceil, Round };

    static void Describe(engine::Type<UITextNumberValue>& type);

    NumberType numberType() const { return m_numberType; }
    void setNumberType(NumberType type) { m_numberType = type; }
    /// A composite format with the number as argument 0: an integer, or the text of a float. Empty for none.
    const std::string& format() const { return m_sFormat; }
    void setFormat(std::string format) { m_sFormat = std::move(format); }

    int fromInt() const { return m_iFromInt; }
    void setFromInt(int value) { m_iFromInt = value; }
    int toInt() const { return m_iToInt; }
    void setToInt(int value) { m_iToInt = value; }
    GetIntType getIntType() const { return m_getIntType; }
    void setGetIntType(GetIntType rounding) { m_getIntType = rounding; }

    float fromFloat() const { return m_fFromFloat; }
    void setFromFloat(float value) { m_fFromFloat = value; }
    float toFloat() const { return m_fToFloat; }
    void setToFloat(float value) { m_fToFloat = value; }
    uint32_t decimas() const { return m_iDecimas; }
    /// More than `kMaxFormatPrecision` are logged and limited to that.
    void setDecimas(uint32_t decimals);
    /// Whether a float keeps its trailing zeros.
    bool useZero() const { return m_bUseZero; }
    void setUseZero(bool useZero) { m_bUseZero = useZero; }
    /// The pattern for `decimas` fixed decimals, such as "f2".
    std::string toString() const;

    Ref<engine::Text> text();

    float fillAmount() const { return m_fFillAmount; }
    /// Limited to 0..1, with 0 for NaN. A number that cannot be formatted is logged and leaves the text as it was.
    void setFillAmount(float amount);

protected:
    /// Limits the decimals that content set.
    void OnCreate() override { setDecimas(m_iDecimas); }
    /// Picks up a fill amount that was written straight into the field.
    void OnLateFrame() override;

private:
    int IntAt(float amount) const;
    std::string FloatTextAt(float amount) const;
    std::string TextAt(float amount) const;

    Ref<engine::Text> mText;
    NumberType m_numberType = NumberType::Int;
    GetIntType m_getIntType = GetIntType::Floor;
    uint32_t m_iDecimas = 0;
    bool m_bUseZero = false;
    std::string m_sFormat;
    int m_iFromInt = 0;
    int m_iToInt = 0;
    float m_fFromFloat = 0;
    float m_fToFloat = 0;
    float m_fFillAmount = 1;
    float mPreFillAmount = 1;
};

}  // namespace vokri::DudoDod::UIWidgetKit
