/*
 * Fills and runs the popup for a single outfit. Start wires the two buttons; ShowForOutfit stores
 * the outfit, picks the button faces from the videos still needed and activates the popup. A claim
 * tap hides both buttons, plays a video and hands the answer to the outfit, after which the popup
 * closes; a skip tap goes to the outfit's store item instead. CharacterOutfit is the state these
 * steps share.
 */
#include "economy/wardrobe/UnlockedCharacterDisplay.h"

#include "economy/wardrobe/Outfit.h"

#include "ads/AdManager.h"
#include "platform/engine/AudioListener.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "ui/frontend/home/MainPanelScript.h"

namespace {

void Show(const Engine::ObjectRef<Engine::GameObject>& object, bool value)
{
    if (object) {
        object->SetActive(value);
    }
}

}  // namespace

void UnlockedCharacterDisplay::Start()
{
    Engine::ObjectRef<UnlockedCharacterDisplay> self(this);
    if (ClaimButton) {
        Engine::UIEventListener::Get(ClaimButton.get())->onClick = [self](Engine::GameObject*) {
            if (self) {
                self->ClaimButtonTapped();
            }
        };
    }
    if (SkipButton) {
        Engine::UIEventListener::Get(SkipButton.get())->onClick = [self](Engine::GameObject*) {
            if (self) {
                self->SkipButtonTapped();
            }
        };
    }
}

int UnlockedCharacterDisplay::VideosLeft() const
{
    if (!CharacterOutfit) {
        return 0;
    }
    // With 3 videos required and 2 watched this gives 1, which is enough for the claim button to
    // show. The result is not clamped, so a count above the requirement gives a negative number,
    // and that still passes the "<= 1" test.
    return CharacterOutfit->AdsRequired() - PlayerProfile::GetAdWatchCount(CharacterOutfit->Id().value_or(""));
}

void UnlockedCharacterDisplay::ShowForOutfit(std::shared_ptr<Outfit> outfit)
{
    CharacterOutfit = std::move(outfit);
    if (!CharacterOutfit) {
        return;
    }
    if (ClaimButtonLabel) {
        ClaimButtonLabel->SetText(kClaim);
    }
    if (Character) {
        Character->SetSpriteName(CharacterOutfit->Image());
        Character->MakePixelPerfect();
        Character->transform().SetLocalScale({kPictureScale, kPictureScale, kPictureScale});
    }
    if (CharacterName) {
        CharacterName->SetText(CharacterOutfit->Name());
    }
    // With no video on offer the popup has only "Continue". With 3 videos required and 1 watched,
    // 2 are left, so the claim stays hidden and the other button reads "Unlock".
    std::string_view skip = kContinue;
    bool claim = false;
    if (CharacterOutfit->RequiresAds() && Orvel::Ads::AdManager::IsReady()) {
        // One video away: this claim completes it. More: the wardrobe counts them.
        claim = VideosLeft() <= 1;
        skip = claim ? kSkip : kUnlock;
    }
    Show(ClaimButton, claim);
    if (SkipButtonLabel) {
        SkipButtonLabel->SetText(skip);
    }
    Show(SkipButton, true);
    gameObject()->SetActive(true);
}

void UnlockedCharacterDisplay::ClaimButtonTapped()
{
    Show(ClaimButton, false);
    Show(SkipButton, false);
    if (!Orvel::Ads::AdManager::IsReady() || !CharacterOutfit) {
        Show(ClaimButton, true);
        Show(SkipButton, true);
        return;
    }
    // The callback holds its own reference, so the video is credited to the outfit that was tapped
    // even if CharacterOutfit has changed by then.
    const std::shared_ptr<Outfit> outfit = CharacterOutfit;
    const std::weak_ptr<bool> alive = alive_;
    Engine::ObjectRef<UnlockedCharacterDisplay> self(this);
    const auto answered = std::make_shared<bool>(false);
    Orvel::Ads::AdManager::ShowAd(
        [self, alive, outfit, answered](bool watched) {
            *answered = true;
            Engine::AudioListener::pause = false;
            if (outfit->CreditWatchedVideo(watched) == VideoCredit::Granted) {
                if (GameManager* manager = GameManager::instance) {
                    manager->UpdatePlayerOutfit(PlayerProfile::CurrentOutfit(), PlayerProfile::CurrentBoard());
                }
            }
            if (!alive.expired() && self) {
                self->gameObject()->SetActive(false);
            }
        },
        kAdPlacement);
    // ShowAd may answer before it returns. The callback has then already lifted the pause, and
    // pausing here would leave the sound off with nothing to bring it back.
    if (!*answered) {
        Engine::AudioListener::pause = true;
    }
}

void UnlockedCharacterDisplay::SkipButtonTapped()
{
    if (CharacterOutfit) {
        if (MainPanelScript* home = MainPanelScript::instance) {
            home->ShowStoreItem(CharacterOutfit->Id().value_or(""));
        }
    }
    gameObject()->SetActive(false);
}
