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
            .Method("Hit", &TapGame::Hit)
            .Method("Leave", &TapGame::Leave);
    }

    void Hit() {
        m_scoreLabel->SetText(fmt::format("得分 {}", ++m_score));
        // As a fraction of the screen, which the lobby may have turned upright.
        const Vector2 place(Random::Range(0.2f, 0.8f), Random::Range(0.3f, 0.7f));
        m_ball->SetAnchorMin(place);
        m_ball->SetAnchorMax(place);
    }

    /// On to the main game.
    void Leave() { World::Get().FindFirst<GameBase::AppMainMin>()->ReStartGame(); }

private:
    Ref<RectTransform> m_ball;
    Ref<Text> m_scoreLabel;
    int m_score = 0;
};

}  // namespace vokri::Sample

void VokriRegisterModule(vokri::engine::CodeModule& module) {
    module.Register<vokri::Sample::TapGame>();
}
