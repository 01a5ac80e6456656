#pragma once
// The wallet sub-document ("wlt") of a player document: twelve item counts.
// A record over the very object inside the document, so a write here is a
// write to the player document; over no object it reads 0 and ignores writes.
// Main thread (as the document it wraps). Failure: a count of the wrong form
// reads 0, logged by the record base.

#include "framework/core/BaseModel.h"
#include "server/PlayerSchema.h"

#include <cstdint>

namespace Orvel::Api {

class Wallet : public Core::BaseModel {
public:
    using Fields = Schema::Player::WalletFields;
    Wallet() = default;
    explicit Wallet(Core::DocRef doc) : BaseModel(std::move(doc)) {}

    std::int32_t Coins() const { return GetInt(Fields::Coins); }
    void SetCoins(std::int32_t v) { Set(Fields::Coins, v); }
    std::int32_t Mirsels() const { return GetInt(Fields::Mirsels); }
    void SetMirsels(std::int32_t v) { Set(Fields::Mirsels, v); }
    std::int32_t HeadStarts() const { return GetInt(Fields::HeadStarts); }
    void SetHeadStarts(std::int32_t v) { Set(Fields::HeadStarts, v); }
    std::int32_t Frisbees() const { return GetInt(Fields::Frisbees); }
    void SetFrisbees(std::int32_t v) { Set(Fields::Frisbees, v); }
    std::int32_t ScoreBoosts() const { return GetInt(Fields::ScoreBoosts); }
    void SetScoreBoosts(std::int32_t v) { Set(Fields::ScoreBoosts, v); }
    std::int32_t MysteryBoxes() const { return GetInt(Fields::Mysteryboxes); }
    void SetMysteryBoxes(std::int32_t v) { Set(Fields::Mysteryboxes, v); }
    std::int32_t Hats() const { return GetInt(Fields::Hat); }
    void SetHats(std::int32_t v) { Set(Fields::Hat, v); }
    std::int32_t Bats() const { return GetInt(Fields::Bat); }
    void SetBats(std::int32_t v) { Set(Fields::Bat, v); }
    std::int32_t Smileys() const { return GetInt(Fields::Smiley); }
    void SetSmileys(std::int32_t v) { Set(Fields::Smiley, v); }
    std::int32_t Notes() const { return GetInt(Fields::Note); }
    void SetNotes(std::int32_t v) { Set(Fields::Note, v); }
    std::int32_t Binoculars() const { return GetInt(Fields::Binoculars); }
    void SetBinoculars(std::int32_t v) { Set(Fields::Binoculars, v); }
    std::int32_t Balls() const { return GetInt(Fields::Ball); }
    void SetBalls(std::int32_t v) { Set(Fields::Ball, v); }
};

}  // namespace Orvel::Api
