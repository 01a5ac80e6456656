#pragma once
// A blank world with a UI root on a 1280 x 720 screen (one UI unit per
// pixel), and helpers that feed the pointer the way a player would.

#include "platform/engine/Screen.h"
#include "platform/widgets/UIAtlas.h"
#include "platform/widgets/UICamera.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UIWidget.h"
#include "support/EngineFixture.h"

#include <string>

class WidgetFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        savedW_ = Engine::Screen::width;
        savedH_ = Engine::Screen::height;
        Engine::Screen::width = 1280;
        Engine::Screen::height = 720;
        Engine::UIRoot::SetSafeInsets(0, 0, 0, 0);
        Engine::UICamera::Reset();
        Engine::UICamera::pick3D = nullptr;
        rootObject = Engine::GameObject::Create("UI Root");
        root = rootObject->AddComponent<Engine::UIRoot>();
    }
    void TearDown() override
    {
        Engine::UICamera::pick3D = nullptr;
        EngineFixture::TearDown();
        Engine::UIAtlas::ClearCache();
        Engine::UIRoot::SetSafeInsets(0, 0, 0, 0);
        Engine::Screen::width = savedW_;
        Engine::Screen::height = savedH_;
    }

    // A widget of type T under a parent (the root by default), at a local
    // position, centred on it.
    template <class T>
    T* Add(const std::string& name, Engine::Vector3 pos, int w, int h, int depth = 0,
           Engine::GameObject* parent = nullptr)
    {
        auto* go = Engine::GameObject::Create(name, &(parent ? parent : rootObject)->transform());
        go->transform().SetLocalPosition(pos);
        auto* widget = go->AddComponent<T>();
        widget->SetDimensions(w, h);
        widget->SetDepth(depth);
        return widget;
    }

    // UI units to screen pixels (the root's centre is the screen's centre).
    Engine::Vector2 Screen(Engine::Vector3 ui) const { return root->UIToScreen(ui); }

    static void Press(Engine::Vector2 at)
    {
        Engine::Input::FeedMousePosition(at);
        Engine::Input::FeedMouseButton(0, true);
        Frames(1);
    }
    static void MoveTo(Engine::Vector2 at)
    {
        Engine::Input::FeedMousePosition(at);
        Frames(1);
    }
    static void Release()
    {
        Engine::Input::FeedMouseButton(0, false);
        Frames(1);
    }
    static void Tap(Engine::Vector2 at)
    {
        Press(at);
        Release();
    }
    // A drag in `steps` frames from a to b, then a release.
    static void Swipe(Engine::Vector2 a, Engine::Vector2 b, int steps)
    {
        Press(a);
        for (int i = 1; i <= steps; ++i) {
            MoveTo(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        Release();
    }

    Engine::GameObject* rootObject = nullptr;
    Engine::UIRoot* root = nullptr;

private:
    int savedW_ = 0;
    int savedH_ = 0;
};
