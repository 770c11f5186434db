#pragma once

#include "platform/scene/Type.h"

namespace vokri::engine {

/// An entity outside the scene tree: a texture, a material, a clip. It lives until it is destroyed, or until unused
/// assets are released while no `Ref` points at it.
class Asset : public Entity {
public:
    const std::string& Name() const override { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

private:
    std::string m_name;
};

namespace detail {
void Adopt(Asset* asset, const TypeInfo& type);
}

/// The only way to make an asset.
template <std::derived_from<Asset> T, class... Args>
Ref<T> CreateAsset(Args&&... args) {
    T* asset = new T(std::forward<Args>(args)...);
    detail::Adopt(asset, TypeOf<T>());
    return asset;
}

}  // namespace vokri::engine
