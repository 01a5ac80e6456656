#pragma once
// The result screen's local interstitials: after a run, when the display rule
// holds ("inter_disp" game overs since the last watched one, an ad that can be
// watched, a run controller), one of the three popups comes up, drawn at
// random; while one is up no second can come. Main thread; `instance` is the
// scene's component. Failure: none; a popup that is missing is not shown.

#include "ads/local/LocalInterstitialType.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace Orvel::Ads {

class LocalInterstitial;

class LocalInterstitialManager : public Engine::Component {
public:
    // What the popups need of the subsystems above the ads; each reads as
    // "no" or does nothing when unset.
    struct Services {
        std::function<bool()> runControllerExists;
        // A card's watched ad: one "common" mystery box, opened once.
        std::function<void()> openCommonMysteryBox;
        // An index below the count, uniformly; unset: the process's own draw.
        std::function<int(int count)> pick;
    };
    static Services& services();

    Engine::ObjectRef<LocalInterstitial> PresentingPopup;
    Engine::ObjectRef<LocalInterstitial> DalmiInterstitial;
    Engine::ObjectRef<LocalInterstitial> FeskInterstitial;
    Engine::ObjectRef<Engine::GameObject> InterstitialPanel;
    std::vector<LocalInterstitialType> interstitials{LocalInterstitialType::Presenting, LocalInterstitialType::Dalmi,
                                                     LocalInterstitialType::Fesk};
    static inline LocalInterstitialManager* instance = nullptr;

    // The display rule alone, read now.
    static bool RuleAllows();
    // The result screen's call: one popup when the rule holds.
    void ShowInterstitial();
    // true shows the popup of `type` unless one is up; false hides them all.
    void ShowInterstitial(bool value, LocalInterstitialType type);
    void HideInterstitial() { ShowInterstitial(false, LocalInterstitialType::Presenting); }
    bool showing() const;

    void Awake() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "LocalInterstitialManager"; }

private:
    LocalInterstitial* Popup(LocalInterstitialType type) const;
};

}  // namespace Orvel::Ads
