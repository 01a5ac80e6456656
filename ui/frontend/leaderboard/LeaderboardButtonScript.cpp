/*
 * Fills the button's two labels from the current run's multiplier and the profile's best distance.
 */
#include "ui/frontend/leaderboard/LeaderboardButtonScript.h"

#include "profile/PlayerProfile.h"
#include "run/controller/GameAttribute.h"

#include "platform/widgets/UILabel.h"

std::string LeaderboardButtonScript::MultiplierText(float multiplier)
{
    return "x" + std::to_string(static_cast<int>(multiplier));
}

void LeaderboardButtonScript::UpdateData()
{
    // With no GameAttribute the multiplier falls back to 1, so the label reads "x1" instead of
    // keeping old text.
    const float multiplier = GameAttribute::instance ? GameAttribute::instance->MultiplierValue : 1.0f;
    if (Engine::UILabel* label = lbl_Multiplayer.get()) {
        label->SetText(MultiplierText(multiplier));
    }
    if (Engine::UILabel* label = lbl_PlayerScore.get()) {
        label->SetText(std::to_string(PlayerProfile::MaxDistance()));
    }
}
