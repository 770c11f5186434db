/*
 * Keeps an ordered set of adapters and passes calls on to them. Both rounds walk a copy of the
 * list, so an adapter added during a round is first called in the next one, while one removed
 * during it may still be called.
 */
#include "core/ui/AdapterList.h"

#include <algorithm>

#include "core/ui/UIAdapter.h"

namespace vokri {

bool AdapterList::Add(const Ref<IAdapt>& adapter) {
    if (!adapter || std::ranges::count(m_adapters, adapter) > 0) return false;
    m_adapters.push_back(adapter);
    return true;
}

bool AdapterList::Remove(const Ref<IAdapt>& adapter) {
    return std::erase(m_adapters, adapter) > 0;
}

void AdapterList::Adapt() const {
    for (const Ref<IAdapt>& adapter : std::vector(m_adapters))
        if (adapter) adapter->Adapt();
}

void AdapterList::SetDirty() const {
    for (const Ref<IAdapt>& adapter : std::vector(m_adapters))
        if (adapter) adapter->SetDirty();
}

}  // namespace vokri
