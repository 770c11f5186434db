#pragma once

#include "platform/scene/Component.h"

namespace vokri::engine {
class Canvas;
class RectTransform;
class Sortable;
}  // namespace vokri::engine

namespace vokri::GameBase {

class AutoCanvasContant;

/// On the root of a panel: moves the sorting orders of the panel's canvases, particles and sorting groups together,
/// to wherever its container wants them. It joins the container at its first frame, and whenever it is enabled again.
class AutoCanvas : public engine::Component {
public:
    static void Describe(engine::Type<AutoCanvas>& type);

    /// Finds what there is to sort, inactive objects included. Only the first frame does this by itself.
    void CollectOrderInfo();
    /// Gives the panel a base order, and answers as `FreshAllOrder` does. Does no work for the base it already has.
    int ResetOrderInLayer(int iOrder);
    /// Puts the lowest canvas on the base order; everything else keeps its distance from it. In a panel without a
    /// canvas, the lowest of the rest goes there. Answers the highest order in use, at least 0, plus the reserve.
    int FreshAllOrder();
    void ResetPosZ(float fPosZ);

    /// How much nearer to the viewer the next panel lies.
    float m_fZDeep = 0;
    /// The panel's class. Higher classes come later, and each starts at the container's own order plus this.
    int m_iGlobleOrder = 0;
    /// Orders kept free above the panel's highest.
    int m_iOrderReserved = 0;
    /// By default the nearest one above the panel's own object.
    Ref<AutoCanvasContant> m_cvsContant;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override { Leave(); }
    void OnDestroy() override { Leave(); }

private:
    void Leave();

    int m_iOrder = 0;
    int m_iMaxOrder = -1;  ///< Negative until the first re-base.
    std::vector<Ref<engine::Sortable>> m_listSortingGroup;
    std::vector<Ref<engine::Sortable>> m_listPtcRender;  ///< Only those that no sorting group covers.
    std::vector<Ref<engine::Canvas>> m_listCanvas;
    Ref<engine::RectTransform> m_rectTransform;
    float m_fPosZ = 0;
    bool m_bHasStart = false;
    bool m_bStartAddCvs = false;
};

}  // namespace vokri::GameBase
