#pragma once
// The home's event button, its popup and their manager as the assembly
// wires them, without the widgets' looks: a run controller on the home
// (menu state, endless runs allowed), live events over LiveEventTest's
// documents and clocks, and a server whose events requests the test answers.

#include "missions/events/LiveEventFixture.h"

#include "missions/events/EventButtonScript.h"
#include "missions/events/GameEventsManager.h"
#include "missions/events/GameEventsPopup.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITweener.h"

#include <functional>
#include <vector>

namespace LiveEventTestSupport {

class EventScreensTest : public LiveEventTest {
protected:
    EventScreensTest()
    {
        M::GameEventsManager::services().getEvents = [this](int count, std::function<void(bool)> done) {
            fetchCounts.push_back(count);
            replies.push_back(std::move(done));
        };
    }
    ~EventScreensTest() override { M::GameEventsManager::services() = {}; }

    template <class T>
    static T* Part(const char* name, Engine::GameObject* parent)
    {
        Engine::GameObject* go = Engine::GameObject::Create(name);
        go->transform().SetParent(&parent->transform());
        return go->AddComponent<T>();
    }

    // Builds the scene's three parts; the first frame runs the manager's start.
    void MakeScreens()
    {
        MakeRun();
        manager->AllowInfiniteRun = true;
        Engine::GameObject* root = Engine::GameObject::Create("Events");

        Engine::GameObject* popupObject = Engine::GameObject::Create("Popup");
        popupObject->SetActive(false);
        popup = popupObject->AddComponent<M::GameEventsPopup>();
        popup->TimerLabel = Part<Engine::UILabel>("Timer", popupObject);
        popup->SubHeaderLabel = Part<Engine::UILabel>("Sub", popupObject);
        popup->EvtTypeLabel = Part<Engine::UILabel>("Title", popupObject);
        popup->DescLabel = Part<Engine::UILabel>("Desc", popupObject);
        popup->ActionButtonLabel = Part<Engine::UILabel>("Action", popupObject);
        popup->MultiplierLabel = Part<Engine::UILabel>("Multiplier", popupObject);
        popup->EvtIconSprite = Part<Engine::UISprite>("Icon", popupObject);
        popup->TryoutIconSprite = Part<Engine::UISprite>("TryoutIcon", popupObject);
        popup->BG = Part<Engine::UISprite>("BG", popupObject);
        popup->PopupIcon = Part<Engine::UISprite>("PopupIcon", popupObject)->gameObject();

        Engine::GameObject* button = Engine::GameObject::Create("EventButton");
        look = button->AddComponent<M::EventButtonScript>();
        look->BG = Part<Engine::UISprite>("ButtonBG", button);
        look->BGOverlay = Part<Engine::UISprite>("ButtonOverlay", button);
        look->Bruntel = Part<Engine::UISprite>("Bruntel", button)->gameObject();
        look->Speaker = Part<Engine::UILabel>("Speaker", button)->gameObject();
        look->Signal = Part<Engine::UILabel>("Signal", button)->gameObject();

        events = root->AddComponent<M::GameEventsManager>();
        events->EventButton = button;
        events->EventPopup = popup;
        events->EvtBtnLabel = Part<Engine::UILabel>("ButtonLabel", button);
        Frames(1);
    }

    bool ButtonShown() const { return events->EventButton->activeSelf(); }
    bool PopupShown() const { return popup->gameObject()->activeSelf(); }
    std::string ButtonLabel() const { return events->EvtBtnLabel->text(); }

    // Steps whole seconds, in quarters (a frame counts as at most a third of
    // a second): the device clock and the fetch timer move together, the
    // server time stays on the same day.
    void Wait(int secondsToWait)
    {
        for (int i = 0; i < secondsToWait; ++i) {
            now += 1;
            Frames(4, 0.25f);
        }
    }

    M::GameEventsManager* events = nullptr;
    M::GameEventsPopup* popup = nullptr;
    M::EventButtonScript* look = nullptr;
    std::vector<int> fetchCounts;
    std::vector<std::function<void(bool)>> replies;
};

}  // namespace LiveEventTestSupport
