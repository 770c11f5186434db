#pragma once

#include <variant>

#include "platform/scene/Codec.h"

namespace vokri::engine {

class Texture;

/// Values of shader properties by name. Whole numbers are held as floats, and colours as vectors.
/// Reading a name that is absent, or holds another kind of value, gives zero or no texture.
///
/// In content: {"_Alpha": 0.5, "_Color": "#FF8000", "_Rect": [0, 0, 1, 1], "_MainTex": "path" or null}
class PropertyBlock {
public:
    bool Has(std::string_view name) const { return Find(name) != nullptr; }
    bool IsEmpty() const { return m_values.empty(); }
    void Clear() { m_values.clear(); }

    int GetInt(std::string_view name) const { return ToInt(GetFloat(name)); }
    float GetFloat(std::string_view name) const;
    Color GetColor(std::string_view name) const;
    Vector4 GetVector(std::string_view name) const;
    Ref<Texture> GetTexture(std::string_view name) const;

    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    void SetVector(std::string_view name, Vector4 value);
    void SetTexture(std::string_view name, const Ref<Texture>& value);

    /// Takes over the values of `defaults` whose names are absent here.
    void AddMissing(const PropertyBlock& defaults);

private:
    using Value = std::variant<float, Vector4, Ref<Texture>>;

    const Value* Find(std::string_view name) const;
    template <class V>
    V Read(std::string_view name) const;
    void Write(std::string_view name, Value value);

    // A shader has a handful of properties, which a search finds sooner than a hash would.
    std::vector<std::pair<std::string, Value>> m_values;
};

template <>
struct Codec<PropertyBlock> {
    static constexpr bool kPlainData = true;

    static void Read(PropertyBlock& block, const Json& json, ContentReader& reader);
    static void Copy(PropertyBlock& block, const PropertyBlock& original, const CloneMap&) { block = original; }
};

}  // namespace vokri::engine
