#pragma once
// The villain's face on the daily stations: the fewer letters of the day's
// word the player has, the more he gloats (3 at a fifth or less, 2 up to
// three tenths, 1 above). Main thread. Failure: none; no active station or an
// empty word shows the neutral face, 1, and no sprite changes nothing.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UISprite.h"

#include <string>
#include <string_view>

namespace Orvel::QuormKodran::Missions {

class VillainScript : public Engine::Component {
public:
    static constexpr std::string_view kSpritePrefix = "Vashko_expressions_";
    static constexpr int kNeutral = 1;

    Engine::ObjectRef<Engine::UISprite> VillainSprite;

    void SetExpression(int expression);
    void ShowExpression();
    static int GetExpressionForActiveMission();
    // The expression for `collected` letters of a word of `length`.
    static int ExpressionFor(std::size_t collected, std::size_t length);

    void Awake() override;
    std::string TypeName() const override { return "VillainScript"; }
};

}  // namespace Orvel::QuormKodran::Missions
