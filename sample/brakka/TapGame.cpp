// The sample's scene mini game, a code module of its own.

#include <fmt/core.h>

#include "platform/base/Random.h"
#include "platform/content/CodeModule.h"
#include "platform/scene/World.h"
#include "platform/ui/canvas/RectTransform.h"
#include "platform/ui/graphics/Text.h"
#include "startup/entry/AppMainMin.h"

namespace vokri::Sample {

using namespace engine;

/// A ball that jumps elsewhere each time it is tapped.
class TapGame final : public Component {
public:
    static void Describe(Type<TapGame>& type) {
        type.Base<Component>()
            .Field("ball", &TapGame::m_ball)
            .Field("scoreLabel", &TapGame::m_scoreLabel)
            .Field("reach", &TapGame::m_reach)
            .Method("Hit", &TapGame::Hit)
            .Method("Leave", &TapGame::Leave);
    }

    void Hit() {
        m_scoreLabel->SetText(fmt::format("得分 {}", ++m_score));
        m_ball->SetAnchoredPosition(m_reach * Vector2(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)));
    }

    /// On to the main game.
    void Leave() { World::Get().FindFirst<GameBase::AppMainMin>()->ReStartGame(); }

private:
    Ref<RectTransform> m_ball;
    Ref<Text> m_scoreLabel;
    Vector2 m_reach;  ///< How far from the middle the ball may land.
    int m_score = 0;
};

}  // namespace vokri::Sample

void VokriRegisterModule(vokri::engine::CodeModule& module) {
    module.Register<vokri::Sample::TapGame>();
}
