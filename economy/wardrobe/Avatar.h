#pragma once
// One playable character of the "Avatars" document: its templates (run,
// follower, menu), whether the wardrobe offers it, its scale in a run, and
// its outfits in ascending Sequence, built on first use and kept. Outfits
// point back to the avatar weakly, so an avatar must live in a shared_ptr
// for its outfits to know it. Main thread; missing keys read as defaults.

#include "economy/wardrobe/Outfit.h"

#include "framework/core/BaseModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Avatar : public Orvel::Core::BaseModel, public std::enable_shared_from_this<Avatar> {
public:
    using BaseModel::BaseModel;

    // "Id" is a number in the document; Id() gives its text form (what the
    // run compares to tell characters apart), Number() the number.
    std::optional<std::string> Id() const override;
    std::int32_t Number() const;
    bool IsSecondAvatar() const { return Number() == 2; }

    std::string TemplateName() const;
    std::string FollowerTemplateName() const;
    std::string UITemplateName() const;
    bool IsInStore() const;
    float GameScale() const;

    // Built once per avatar object, sorted by Sequence (document order
    // among equals).
    const std::vector<std::shared_ptr<Outfit>>& Outfits() const;

private:
    mutable std::optional<std::vector<std::shared_ptr<Outfit>>> outfits_;
};
