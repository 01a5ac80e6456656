#include "ads/LocalVideoAd.h"

#include "ads/AdManager.h"

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"

#include <cmath>
#include <string>
#include <utility>

namespace Orvel::Ads {

namespace {

Engine::ObjectRef<LocalVideoAd>& Current()
{
    static Engine::ObjectRef<LocalVideoAd> current;
    return current;
}

}  // namespace

LocalVideoAd* LocalVideoAd::Existing() { return Current().get(); }

LocalVideoAd& LocalVideoAd::Get()
{
    if (LocalVideoAd* live = Existing()) {
        return *live;
    }
    Engine::GameObject* host = Engine::GameObject::Create("VideoManager");
    Engine::DontDestroyOnLoad(host);
    auto* ad = host->AddComponent<LocalVideoAd>();
    Current() = Engine::ObjectRef<LocalVideoAd>(ad);
    return *ad;
}

void LocalVideoAd::Refresh(bool fill)
{
    fill_ = fill;
    if (ready_ || loading_ || show_) {
        return;
    }
    loading_ = true;
    loadedFor_ = 0;
}

bool LocalVideoAd::Show(Answer answer, std::function<void()> closed)
{
    if (!ready_ || show_) {
        return false;
    }
    ready_ = false;
    playedFor_ = 0;
    show_ = std::make_shared<PendingShow>();
    show_->answer = std::move(answer);
    show_->closed = std::move(closed);
    if (AdManager::videoScreen) {
        if (LocalVideoScreen* screen = AdManager::videoScreen()) {
            screen_ = Engine::ObjectRef<LocalVideoScreen>(screen);
            screen->gameObject()->SetActive(true);
            if (Engine::UIButton* close = screen->CloseButton.get()) {
                Engine::EventDelegate::Set(close->onClick, [] { AdManager::CloseAd(); });
            }
        }
    }
    RefreshScreen();
    Engine::Debug::Log("[LocalVideoAd] showing a video");
    return true;
}

void LocalVideoAd::Close()
{
    if (show_) {
        Finish(false);
    }
}

void LocalVideoAd::Update()
{
    // Real time: the run behind the video stands at time scale 0.
    const float dt = Engine::Time::unscaledDeltaTime;
    if (loading_) {
        loadedFor_ += dt;
        if (loadedFor_ >= kLoadSeconds) {
            loading_ = false;
            ready_ = fill_;
            Engine::Debug::Log(ready_ ? "[LocalVideoAd] video loaded" : "[LocalVideoAd] no fill");
        }
    }
    if (show_) {
        playedFor_ += dt;
        if (playedFor_ >= kVideoSeconds) {
            Finish(true);
        } else {
            RefreshScreen();
        }
    }
}

void LocalVideoAd::RefreshScreen()
{
    LocalVideoScreen* screen = screen_.get();
    if (!screen || !screen->TimeLabel) {
        return;
    }
    const int left = static_cast<int>(std::ceil(kVideoSeconds - playedFor_));
    screen->TimeLabel->SetText("Video ends in " + std::to_string(left < 0 ? 0 : left));
}

void LocalVideoAd::Finish(bool watched)
{
    // Taken out first: the answer may start the next show.
    std::shared_ptr<PendingShow> show = std::move(show_);
    show_.reset();
    if (!show || show->answered) {
        return;
    }
    show->answered = true;
    if (LocalVideoScreen* screen = screen_.get()) {
        screen->gameObject()->SetActive(false);
    }
    screen_.reset();
    if (show->answer) {
        show->answer(watched);
    }
    if (show->closed) {
        show->closed();
    }
}

}  // namespace Orvel::Ads
