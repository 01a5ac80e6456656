#pragma once
// The update popup: tells the player a newer version of the game is out, its
// OK button opens the game's store page, and the registry's UI character
// beside it gives a thumbs-up every 7 real seconds. A required update shows
// no close button and is not the back key's to dismiss; OK closes it too.
// Main thread. Failure: missing widgets are skipped; off Android the store
// page does not open (the device bridge logs it); a picture that does not
// load shows the network alert.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/UILabel.h"

#include <functional>
#include <string>
#include <string_view>

class BackKeyButtonHandler;

namespace Orvel {
class ImageDownloader;
}

class ForceUpdatePopup : public Engine::Component {
public:
    static constexpr float kThumbsUpEverySeconds = 7.0f;

    Engine::ObjectRef<Engine::UILabel> ButtonLabel;
    Engine::ObjectRef<Engine::UILabel> DescriptionLabel;
    Engine::ObjectRef<Engine::GameObject> OkButton;
    Engine::ObjectRef<Engine::GameObject> CloseButton;
    // The popup object's own back-key handler and picture downloader.
    Engine::ObjectRef<BackKeyButtonHandler> backKey;
    Engine::ObjectRef<Orvel::ImageDownloader> picture;
    bool isHardUpdate = false;
    // The character's thumbs-up; unset: nothing plays.
    std::function<void()> thumbsUp;

    void Show(std::string_view buttonText, std::string_view descText);
    void Show(std::string_view buttonText, std::string_view descText, std::string_view imageURL, bool isForce);
    void OkButtonTapped(Engine::GameObject* button);
    void CloseButtonTapped(Engine::GameObject* button);
    void AnimateCharacter();
    bool isOpen() const { return gameObject()->activeInHierarchy(); }

    // The text as shown: each two-character "\n" becomes a line break.
    static std::string WithLineBreaks(std::string_view text);

    void Start() override;
    void OnDisable() override;
    std::string TypeName() const override { return "ForceUpdatePopup"; }

private:
    void BindButtons();
    void Close();
    Engine::Routine ThumbsUpEvery();
    bool bound_ = false;
};
