#pragma once

#include "platform/base/OrderedMap.h"
#include "platform/scene/Component.h"

namespace vokri::engine {
class Material;
class Renderer;
}  // namespace vokri::engine

namespace vokri::GameBase::GameTools {

/// Recolours or fades a whole model through the overrides of its renderers, so that no material is changed or copied.
/// The renderers are collected in the first frame; what is written before that is dropped.
class RanderControl : public engine::Component {
public:
    static void Describe(engine::Type<RanderControl>& type);

    /// Collects the active renderers and their materials anew and forgets which properties were written. The
    /// overrides themselves stay.
    void ResetAllRanders();

    // A renderer whose material lacks the property is passed over.
    void SetColor(std::string_view strParam, Color color);
    void SetFloat(std::string_view strParam, float fValue);

    // These go back to the values of the collected materials. Asking for the wrong kind of value logs an error.
    void ResetColor(std::string_view strParam);
    void ResetFloat(std::string_view strParam);
    void ResetAllProperty();

    /// Restarts a tween that runs on the same property. Without `bContinuou` only the two ends are written.
    void ColorTween(std::string_view strParam, Color colorBegin, Color colorEnd, bool bContinuou, float fDuration,
                    float fDelay);
    /// Is ignored while a tween runs on the same property.
    void FloatTween(std::string_view strParam, float fBegin, float fEnd, bool bContinuou, float fDuration,
                    float fDelay);
    /// Drops the tweens where they stand, as enabling the component does too.
    void CleanAllTween(bool bReset);

    // Samples for tools.
    void TestSetColor() { SetColor("_OverlayColor", kRed); }
    void TestColorTween() { ColorTween("_OverlayColor", engine::kBlack, kRed, true, 5, 0); }
    void TestFloatTween() { FloatTween("_Alpha", 1, 0, true, 5, 0); }

protected:
    void OnEnable() override { m_listTween.clear(); }
    void OnFirstFrame() override { ResetAllRanders(); }
    void OnFrame() override;

private:
    static constexpr Color kRed{1, 0, 0, 1};

    enum class PAREM_TYPE { COLOR, FLOAT };

    struct RandCtrTween {
        bool m_bContinuou = false;
        std::string m_strParam;
        PAREM_TYPE m_type = PAREM_TYPE::COLOR;
        float m_fBegin = 0;
        float m_fEnd = 0;
        Color m_colorBegin = engine::kBlack;
        Color m_colorEnd = engine::kBlack;
        float m_fDuration = 0;
        float m_fDelay = 0;
        float m_fCurTime = 0;  ///< Into the delay, and from the start into the tween.
        bool m_bStart = false;

        bool IsFinished() const { return m_bStart && m_fCurTime >= m_fDuration; }
    };

    /// Notes the property, and calls `write(PropertyBlock&)` with the overrides of each renderer that has it.
    template <class Write>
    void Override(std::string_view name, PAREM_TYPE type, Write write);
    void Restore(std::string_view name, PAREM_TYPE type);

    RandCtrTween* FindTween(std::string_view name);
    void Advance(RandCtrTween& tween);
    void Show(const RandCtrTween& tween, Color color, float value);

    bool m_collected = false;
    std::vector<Ref<engine::Renderer>> m_renders;
    std::vector<Ref<engine::Material>> m_orginMaterials;  ///< Parallel to `m_renders`.
    OrderedMap<std::string, PAREM_TYPE> m_dicHasChangedParam;
    std::vector<RandCtrTween> m_listTween;
};

}  // namespace vokri::GameBase::GameTools
