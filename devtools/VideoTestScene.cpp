/*
 * Wires four buttons to direct calls on the video manager and copies two wrappers' status texts
 * onto labels each frame. Start binds the taps, and OnEnable looks the wrappers up by name and
 * keeps raw pointers to them. Update reads those pointers only through ironProv() and
 * appnextProv(), which check them against the manager each time. A wrapper that is replaced while
 * the panel is up is therefore dropped at once, and its successor is found at the next enable.
 */
#include "devtools/VideoTestScene.h"

#include "ads/AdManager.h"
#include "ads/providers/AppNextAdProvider.h"
#include "ads/providers/IronSourceAdProvider.h"

#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"

using Orvel::Ads::AdManager;

namespace {

// The wrapper of that name when the video manager still holds this very one.
template <class T>
T* StillHeld(T* known, const char* name)
{
    // Compared with the manager's current wrapper before any use, so a pointer left from a
    // replaced manager comes back as null.
    return known && AdManager::Video().GetVideoProvider(name) == known ? known : nullptr;
}

template <class T>
T* Find(const char* name)
{
    // Null both for an unknown name and for a wrapper of another type under that name.
    return dynamic_cast<T*>(AdManager::Video().GetVideoProvider(name));
}

}  // namespace

void VideoTestScene::Start()
{
    // The handlers keep this reference instead of a bare pointer, so a tap after the panel is gone
    // does nothing.
    Engine::ObjectRef<VideoTestScene> self(this);
    const auto bind = [&self](Engine::UIButton* button, void (VideoTestScene::*handler)()) {
        if (button) {
            Engine::EventDelegate::Set(button->onClick, [self, handler] {
                if (VideoTestScene* panel = self.get()) {
                    (panel->*handler)();
                }
            });
        }
    };
    bind(ZaprButton.get(), &VideoTestScene::ZaprButtonTapped);
    bind(IronSourceButton.get(), &VideoTestScene::IronSourceButtonTapped);
    bind(AppnextButton.get(), &VideoTestScene::AppnextButtonTapped);
    bind(HomeButton.get(), &VideoTestScene::HomeButtonTapped);
}

void VideoTestScene::OnEnable()
{
    if (!ironProv()) {
        ironProv_ = Find<Orvel::Ads::IronSourceAdProvider>("iron");
    }
    if (!appnextProv()) {
        appnextProv_ = Find<Orvel::Ads::AppNextAdProvider>("appnext");
    }
}

Orvel::Ads::IronSourceAdProvider* VideoTestScene::ironProv() const { return StillHeld(ironProv_, "iron"); }

Orvel::Ads::AppNextAdProvider* VideoTestScene::appnextProv() const { return StillHeld(appnextProv_, "appnext"); }

void VideoTestScene::ShowIfReady(const char* provider)
{
    if (AdManager::Video().IsProvReady(provider)) {
        AdManager::Video().ShowAdForProv(provider, nullptr, nullptr);
    }
}

void VideoTestScene::ZaprButtonTapped()
{
    // Readiness picks the branch: show at once, or tell the user and ask for an ad. A later tap
    // shows it once it has arrived.
    if (AdManager::Video().IsProvReady("zapr")) {
        ShowIfReady("zapr");
        return;
    }
    if (Engine::UILabel* label = ZaprButtonLbl.get()) {
        label->SetText(kZaprRequestSent);
    }
    AdManager::Video().RefreshAdForProv("zapr");
}

void VideoTestScene::IronSourceButtonTapped() { ShowIfReady("iron"); }

void VideoTestScene::AppnextButtonTapped() { ShowIfReady("appnext"); }

// Hidden, not destroyed: the button bindings survive for the next time the panel is enabled.
void VideoTestScene::HomeButtonTapped() { gameObject()->SetActive(false); }

void VideoTestScene::Update()
{
    // An inactive or lost wrapper leaves the label with its last text.
    if (auto* iron = ironProv(); iron && iron->IsActive()) {
        if (Engine::UILabel* label = IronSourceButtonLbl.get()) {
            label->SetText(iron->status());
        }
    }
    if (auto* appnext = appnextProv(); appnext && appnext->IsActive()) {
        if (Engine::UILabel* label = AppNextButtonLbl.get()) {
            label->SetText(appnext->status());
        }
    }
}
