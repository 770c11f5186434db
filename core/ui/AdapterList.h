#pragma once

#include <vector>

#include "platform/scene/Ref.h"

namespace vokri {

class IAdapt;

/// The adapters that have registered with the service or with a parent adapter: each once, in the order they came.
class AdapterList {
public:
    // These two say whether the list changed.
    bool Add(const Ref<IAdapt>& adapter);
    bool Remove(const Ref<IAdapt>& adapter);
    void Clear() { m_adapters.clear(); }

    // These pass the call on to each that still exists. An adapter may change the list meanwhile.
    void Adapt() const;
    void SetDirty() const;

private:
    std::vector<Ref<IAdapt>> m_adapters;
};

}  // namespace vokri
