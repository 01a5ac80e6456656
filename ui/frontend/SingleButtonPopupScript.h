#pragma once
// A one-button notice: a message, an optional header, an optional icon and
// item picture, and a button that answers true. Open while its object is
// active; the button calls back (when a callback was given) and closes the
// notice; ClosePopup closes it without an answer. Main thread. Failure:
// none; missing optional widgets are skipped.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"

#include <functional>
#include <string_view>

class SingleButtonPopupScript : public Engine::Component {
public:
    // Anchor offsets of the icon: centred alone, moved left beside an item.
    static constexpr int kIconCentredLeft = -35;
    static constexpr int kIconCentredRight = 35;
    static constexpr int kIconBesideLeft = -135;
    static constexpr int kIconBesideRight = -60;

    Engine::ObjectRef<Engine::GameObject> PositiveButton;
    Engine::ObjectRef<Engine::UILabel> TextLabel;
    Engine::ObjectRef<Engine::UILabel> PositiveButtonLabel;
    Engine::ObjectRef<Engine::UILabel> HeaderLabel;
    Engine::ObjectRef<Engine::UISprite> IconSprite;
    Engine::ObjectRef<Engine::UISprite> ItemSprite;
    std::function<void(bool)> m_Callback;

    void ShowPopup(std::string_view header, std::string_view text, std::string_view btnText,
                   std::function<void(bool)> callback);
    void ShowPopup(std::string_view header, std::string_view text, std::string_view btnText, std::string_view icon,
                   std::string_view item, std::string_view atlas, std::function<void(bool)> callback);
    void OKButtonTapped(Engine::GameObject* button);
    void ClosePopup();
    bool isOpen() const { return gameObject()->activeInHierarchy(); }

    // Binds the buttons' click listeners once the references are set.
    virtual void BindButtons();
    void Awake() override;
    std::string TypeName() const override { return "SingleButtonPopupScript"; }

protected:
    // Closed before the answer so that an answer may open the notice again.
    void Answer(bool value);
    bool bound_ = false;
};
