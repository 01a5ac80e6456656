/*
 * Picks the score to chase and passes it to the toast panel. FetchChallengers fills challengers_
 * when the answer comes, GetNextHighScoreToBeat walks that list by challengerIndex_, and
 * SetNextHighScore keeps the result in current_ and shows it. The per-frame distance reaches the
 * panel only while current_ is set.
 */
#include "profile/HighScoreTarget.h"

#include "profile/HighScoreScript.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include <cmath>
#include <memory>

namespace {

bool IsEndlessRun()
{
    const auto& endless = ProfileServices::Get().allowsInfiniteRun;
    return endless && endless();
}

}  // namespace

float HighScoreTarget::RunDistance()
{
    const auto& distance = HighScoreServices::Get().runDistance;
    return distance ? distance() : 0.0f;
}

void HighScoreTarget::FetchChallengers()
{
    const auto& fetch = HighScoreServices::Get().fetchChallengers;
    if (!fetch) {
        return;
    }
    // The answer may come after this holder has gone.
    std::weak_ptr<bool> alive = alive_;
    fetch([this, alive](std::optional<HighScoreServices::FriendList> friends) {
        if (alive.expired() || !friends) {
            return;
        }
        // The new list and the index change together, so the walk restarts at its first friend;
        // current_ is left as it was.
        challengers_ = std::move(*friends);
        challengerIndex_ = 0;
    });
}

void HighScoreTarget::ResetHighScoreItem()
{
    FetchChallengers();
    // The old friends stay in the list until an answer replaces them, so until then the walk
    // starts over on them.
    challengerIndex_ = 0;
    current_.reset();
}

std::optional<FriendScore> HighScoreTarget::GetNextHighScoreToBeat()
{
    // With three friends, indexes 0, 1 and 2 are handed out and the fourth call returns nothing.
    // The player's own best is used only when the list is empty, not when it has run out.
    if (!challengers_.empty()) {
        if (challengerIndex_ < 0 || static_cast<std::size_t>(challengerIndex_) >= challengers_.size()) {
            return std::nullopt;
        }
        return challengers_[static_cast<std::size_t>(challengerIndex_++)];
    }
    const int best = PlayerProfile::MaxDistance();
    if (RunDistance() < static_cast<float>(best)) {
        return FriendScore{PlayerProfile::FullName(), best, {}};
    }
    return std::nullopt;
}

void HighScoreTarget::UpdateCurrentHighScoreItem() { current_ = GetNextHighScoreToBeat(); }

void HighScoreTarget::SetNextHighScore()
{
    // The next target is taken even outside an endless run, so the index moves on although nothing
    // is shown.
    UpdateCurrentHighScoreItem();
    if (IsEndlessRun() && current_) {
        ShowOnPanel(*current_);
    }
}

void HighScoreTarget::ShowCurrentHighScore()
{
    if (!IsEndlessRun()) {
        return;
    }
    if (!current_) {
        SetNextHighScore();
        return;
    }
    ShowOnPanel(*current_);
}

void HighScoreTarget::UpdateScoreBy(float distance)
{
    if (!current_) {
        return;
    }
    if (HighScoreScript* panel = HighScorePanel.get()) {
        panel->UpdateScoreBy(distance);
    }
}

void HighScoreTarget::ShowOnPanel(const FriendScore& target)
{
    if (HighScoreScript* panel = HighScorePanel.get()) {
        // The distance left is worked out afresh at each showing: a target of 500 with 123.8 run
        // gives 500 - 123 = 377.
        panel->SetScoreDetails(target.avatarURL,
                               static_cast<float>(target.score) - std::trunc(RunDistance()));
    }
}
