/*
 * Runs the picture story as a loop. LoadScreen sets the picture and starts its fade, the fade's
 * end calls MoveToNextScreen, and that advances storyIndex and schedules either the next load or
 * the hint, whose tap leads back to LoadScreen. Once storyIndex is past the last picture,
 * LoadScreen closes the panel instead. Delayed steps are kept by name in pending_, so one can be
 * replaced and all can be cancelled together.
 */
#include "ui/frontend/story/StoryManager.h"

#include "profile/PlayerProfile.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UITexture.h"

namespace {

void Show(Engine::GameObject* object, bool shown)
{
    if (object) {
        object->SetActive(shown);
    }
}

}  // namespace

StoryManager::StoryManager()
{
    instance = this;
    // After passes these names to CallMethod, so the strings must stay the same in both places.
    RegisterMethod("LoadScreen", [this] { LoadScreen(); });
    RegisterMethod("ShowContinue", [this] { ShowContinue(); });
    RegisterMethod("Close", [this] { Close(); });
    // The fade's end calls it by name.
    RegisterMethod("MoveToNextScreen", [this] { MoveToNextScreen(); });
}

StoryManager::~StoryManager()
{
    // A newer manager may have taken the slot; only its current holder may clear it.
    if (instance == this) {
        instance = nullptr;
    }
}

std::string StoryManager::PictureName(int index) { return std::string(kPicturePrefix) + std::to_string(index); }

void StoryManager::Start()
{
    // The handlers hold a reference they can test, not a bare pointer, because a click may come
    // after this component is gone.
    Engine::ObjectRef<StoryManager> self(this);
    if (SkipButton) {
        Engine::UIEventListener::Get(SkipButton.get())->onClick = [self](Engine::GameObject*) {
            if (self) {
                self->SkipButtonTapped();
            }
        };
    }
    if (StoryTexture) {
        Engine::UIEventListener::Get(StoryTexture->gameObject())->onClick = [self](Engine::GameObject*) {
            if (self) {
                self->ContinueButtonTapped();
            }
        };
    }
    Show(SkipButton.get(), false);
}

void StoryManager::OnDisable()
{
    // A story closed early, or hidden with its panel, must never advance.
    IsShowing = false;
    CancelPending();
}

void StoryManager::After(const std::string& step, float seconds)
{
    // Without this stop the older routine would still run the step, and CancelPending could no
    // longer find it.
    if (const auto found = pending_.find(step); found != pending_.end()) {
        StopCoroutine(found->second);
    }
    // The values go in as parameters because a coroutine copies those into its own frame, while
    // captures would die with this temporary lambda at the first wait.
    pending_[step] = StartCoroutine([](StoryManager* self, std::string name, float wait) -> Engine::Routine {
        co_await Engine::WaitForSecondsRealtime{wait};
        // Erased before the call, so a step that schedules its own name again does not stop the
        // routine it is running in.
        self->pending_.erase(name);
        self->CallMethod(name);
    }(this, step, seconds));
}

void StoryManager::CancelPending()
{
    for (const auto& [step, routine] : pending_) {
        StopCoroutine(routine);
    }
    pending_.clear();
}

void StoryManager::StartStory()
{
    gameObject()->SetActive(true);
    CancelPending();
    IsShowing = true;
    storyIndex = 1;
    Show(TapToContinue.get(), false);
    Show(SkipButton.get(), false);
    Show(GoButton.get(), false);
    LoadScreen();
}

void StoryManager::SkipButtonTapped() { Close(); }

void StoryManager::ContinueButtonTapped()
{
    Show(TapToContinue.get(), false);
    // MoveToNextScreen has already advanced storyIndex, so this loads the next picture, or closes
    // after the last.
    LoadScreen();
}

void StoryManager::Close()
{
    gameObject()->SetActive(false);
    PlayerProfile::SetDidShowStory(true);
}

void StoryManager::LoadScreen()
{
    // Taps stay off during the fade. The index moves only at its end, so an earlier tap would load
    // the same picture again.
    SetTapArea(false);
    if (storyIndex > kPictureCount) {
        Close();
        return;
    }
    if (StoryTexture) {
        StoryTexture->SetMainTexture(PictureName(storyIndex));
    }
    ShowStory();
}

void StoryManager::ShowStory()
{
    if (StoryTexture) {
        StoryTexture->SetAlpha(0.0f);
    }
    if (StoryAlpha) {
        StoryAlpha->ResetToBeginning();
        StoryAlpha->PlayForward();
    }
}

void StoryManager::MoveToNextScreen()
{
    // The flag reads as seen on every viewing, so skipping is offered from
    // the end of the first fade-in each time.
    if (SkipButton && !SkipButton->activeSelf() && PlayerProfile::DidShowStory()) {
        SkipButton->SetActive(true);
    }
    ++storyIndex;
    if (autoPlay) {
        After("LoadScreen", kAutoPlaySeconds);
        return;
    }
    // The index has already moved on: after the fourth picture it is 5 and the hint waits 1
    // second, after the fifth it is 6 and the go button waits 0.8.
    After("ShowContinue", storyIndex > kPictureCount ? kGoDelaySeconds : kContinueDelaySeconds);
}

void StoryManager::ShowContinue()
{
    if ((TapToContinue && TapToContinue->activeSelf()) || storyIndex > kPictureCount) {
        Show(GoButton.get(), true);
    } else {
        Show(TapToContinue.get(), true);
    }
    SetTapArea(true);
}

bool StoryManager::IsTapAreaOn() const
{
    const Engine::UICollider* area = StoryTexture ? StoryTexture->GetComponent<Engine::UICollider>() : nullptr;
    return area && area->enabled();
}

void StoryManager::SetTapArea(bool on)
{
    // Without a picture or a collider on it there is nothing to switch.
    if (Engine::UICollider* area = StoryTexture ? StoryTexture->GetComponent<Engine::UICollider>() : nullptr) {
        area->SetEnabled(on);
    }
}
