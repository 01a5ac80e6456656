#pragma once
// One row of the ad settings panel: a network and ad type of the current
// application with its identifier, key and screen in three text fields.
// Submitting a field applies all three when none is empty (in memory only);
// reset puts back the values the row showed first. Main thread.
// Failure: an edit with an empty field is ignored; an item that matches no
// configuration changes nothing.

#include "ads/config/AdConfig.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class UIButton;
class UIInput;
class UILabel;
}  // namespace Engine

class AdSettingItem : public Engine::Component {
public:
    std::string provider = "pokkt";
    std::string adType = "Video";
    std::shared_ptr<Orvel::Ads::AdConfig> adProvider;
    Engine::ObjectRef<Engine::UILabel> NameLabel;
    Engine::ObjectRef<Engine::UIInput> AdIdInput;
    Engine::ObjectRef<Engine::UIInput> AdKeyInput;
    Engine::ObjectRef<Engine::UIInput> ScreenInput;
    Engine::ObjectRef<Engine::UIButton> ResetButton;
    // The first values seen, kept across later Inits.
    std::optional<std::string> origAdId;
    std::optional<std::string> origAdKey;
    std::optional<std::string> origAdScreen;

    void Init(std::shared_ptr<Orvel::Ads::AdConfig> prov);
    void OnSubmit();
    void ResetButtonTapped();
    // The component's reset entry: the same as the reset button.
    void Reset() { ResetButtonTapped(); }

    void Start() override;
    std::string TypeName() const override { return "AdSettingItem"; }
};
