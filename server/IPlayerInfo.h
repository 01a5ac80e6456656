#pragma once
// What a screen needs of any player it shows, whatever record carries it:
// the player document, or a row of a server list.
// Thread and failure: those of the implementing record.

#include "framework/core/DocRef.h"

#include <optional>
#include <string>

namespace Orvel::Api {

class IPlayerInfo {
public:
    virtual ~IPlayerInfo() = default;
    virtual std::optional<std::string> Id() const = 0;
    virtual std::optional<std::string> Name() const = 0;
    virtual std::optional<std::string> FacebookId() const = 0;
    virtual std::string AvatarURL() const = 0;
    virtual Core::DocRef GameDataDoc() const = 0;
    virtual Core::DocRef ItemsEquippedDoc() const = 0;
};

}  // namespace Orvel::Api
