/*
 * Moves the canvases, particle renderers and sorting groups below an object to a given sorting
 * order, keeping the distances between them. On the first frame it collects them and joins its
 * container, which it looks for among its ancestors if none is set. `FreshAllOrder` works on the
 * collected lists alone, so children added later take part only after another `CollectOrderInfo`.
 */
#include "uikit/sorting/AutoCanvas.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/canvas/Canvas.h"
#include "uikit/sorting/AutoCanvasContant.h"

namespace vokri::GameBase {

using namespace engine;

namespace {

// Doubles as the mark for a list without live elements.
constexpr int kAboveEveryOrder = 100000000;

template <class Element>
int LowestOrder(const std::vector<Ref<Element>>& elements) {
    int lowest = kAboveEveryOrder;
    for (const Ref<Element>& element : elements)
        if (element) lowest = std::min(lowest, element->SortingOrder());
    return lowest;
}

/// Answers the highest order that results, or 0.
template <class Element>
int ShiftOrders(const std::vector<Ref<Element>>& elements, int shift) {
    // Starting from 0 means that orders which end up negative are reported as 0.
    int highest = 0;
    for (const Ref<Element>& element : elements) {
        if (!element) continue;
        element->SetSortingOrder(element->SortingOrder() + shift);
        highest = std::max(highest, element->SortingOrder());
    }
    return highest;
}

}  // namespace

void AutoCanvas::Describe(Type<AutoCanvas>& type) {
    type.Base<Component>()
        .Field("m_fZDeep", &AutoCanvas::m_fZDeep)
        .Field("m_iGlobleOrder", &AutoCanvas::m_iGlobleOrder)
        .Field("m_iOrderReserved", &AutoCanvas::m_iOrderReserved)
        .Field("m_cvsContant", &AutoCanvas::m_cvsContant);
}

void AutoCanvas::CollectOrderInfo() {
    m_listCanvas = GetComponentsInChildren<Canvas>(Inactive::Include);

    m_listPtcRender.clear();
    for (const Ref<ParticleSystem>& particles : GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
        // Particles inside a sorting group are sorted within it, and the group itself is shifted,
        // so moving them too would be wrong.
        if (particles->GetComponentInParent<SortingGroup>(Inactive::Include)) continue;
        if (const Ref<Renderer> renderer = particles->GetComponent<Renderer>()) m_listPtcRender.push_back(renderer);
    }

    const std::vector<Ref<SortingGroup>> groups = GetComponentsInChildren<SortingGroup>(Inactive::Include);
    m_listSortingGroup.assign(groups.begin(), groups.end());
}

int AutoCanvas::ResetOrderInLayer(int iOrder) {
    // A negative maximum counts as not yet worked out, so even an unchanged order is then applied.
    if (iOrder == m_iOrder && m_iMaxOrder >= 0) return m_iMaxOrder;
    m_iOrder = iOrder;
    return FreshAllOrder();
}

// With canvases at 3 and 5, particles at 4 and `m_iOrder` at 10, the shift is 7: they move to 10,
// 12 and 11, and the answer is 12 plus the reserve. A second run finds the lowest canvas at 10 and
// shifts by 0.
int AutoCanvas::FreshAllOrder() {
    int reference = LowestOrder(m_listCanvas);
    // Particles and groups set the reference only when there is no canvas; otherwise those below
    // the lowest canvas stay below it, and so below `m_iOrder`.
    if (reference == kAboveEveryOrder)
        reference = std::min(LowestOrder(m_listPtcRender), LowestOrder(m_listSortingGroup));

    // A nested canvas follows its parent's order unless it overrides sorting.
    for (const Ref<Canvas>& canvas : m_listCanvas)
        if (canvas) canvas->SetOverrideSorting(true);
    const int shift = m_iOrder - reference;
    const int highest = std::max({ShiftOrders(m_listCanvas, shift), ShiftOrders(m_listPtcRender, shift),
                                  ShiftOrders(m_listSortingGroup, shift)});
    m_iMaxOrder = highest + m_iOrderReserved;
    return m_iMaxOrder;
}

void AutoCanvas::ResetPosZ(float fPosZ) {
    if (fPosZ == m_fPosZ) return;
    m_fPosZ = fPosZ;
    if (!m_rectTransform) return Log::Info("ResetPosZ error m_rectTransform == null");
    m_rectTransform->SetAnchoredPosition3D({m_rectTransform->AnchoredPosition(), fPosZ});
}

void AutoCanvas::OnCreate() {
    m_rectTransform = GetComponent<RectTransform>();
    if (m_rectTransform) m_fPosZ = m_rectTransform->AnchoredPosition3D().z;

    // A container that is already set wins. The search starts at the parent, so one on this same
    // object is not found.
    if (const Ref<Transform> parent = GetTransform()->Parent(); parent && !m_cvsContant)
        m_cvsContant = parent->GetComponentInParent<AutoCanvasContant>();
    if (!m_cvsContant) Log::Error("AutoCanvas error m_cvsContant == null");
}

void AutoCanvas::OnEnable() {
    if (!m_cvsContant) return;
    // Until the first frame nothing has been collected, so joining is put off to `OnFirstFrame`.
    if (m_bHasStart)
        m_cvsContant->AddCanvas(this);
    else
        m_bStartAddCvs = true;
}

void AutoCanvas::OnFirstFrame() {
    CollectOrderInfo();
    m_bHasStart = true;
    if (!m_bStartAddCvs || !m_cvsContant) return;
    m_cvsContant->AddCanvas(this);
    m_bStartAddCvs = false;
}

void AutoCanvas::Leave() {
    if (m_cvsContant) m_cvsContant->RemoveCanvas(this);
}

}  // namespace vokri::GameBase
