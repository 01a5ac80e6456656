/*
 * Gives popup tests a small scene in which each popup starts hidden, along with the means to tap a
 * button, press back and see what is open. SetUp clears the statics that outlive a test, builds
 * the popups under one root and wakes the manager last, when its references are set. One helper
 * makes the buttons for the alert and the notices alike, so Click works on either. TearDown
 * destroys the scene first and then clears the statics, so no pointer to a dead popup reaches the
 * next test.
 */
#pragma once
// A registry with the generic alert, three one-button notices, the loading
// label and the back-key manager, built bare (no layout): what the tests
// need to open, answer and close popups the way the scene does.

#include "ui/frontend/AndroidBackKeyManager.h"
#include "ui/frontend/BackKeyButtonHandler.h"
#include "ui/frontend/PopupManager.h"
#include "ui/frontend/PopupScript.h"
#include "ui/frontend/SingleButtonPopupScript.h"

#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIEventListener.h"
#include "platform/widgets/UILabel.h"
#include "run/RunServices.h"
#include "run/RunLinks.h"
#include "support/EngineFixture.h"

#include <string>

class PopupFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        RunServices::Reset();
        AndroidBackKeyManager::ClearStack();
        Engine::Application::ClearQuitRequest();
        // The instance is static, so a pointer left by an earlier test would refer to a destroyed
        // manager.
        PopupManager::Instance = nullptr;

        // Has to exist before the helpers below run, since they hang their popups under it.
        root = Engine::GameObject::Create("Popups");
        alert = MakeAlert();
        single = MakeNotice("SingleButtonPopup", true);
        noInternet = MakeNotice("NoInternetPopup", true);
        // Built without a back-key handler, so there is a notice that the back key has no button
        // to press on.
        freeRevive = MakeNotice("FreeRevivePopup", false);
        auto* labelObject = Engine::GameObject::Create("StatusLabel", &root->transform());
        status = labelObject->AddComponent<Engine::UILabel>();
        labelObject->SetActive(false);

        auto* managerObject = Engine::GameObject::Create("PopupManager", &root->transform());
        // Fields first, then the component's wake: AddComponent would wake it
        // before the references are set, so the object starts inactive.
        managerObject->SetActive(false);
        popups = managerObject->AddComponent<PopupManager>();
        popups->PopupAlert = alert;
        popups->SingleButtonPopup = single;
        popups->NoInternetPopup = noInternet;
        popups->FreeRevivePopup = freeRevive;
        popups->StatusLabel = status;
        // Added while the object is still inactive, so both managers wake together in the next
        // line.
        back = managerObject->AddComponent<AndroidBackKeyManager>();
        managerObject->SetActive(true);
    }
    void TearDown() override
    {
        // The scene goes before the statics, so whatever the objects leave in them while being
        // destroyed is cleared as well.
        EngineFixture::TearDown();
        AndroidBackKeyManager::ClearStack();
        RunServices::Reset();
        Engine::Application::ClearQuitRequest();
        // SetUp does not touch this link, so this is the one place in the fixture that drops it.
        RunUILinks::popups.Reset();
        PopupManager::Instance = nullptr;
    }

    struct Button {
        Engine::GameObject* object = nullptr;
        Engine::UILabel* caption = nullptr;
    };
    // The caption sits on a child object, and the caller has to link both parts to its script. The
    // slide-in tween from -100 to 0 starts disabled, so that it does not run before a popup starts
    // it.
    Button MakeButton(Engine::GameObject* parent, const std::string& name)
    {
        Button b;
        b.object = Engine::GameObject::Create(name, &parent->transform());
        b.object->AddComponent<Engine::UIButton>();
        auto* tween = b.object->AddComponent<Engine::TweenPosition>();
        tween->from = {-100, 0, 0};
        tween->to = {0, 0, 0};
        tween->SetEnabled(false);
        b.caption = Engine::GameObject::Create(name + "Label", &b.object->transform())->AddComponent<Engine::UILabel>();
        return b;
    }
    // Besides returning the script, this fills positive and negative, which the tests use to
    // answer the alert.
    PopupScript* MakeAlert()
    {
        auto* go = Engine::GameObject::Create("PopupAlert", &root->transform());
        // Inactive before the script is added, so the script does not wake without its labels and
        // buttons, and the alert starts closed.
        go->SetActive(false);
        auto* script = go->AddComponent<PopupScript>();
        script->m_HeaderText = Engine::GameObject::Create("Header", &go->transform())->AddComponent<Engine::UILabel>();
        script->m_BodyText = Engine::GameObject::Create("Body", &go->transform())->AddComponent<Engine::UILabel>();
        positive = MakeButton(go, "Positive");
        negative = MakeButton(go, "Negative");
        script->m_PositiveButton = positive.object;
        script->m_NegativeButton = negative.object;
        script->m_PositiveButtonText = positive.caption;
        script->m_NegativeButtonText = negative.caption;
        auto* handler = go->AddComponent<BackKeyButtonHandler>();
        // Ties the back key to the negative button: pressing back on the alert counts as declining
        // it.
        handler->closeButton = negative.object->GetComponent<Engine::UIButton>();
        return script;
    }
    // The button is not kept in the fixture; a test reaches it through the script's
    // PositiveButton.
    SingleButtonPopupScript* MakeNotice(const std::string& name, bool closableByBack)
    {
        auto* go = Engine::GameObject::Create(name, &root->transform());
        go->SetActive(false);
        auto* script = go->AddComponent<SingleButtonPopupScript>();
        const Button ok = MakeButton(go, name + "Button");
        script->PositiveButton = ok.object;
        script->PositiveButtonLabel = ok.caption;
        script->TextLabel = Engine::GameObject::Create("Text", &go->transform())->AddComponent<Engine::UILabel>();
        script->HeaderLabel = Engine::GameObject::Create("Header", &go->transform())->AddComponent<Engine::UILabel>();
        if (closableByBack) {
            go->AddComponent<BackKeyButtonHandler>()->closeButton = ok.object->GetComponent<Engine::UIButton>();
        }
        return script;
    }

    // A tap as the toolkit delivers it to a button's click listener.
    static void Click(Engine::GameObject* button) { Engine::UIEventListener::Get(button)->OnClick(); }
    static void PressBack()
    {
        // Press and release each get a frame of their own, because input is looked at once a
        // frame. Without the release, a second call would not be a new key press.
        Engine::Input::FeedKey(Engine::KeyCode::Escape, true);
        Frames(1);
        Engine::Input::FeedKey(Engine::KeyCode::Escape, false);
        Frames(1);
    }
    // Asks for the whole hierarchy, so a popup that is active itself but lies under a hidden
    // parent counts as closed.
    static bool Open(const Engine::Component* popup) { return popup->gameObject()->activeInHierarchy(); }

    Engine::GameObject* root = nullptr;
    PopupScript* alert = nullptr;
    Button positive;
    Button negative;
    SingleButtonPopupScript* single = nullptr;
    SingleButtonPopupScript* noInternet = nullptr;
    SingleButtonPopupScript* freeRevive = nullptr;
    Engine::UILabel* status = nullptr;
    PopupManager* popups = nullptr;
    AndroidBackKeyManager* back = nullptr;
};
