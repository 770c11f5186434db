/*
 * Stores shader values in a short list of name and value pairs and fills it from JSON. Setters end
 * in `Write` and getters in `Read`, both of which look names up with `Find`. Names stay unique
 * because an entry is appended only after a search has failed.
 */
#include "platform/render/PropertyBlock.h"

#include "platform/content/Texture.h"
#include "platform/io/Json.h"

namespace vokri::engine {

// The pointer holds only until the next append, which may move the list.
const PropertyBlock::Value* PropertyBlock::Find(std::string_view name) const {
    for (const auto& [key, value] : m_values)
        if (key == name) return &value;
    return nullptr;
}

template <class V>
V PropertyBlock::Read(std::string_view name) const {
    // `std::get_if` gives null both for a null pointer and for another kind of value, so one check
    // covers both cases.
    const V* value = std::get_if<V>(Find(name));
    return value ? *value : V();
}

void PropertyBlock::Write(std::string_view name, Value value) {
    // The cast is sound because this method is not const; only `Find` adds the const. The new
    // value may be of another kind than the old.
    if (const Value* existing = Find(name))
        *const_cast<Value*>(existing) = std::move(value);
    else
        m_values.emplace_back(name, std::move(value));
}

float PropertyBlock::GetFloat(std::string_view name) const {
    return Read<float>(name);
}

Color PropertyBlock::GetColor(std::string_view name) const {
    const Vector4 value = GetVector(name);
    return {value.x, value.y, value.z, value.w};
}

Vector4 PropertyBlock::GetVector(std::string_view name) const {
    return Read<Vector4>(name);
}

Ref<Texture> PropertyBlock::GetTexture(std::string_view name) const {
    return Read<Ref<Texture>>(name);
}

void PropertyBlock::SetFloat(std::string_view name, float value) {
    Write(name, value);
}

void PropertyBlock::SetColor(std::string_view name, Color value) {
    SetVector(name, {value.r, value.g, value.b, value.a});
}

void PropertyBlock::SetVector(std::string_view name, Vector4 value) {
    Write(name, value);
}

void PropertyBlock::SetTexture(std::string_view name, const Ref<Texture>& value) {
    Write(name, value);
}

void PropertyBlock::AddMissing(const PropertyBlock& defaults) {
    for (const auto& [name, value] : defaults.m_values)
        if (!Has(name)) m_values.emplace_back(name, value);
}

void Codec<PropertyBlock>::Read(PropertyBlock& block, const Json& json, ContentReader& reader) {
    for (const auto& [name, item] : json.AsObject()) {
        const auto read = [&, &item = item]<class V>(V value) {
            Codec<V>::Read(value, item, reader);
            return value;
        };
        // The order matters for strings: "#FF8000" becomes a colour, and whatever passes the first
        // three tests, null included, is read as a texture. A texture path therefore cannot start
        // with '#'.
        if (item.IsNumber())
            block.SetFloat(name, read(0.0f));
        else if (item.IsArray())
            block.SetVector(name, read(Vector4()));
        else if (item.IsString() && item.AsString().starts_with('#'))
            block.SetColor(name, read(Color()));
        else
            block.SetTexture(name, read(Ref<Texture>()));
    }
}

}  // namespace vokri::engine
