/*
 * Applies two effects to a whole picture, a blur and a bloom, through the same pyramid of
 * shrinking textures. Each pushes reduced copies of the picture, collapses them from the smallest
 * upwards and draws the result to the destination. The pyramid is a stack: at least one level must
 * be pushed before Smallest or Collapse, and no more than MaxLevels fit. An effect without its
 * materials passes the picture on unchanged.
 */
#include "scenekit/vfx/PyramidEffects.h"

#include "platform/render/Drawing.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/scene/World.h"

namespace vokri {

using namespace engine;

namespace {

/// Ever smaller copies of a picture, all on loan from the pool.
template <size_t MaxLevels>
class Pyramid {
public:
    const Ref<RenderTexture>& Smallest() const { return m_levels[m_count - 1]->Get(); }

    /// Draws `source` into a new smallest level.
    void Push(Ref<RenderTexture> source, const RenderTextureDesc& desc, const Ref<Material>& material, int pass) {
        Drawing::Copy(source, m_levels[m_count++].emplace(desc).Get(), material, pass);
    }

    /// Draws each level into the next larger one, and hands over the largest.
    ScopedTexture Collapse(const Ref<Material>& material, int pass) {
        // With levels A, B and C, C is drawn into B and let go, then B into A, which is returned.
        // A single level comes back as it was.
        ScopedTexture current = Pop();
        while (m_count > 0) {
            Drawing::Copy(current.Get(), Smallest(), material, pass);
            current = Pop();
        }
        return current;
    }

private:
    ScopedTexture Pop() { return *std::exchange(m_levels[--m_count], std::nullopt); }

    std::array<std::optional<ScopedTexture>, MaxLevels> m_levels;
    size_t m_count = 0;
};

RenderTextureDesc HalfOf(const RenderTexture& texture) {
    return {.width = texture.Width() / 2, .height = texture.Height() / 2, .format = texture.Desc().format};
}

// Decodes sRGB: 0.5 becomes about 0.214 and 1 stays 1, while 2 grows to about 4.95.
float GammaToLinear(float value) {
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

void PostProcessDualKawaseBlur::Describe(Type<PostProcessDualKawaseBlur>& type) {
    using Self = PostProcessDualKawaseBlur;
    type.Base<Component>()
        .Field("_matPostDown", &Self::_matPostDown)
        .Field("_matPostUp", &Self::_matPostUp)
        .Field("_blurRadius", &Self::_blurRadius)
        .Field("_iteration", &Self::_iteration)
        .Field("_RTDownScaling", &Self::_RTDownScaling)
        .Field("_isRun", &Self::_isRun);
}

void PostProcessDualKawaseBlur::OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    if (!_isRun || !_matPostDown || !_matPostUp) return Drawing::Copy(source, destination);
    _matPostDown->SetFloat("_Offset", _blurRadius);
    _matPostUp->SetFloat("_Offset", _blurRadius);

    Pyramid<kMaxLevels> down;
    const Vector2 size = source->Size() / _RTDownScaling;
    down.Push(source, {ToInt(size.x), ToInt(size.y)}, nullptr, kAllPasses);
    // _iteration counts levels, including the plain copy above: 4 with a scaling of 2 turns 1920
    // by 1080 into 960 by 540, 480 by 270, 240 by 135 and 120 by 67. Below 2, that copy is the
    // sole level.
    for (int level = 1; level < std::min(_iteration, kMaxLevels); ++level)
        down.Push(down.Smallest(), HalfOf(*down.Smallest()), _matPostDown, kAllPasses);

    // The way up overwrites each level whole, so it needs no textures of its own.
    Drawing::Copy(down.Collapse(_matPostUp, kAllPasses).Get(), destination, _matPostUp);
}

void PostProcessDualKawaseBlur::OnDestroy() {
    Log::Info("PostProcessDualKawaseBlur destroyed");
}

void BloomRenderer::Describe(Type<BloomRenderer>& type) {
    type.Base<Component>()
        .Field("bloomSampleCount", &BloomRenderer::bloomSampleCount)
        .Field("threshold", &BloomRenderer::threshold)
        .Field("softThreshold", &BloomRenderer::softThreshold)
        .Field("intensity", &BloomRenderer::intensity)
        .Field("bloomMat", &BloomRenderer::bloomMat)
        .Field("debug", &BloomRenderer::debug);
}

void BloomRenderer::SetFilter() {
    const float knee = threshold * softThreshold;
    // Threshold 1 and softness 0.5 give a knee of 0.5 and the vector (1, 0.5, 1, about 0.5). The
    // small addend avoids a division by zero when the knee is 0.
    bloomMat->SetVector("_Filter", {threshold, threshold - knee, 2 * knee, 0.25f / (knee + 0.00001f)});
    bloomMat->SetFloat("_Intensity", GammaToLinear(intensity));
}

void BloomRenderer::OnImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) {
    if (!bloomMat) return Drawing::Copy(source, destination);
    SetFilter();

    Pyramid<kMaxLevels> levels;
    levels.Push(source, HalfOf(*source), bloomMat, BoxDownPrefilterPass);
    // The height test keeps each level added here at least 2 high: 1080 goes at most through 540,
    // 270, 135, 67, 33, 16, 8 and 4 to 2.
    for (int level = 1; level < std::min(bloomSampleCount, kMaxLevels) && levels.Smallest()->Height() >= 4; ++level)
        levels.Push(levels.Smallest(), HalfOf(*levels.Smallest()), bloomMat, BoxDownPass);

    // Held in a local so that the texture is still on loan while the last copy reads it.
    const ScopedTexture glow = levels.Collapse(bloomMat, BoxUpPass);
    if (!debug) bloomMat->SetTexture("_SourceTex", source);
    Drawing::Copy(glow.Get(), destination, bloomMat, debug ? DebugBloomPass : ApplyBloomPass);
}

}  // namespace vokri
