/*
 * Computes the number at a fraction between two end values and writes it into a label. Setting the
 * fraction limits it, builds the text along the integer or the float path, and stores the amount
 * twice, so that the late frame can tell when the field was changed from outside. Integers, and
 * floats without trailing zeros, are rounded on decimal digits instead of binary fractions.
 */
#include "uikit/input/UITextNumberValue.h"

#include <cmath>

#include <fmt/core.h>

#include "core/util/CompositeFormat.h"
#include "platform/base/Log.h"
#include "platform/base/Number.h"
#include "platform/scene/CachedComponent.h"
#include "platform/scene/World.h"
#include "platform/ui/graphics/Text.h"

namespace vokri::DudoDod::UIWidgetKit {
using namespace engine;

namespace {

using Rounding = UITextNumberValue::GetIntType;

/// `digits` x 10^-`places`. Counting in these makes 0.29 of 100 exactly 29, where floats give 28.999.
struct Decimal {
    int64_t digits;
    // Negative for large values: 1e8 is 1000000 with -2 places.
    int64_t places;
};

/// Keeps 7 significant digits.
Decimal ToDecimal(float value) {
    // Infinity and NaN have no digits to split. setFillAmount catches this and logs it.
    if (!std::isfinite(value)) throw std::overflow_error(ToText(value) + " cannot be shown as a decimal number");
    // One digit stands before the point and six after it. 0.29 gives 2.900000e-01, so the digits
    // are 2900000 and the places 6 + 1 = 7.
    std::string text = fmt::format("{:.6e}", value);
    std::erase(text, '.');
    const size_t mark = text.find('e');
    return {Parse<int64_t>(text.substr(0, mark)), 6 - Parse<int64_t>(text.substr(mark + 1))};
}

/// For `places` of 0 or more and up to 17 digits, which a 32-bit span times 7 digits never exceeds.
int64_t ToInteger(Decimal value, Rounding rounding) {
    // From 18 places on the value is below a tenth, and more of them change nothing.
    int64_t unit = 1;
    // 10^18 is also the largest power of ten that fits into the type.
    for (int64_t i = 0; i < std::min<int64_t>(value.places, 18); ++i) unit *= 10;
    // Division truncates towards zero, so a negative remainder needs one less: -25 by 10 gives -2
    // - 1 = -3, with a rest of 5.
    const int64_t floor = value.digits / unit - (value.digits % unit < 0);
    const int64_t rest = value.digits - floor * unit;
    switch (rounding) {
        case Rounding::Ceil: return floor + (rest > 0);
        // A tie goes up only from an odd floor, so 1.5 and 2.5 both give 2. The test is against 0
        // because an odd negative leaves -1.
        case Rounding::Round: return floor + (2 * rest > unit || (2 * rest == unit && floor % 2 != 0));
        default: return floor;
    }
}

float RoundedToDecimals(float value, uint32_t decimals) {
    Decimal decimal = ToDecimal(value);
    // 3.14159 to 2 decimals is 3141590 with 6 places. Cutting 4 of them leaves 314, which is read
    // back as 314e-2.
    if (decimal.places > decimals)
        decimal = {ToInteger({decimal.digits, decimal.places - decimals}, Rounding::Round), decimals};
    return Parse<float>(fmt::format("{}e{}", decimal.digits, -decimal.places));
}

}  // namespace

void UITextNumberValue::Describe(Type<UITextNumberValue>& type) {
    using Self = UITextNumberValue;
    type.Base<UKBehaviour>()
        .Field("m_numberType", &Self::m_numberType)
        .Field("m_getIntType", &Self::m_getIntType)
        .Field("m_iDecimas", &Self::m_iDecimas)
        .Field("m_bUseZero", &Self::m_bUseZero)
        .Field("m_sFormat", &Self::m_sFormat)
        .Field("m_iFromInt", &Self::m_iFromInt)
        .Field("m_iToInt", &Self::m_iToInt)
        .Field("m_fFromFloat", &Self::m_fFromFloat)
        .Field("m_fToFloat", &Self::m_fToFloat)
        .Field("m_fFillAmount", &Self::m_fFillAmount);
}

void UITextNumberValue::setDecimas(uint32_t decimals) {
    // The fixed-point pattern takes no more, and more would fail at every update.
    if (decimals > kMaxFormatPrecision) {
        Log::Error(fmt::format("UITextNumberValue.decimas => {}: {} decimals are more than a number can show, {}",
                               Object()->Path(), decimals, kMaxFormatPrecision));
        decimals = kMaxFormatPrecision;
    }
    m_iDecimas = decimals;
}

std::string UITextNumberValue::toString() const {
    return fmt::format("f{}", m_iDecimas);
}

Ref<Text> UITextNumberValue::text() {
    return CachedComponent(*this, mText);
}

void UITextNumberValue::setFillAmount(float amount) {
    // NaN must not be stored: it differs from itself, so OnLateFrame would redraw in every frame.
    amount = std::isnan(amount) ? 0 : Clamp01(amount);
    try {
        if (text()) mText->SetText(TextAt(amount));
    } catch (const std::exception& error) {
        Log::Error(error.what());
    }
    // Stored after a failure too, or OnLateFrame could try and log the same amount in every frame.
    m_fFillAmount = mPreFillAmount = amount;
}

void UITextNumberValue::OnLateFrame() {
    if (mPreFillAmount != m_fFillAmount) setFillAmount(m_fFillAmount);
}

int UITextNumberValue::IntAt(float amount) const {
    const Decimal share = ToDecimal(amount);
    // Widened before subtracting, as the distance between two ints can exceed an int.
    const int64_t span = int64_t{m_iToInt} - m_iFromInt;
    // The rounding applies to the step from the start, not to its size: from 10 to 0 at 0.25 the
    // step is -2.5, which `Floor` takes to -3, showing 7. An amount within 0..1 has at least 6
    // places, as ToInteger needs.
    return static_cast<int>(m_iFromInt + ToInteger({span * share.digits, share.places}, m_getIntType));
}

std::string UITextNumberValue::FloatTextAt(float amount) const {
    const float value = LerpUnclamped(m_fFromFloat, m_fToFloat, amount);
    return m_bUseZero ? FormatValue(value, toString()) : ToText(RoundedToDecimals(value, m_iDecimas));
}

std::string UITextNumberValue::TextAt(float amount) const {
    // A float arrives as finished text, so its decimals are settled before the format is applied.
    const FormatArg number = m_numberType == NumberType::Int ? FormatArg(IntAt(amount)) : FloatTextAt(amount);
    return m_sFormat.empty() ? FormatValue(number, "") : FormatComposite(m_sFormat, {number});
}

}  // namespace vokri::DudoDod::UIWidgetKit
