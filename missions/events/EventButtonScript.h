#pragma once
// The look of the home's event button: its colours and which icon shows. A
// multiplier event gets the constable (`Bruntel`), animated for a moment
// every few seconds; any other event gets the speaker. Main thread; the
// loop runs on the component's delayed calls, so Reset stops it. Failure:
// none; parts the scene does not have are skipped.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITweener.h"

namespace Orvel::QuormKodran::Missions {

class EventButtonScript : public Engine::Component {
public:
    static constexpr const char* kBruntelRestSprite = "tolmo icon_frame1";
    static constexpr const char* kMultiplierColour = "F05665FF";
    static constexpr const char* kOtherColour = "51CFCBFF";
    // The constable moves for a moment, then rests a while, until Reset.
    static constexpr float kBruntelPlaySeconds = 0.8f;
    static constexpr float kBruntelRestSeconds = 5.0f;

    Engine::ObjectRef<Engine::UISprite> BG, BGOverlay;
    Engine::ObjectRef<Engine::GameObject> Bruntel, Speaker, Signal;
    // The constable's sprite animation: played while it moves, stopped at rest.
    Engine::ObjectRef<Engine::UITweener> BruntelAnimation;

    void Reset();
    void ShowBruntel();
    void ResetBruntel();
    void ShowSpeaker();
    void ShowSignal();

    void Awake() override;
    std::string TypeName() const override { return "EventButtonScript"; }

private:
    void Colour(const char* code);
};

}  // namespace Orvel::QuormKodran::Missions
