#pragma once
// The unlocked-outfit popup: an outfit that has just become available (a
// map level unlocked it), claimed here by a rewarded video when one is
// ready, or visited in the wardrobe. The claim shows when the videos still
// needed are down to this one, so a claim that completes them grants and
// wears the outfit. Main thread. Failure: no video ready brings the buttons
// back; an unwatched video credits nothing and closes the popup.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <memory>
#include <string_view>

namespace Engine {
class GameObject;
class UILabel;
class UISprite;
}  // namespace Engine
class Outfit;

class UnlockedCharacterDisplay : public Engine::Component {
public:
    static constexpr std::string_view kAdPlacement = "UNLOCK";
    static constexpr std::string_view kClaim = "Claim";
    static constexpr std::string_view kSkip = "Skip";
    static constexpr std::string_view kUnlock = "Unlock";
    static constexpr std::string_view kContinue = "Continue";
    static constexpr float kPictureScale = 2.1f;

    Engine::ObjectRef<Engine::UISprite> Character;
    Engine::ObjectRef<Engine::UILabel> CharacterName;
    Engine::ObjectRef<Engine::GameObject> ClaimButton;
    Engine::ObjectRef<Engine::GameObject> SkipButton;
    Engine::ObjectRef<Engine::UILabel> ClaimButtonLabel;
    Engine::ObjectRef<Engine::UILabel> SkipButtonLabel;
    std::shared_ptr<Outfit> CharacterOutfit;

    void ShowForOutfit(std::shared_ptr<Outfit> outfit);
    void ClaimButtonTapped();
    void SkipButtonTapped();
    // Videos still needed before the outfit is claimed.
    int VideosLeft() const;

    void Start() override;
    void OnDestroy() override { *alive_ = false; }
    std::string TypeName() const override { return "UnlockedCharacterDisplay"; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
