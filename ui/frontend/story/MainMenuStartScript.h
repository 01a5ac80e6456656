#pragma once
// The conductor of the intro conversation scene: plays the scene's script
// entry by entry. A character line plays the speaker's clip (or slides the
// second speaker in), then a speech bubble pops in on the speaker's side
// with the line and leaves after 2 s; a text entry fades in and holds 0.5 s;
// the "Buttons" entry fades the button row in and ends the script, leaving
// the try button (into the run scene) and the character toggle. The scene
// binds the ends of its tweens and clips to the public steps. Main thread.
// Failure: every reference is optional and skipped when missing; an empty
// script shows nothing; an unknown speaker shows nothing and waits.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class UIButton;
class UISprite;
class UIWidget;
}  // namespace Engine

class DialogueCharacter;

class MainMenuStartScript : public Engine::Component {
public:
    struct Conversation {
        std::string CharacterName;
        std::string ConversationText;
        int sequence = 0;        // kept with the entry, never read
        std::string transition;  // kept with the entry, never read
        std::string animationName;
        Engine::Vector3 characterPosition;  // kept with the entry, never read
    };

    static constexpr std::string_view kGameCharacter = "GameCharacter";
    static constexpr std::string_view kAdCharacter = "AdCharacter";
    static constexpr std::string_view kButtons = "Buttons";
    static constexpr std::string_view kSelectionKey = "PlayerSelection";
    static constexpr std::string_view kGameScene = "RunnerGameScene";
    static constexpr float kStartDelay = 0.2f;
    static constexpr float kBubbleSeconds = 2.0f;
    static constexpr float kTextHoldSeconds = 0.5f;
    static constexpr float kWaveSeconds = 0.5f;

    static inline MainMenuStartScript* instance = nullptr;

    // ---- scene references ----
    Engine::ObjectRef<DialogueCharacter> GameCharacter;
    Engine::ObjectRef<DialogueCharacter> TavikCharacter;  // carries the slide-in TweenPosition
    Engine::Vector3 gameCharacterPosition;
    Engine::Vector3 tavikCharacterPosition;  // never read
    // Each carries the TweenAlpha that fades it in.
    Engine::ObjectRef<DialogueCharacter> MissionOne, MissionTwo, Reward, Buttons;
    Engine::ObjectRef<Engine::UISprite> SpeechBubble;  // carries a TweenScale and the text's label below it
    Engine::Vector3 LeftBubblePosition, RightBubblePosition;
    Engine::ObjectRef<Engine::UIWidget> SpeechContainer;  // carries the fade-out TweenAlpha
    Engine::ObjectRef<Engine::UIButton> CharacterSelectionButton;
    Engine::ObjectRef<Engine::UISprite> CharacterTick;
    std::vector<Conversation> ConversationList;

    int CurrentConversationIndex = 0;
    bool isConversationDone = false;
    bool isDialogueComplete = false;

    void CharacterSelectionButtonTapped();
    void TryButtonTapped();
    void NotNowButtonTapped() {}
    void AdCharacterSlidIn();
    void FadeOutBubble();
    void SpeechDone();
    void TweenDone();
    Engine::Routine WaveDone();
    void AnimationDone(std::string_view character);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "MainMenuStartScript"; }

private:
    void ShowConversation();
    void ShowBubble(Engine::Vector3 position, const std::string& text);
    void ShowTick();
    const Conversation* Current() const;
    Engine::Routine CheckConversationEnd();
    Engine::Routine WaitFade();
    Engine::Routine StartWait(float delay);
};
