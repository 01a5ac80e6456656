#include "missions/daily/VillainScript.h"

#include "missions/daily/DailyMission.h"
#include "missions/daily/DailyMissionManager.h"

namespace Orvel::QuormKodran::Missions {

void VillainScript::Awake()
{
    if (!VillainSprite) {
        VillainSprite = gameObject()->GetComponent<Engine::UISprite>();
    }
}

void VillainScript::SetExpression(int expression)
{
    if (Engine::UISprite* sprite = VillainSprite.get()) {
        sprite->SetSpriteName(std::string(kSpritePrefix) + std::to_string(expression));
    }
}

void VillainScript::ShowExpression() { SetExpression(GetExpressionForActiveMission()); }

int VillainScript::ExpressionFor(std::size_t collected, std::size_t length)
{
    // Nothing to judge: a face that neither gloats nor frets.
    if (length == 0) {
        return kNeutral;
    }
    const float f = static_cast<float>(collected) / static_cast<float>(length);
    if (f <= 0.2f) {
        return 3;
    }
    return f <= 0.3f ? 2 : 1;
}

int VillainScript::GetExpressionForActiveMission()
{
    const auto mission = DailyMissionManager::ActiveMission();
    if (!mission) {
        return kNeutral;
    }
    return ExpressionFor(mission->CalculatedValue().size(), mission->ExpectedValue().size());
}

}  // namespace Orvel::QuormKodran::Missions
