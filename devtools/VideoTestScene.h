#pragma once
// The video test panel of a developer build, shown from the settings
// screen's credits: direct buttons for the Zapr, ironSource and Appnext
// rewarded videos, each showing its network's ad when ready (Zapr asks for
// one when not), and the ironSource and Appnext wrappers' live status texts
// on their buttons. Main thread. Failure: a network without a wrapper, or
// not ready, is left alone; nothing throws.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <string>

namespace Engine {
class UIButton;
class UILabel;
}  // namespace Engine

namespace Orvel::Ads {
class AppNextAdProvider;
class IronSourceAdProvider;
}  // namespace Orvel::Ads

class VideoTestScene : public Engine::Component {
public:
    static constexpr const char* kZaprRequestSent = "Zapr ad request sent";

    Engine::ObjectRef<Engine::UIButton> ZaprButton;
    Engine::ObjectRef<Engine::UIButton> IronSourceButton;
    Engine::ObjectRef<Engine::UIButton> AppnextButton;
    Engine::ObjectRef<Engine::UIButton> HomeButton;
    Engine::ObjectRef<Engine::UILabel> ZaprButtonLbl;
    Engine::ObjectRef<Engine::UILabel> IronSourceButtonLbl;
    Engine::ObjectRef<Engine::UILabel> AppNextButtonLbl;

    void ZaprButtonTapped();
    void IronSourceButtonTapped();
    void AppnextButtonTapped();
    void HomeButtonTapped();

    // The wrappers found so far; null until found, and again once their
    // manager has been replaced (a wrapper never outlives its manager).
    Orvel::Ads::IronSourceAdProvider* ironProv() const;
    Orvel::Ads::AppNextAdProvider* appnextProv() const;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    std::string TypeName() const override { return "VideoTestScene"; }

private:
    static void ShowIfReady(const char* provider);

    Orvel::Ads::IronSourceAdProvider* ironProv_ = nullptr;
    Orvel::Ads::AppNextAdProvider* appnextProv_ = nullptr;
};
