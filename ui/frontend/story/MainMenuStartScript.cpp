/*
 * Runs the intro script as a loop of routines. ShowConversation plays the current entry and starts
 * CheckConversationEnd, which polls isConversationDone, clears it, advances the index and calls
 * ShowConversation again. Spoken lines go through AnimationDone, ShowBubble and FadeOutBubble, and
 * faded-in entries through TweenDone; each path finishes by setting the flag. Once
 * isDialogueComplete is set, ShowConversation returns without starting another watch, which ends
 * the loop.
 */
#include "ui/frontend/story/MainMenuStartScript.h"

#include "ui/frontend/story/DialogueCharacter.h"
#include "ui/frontend/story/PlayerPrefs.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UIWidget.h"

#include <algorithm>

namespace {

template <class Tween>
Tween* TweenOn(const Engine::Component* holder)
{
    return holder ? holder->gameObject()->GetComponent<Tween>() : nullptr;
}

template <class Tween>
void PlayIn(const Engine::Component* holder, bool enable)
{
    if (Tween* t = TweenOn<Tween>(holder)) {
        if (enable) {
            t->SetEnabled(true);
        }
        t->PlayForward();
    }
}

Engine::UILabel* BubbleLabel(const Engine::UISprite* bubble)
{
    if (!bubble) {
        return nullptr;
    }
    // Takes the first label found; true includes inactive children, so a hidden bubble still
    // yields its label.
    for (Engine::UILabel* label : bubble->gameObject()->GetComponentsInChildren<Engine::UILabel>(true)) {
        return label;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- life cycle

void MainMenuStartScript::Awake()
{
    RegisterMethod("WaitStart", [this] { ShowConversation(); });
}

void MainMenuStartScript::Start()
{
    // Speakers find the conductor through this pointer, so it is set before the delayed first
    // entry can play.
    instance = this;
    CurrentConversationIndex = 0;
    ShowTick();
    isDialogueComplete = false;
    Invoke("WaitStart", kStartDelay);
}

void MainMenuStartScript::OnDestroy()
{
    // Clears only its own registration, so another conductor that has since taken the place stays
    // reachable.
    if (instance == this) {
        instance = nullptr;
    }
}

const MainMenuStartScript::Conversation* MainMenuStartScript::Current() const
{
    // An empty list fails here even at index 0, which is how an empty script shows nothing.
    if (CurrentConversationIndex < 0 || CurrentConversationIndex >= static_cast<int>(ConversationList.size())) {
        return nullptr;
    }
    return &ConversationList[static_cast<std::size_t>(CurrentConversationIndex)];
}

// ---------------------------------------------------------------- the buttons

void MainMenuStartScript::ShowTick()
{
    if (Engine::UISprite* tick = CharacterTick.get()) {
        // A missing key reads as 0, so the tick starts hidden.
        tick->gameObject()->SetActive(PlayerPrefs::GetInt(kSelectionKey, 0) != 0);
    }
}

void MainMenuStartScript::CharacterSelectionButtonTapped()
{
    PlayerPrefs::SetInt(kSelectionKey, PlayerPrefs::GetInt(kSelectionKey, 0) != 0 ? 0 : 1);
    ShowTick();
}

void MainMenuStartScript::TryButtonTapped() { Engine::SceneManager::LoadScene(kGameScene); }

// ---------------------------------------------------------------- playing the script

void MainMenuStartScript::ShowConversation()
{
    const Conversation* entry = Current();
    if (isDialogueComplete || !entry) {
        return;
    }
    const std::string& who = entry->CharacterName;
    if (who == kGameCharacter) {
        // The watched clip reports back by itself through AnimationDone, which brings up the
        // bubble.
        if (DialogueCharacter* speaker = GameCharacter.get()) {
            speaker->transform().SetLocalPosition(gameCharacterPosition);
            speaker->PlayAnimation(entry->animationName);
        }
    } else if (who == kAdCharacter) {
        // This clip is not watched; the bubble comes from AdCharacterSlidIn once the slide has
        // ended.
        if (DialogueCharacter* speaker = TavikCharacter.get()) {
            speaker->PlayAnimationLoop(entry->animationName);
            PlayIn<Engine::TweenPosition>(speaker, true);
        }
    } else if (who == "MissionOne") {
        PlayIn<Engine::TweenAlpha>(MissionOne.get(), true);
    } else if (who == "MissionTwo") {
        PlayIn<Engine::TweenAlpha>(MissionTwo.get(), true);
    } else if (who == "Rewards") {
        PlayIn<Engine::TweenAlpha>(Reward.get(), true);
    } else if (who == kButtons) {
        PlayIn<Engine::TweenAlpha>(Buttons.get(), false);
    }
    // Started even when no branch matched, so such an entry stays current until some step sets the
    // flag.
    StartCoroutine(CheckConversationEnd());
}

Engine::Routine MainMenuStartScript::CheckConversationEnd()
{
    while (!isConversationDone) {
        co_await Engine::NextFrame{};
    }
    // Cleared before the next entry is shown, or that entry's own watch would end at once.
    isConversationDone = false;
    const int last = static_cast<int>(ConversationList.size()) - 1;
    // Stops at the last entry: with five entries, index 3 moves to 4 and 4 stays 4. For an empty
    // list last is -1, and the inner max keeps the index at 0.
    CurrentConversationIndex = std::min(CurrentConversationIndex + 1, std::max(last, 0));
    ShowConversation();
}

void MainMenuStartScript::AnimationDone(std::string_view character)
{
    Engine::Vector3 position;
    if (character == kAdCharacter) {
        position = RightBubblePosition;
    } else if (character == kGameCharacter) {
        position = LeftBubblePosition;
    } else {
        // Other names leave the bubble as it is.
        return;
    }
    const Conversation* entry = Current();
    ShowBubble(position, entry ? entry->ConversationText : std::string());
}

void MainMenuStartScript::AdCharacterSlidIn() { AnimationDone(kAdCharacter); }

// Adds up frame times to kWaveSeconds, then reports as the game character would when its clip is
// done.
Engine::Routine MainMenuStartScript::WaveDone()
{
    float waited = 0.0f;
    while (waited < kWaveSeconds) {
        co_await Engine::NextFrame{};
        waited += Engine::Time::deltaTime;
    }
    AnimationDone(kGameCharacter);
}

void MainMenuStartScript::ShowBubble(Engine::Vector3 position, const std::string& text)
{
    Engine::UISprite* bubble = SpeechBubble.get();
    Engine::TweenScale* pop = TweenOn<Engine::TweenScale>(bubble);
    if (pop) {
        pop->ResetToBeginning();
    }
    // The container may still be faded out from the previous line; rewinding its tween makes the
    // new bubble visible.
    if (Engine::TweenAlpha* fade = TweenOn<Engine::TweenAlpha>(SpeechContainer.get())) {
        fade->ResetToBeginning();
    }
    if (!bubble) {
        return;
    }
    bubble->transform().SetLocalPosition(position);
    Engine::UILabel* label = BubbleLabel(bubble);
    // The right speaker's bubble points the other way; turning its label
    // back within it keeps the text readable.
    const Engine::Vector3 turn = position == LeftBubblePosition ? Engine::Vector3::zero() : Engine::Vector3{0, 180, 0};
    bubble->transform().SetLocalEulerAngles(turn);
    if (label) {
        // The label is a child of the bubble, so for the right speaker the two half turns add up
        // to 360 degrees and the text faces forward.
        label->transform().SetLocalEulerAngles(turn);
        label->SetText(text);
    }
    if (pop) {
        pop->SetEnabled(true);
        pop->method = Engine::UITweener::Method::EaseIn;
        pop->PlayForward();
    }
}

void MainMenuStartScript::FadeOutBubble() { StartCoroutine(WaitFade()); }

Engine::Routine MainMenuStartScript::WaitFade()
{
    // At 0.25 s a frame, the 2 s hold takes eight frames.
    float left = kBubbleSeconds;
    while (left > 0.0f) {
        co_await Engine::NextFrame{};
        left -= Engine::Time::deltaTime;
    }
    const Conversation* entry = Current();
    // The game character's line only begins its fade here; SpeechDone sets the flag when that has
    // ended.
    if (entry && entry->CharacterName == kGameCharacter) {
        PlayIn<Engine::TweenAlpha>(SpeechContainer.get(), true);
    } else {
        // The second speaker's bubble stays until the next one replaces it.
        isConversationDone = true;
    }
}

void MainMenuStartScript::SpeechDone()
{
    Engine::TweenAlpha* fade = TweenOn<Engine::TweenAlpha>(SpeechContainer.get());
    Engine::TweenScale* pop = TweenOn<Engine::TweenScale>(SpeechBubble.get());
    if (fade) {
        // Both tweens are halted and rewound before the flag is set, so the next bubble starts
        // from their first state.
        fade->SetEnabled(false);
        fade->ResetToBeginning();
    }
    if (pop) {
        pop->SetEnabled(false);
        pop->ResetToBeginning();
    }
    isConversationDone = true;
}

void MainMenuStartScript::TweenDone()
{
    float delay = kTextHoldSeconds;
    const Conversation* entry = Current();
    // Tests the entry's text, while ShowConversation tests its name: the closing entry needs
    // "Buttons" in both fields to fade in the row and end the script.
    if (entry && entry->ConversationText == kButtons) {
        isDialogueComplete = true;
        delay = 0.0f;
    }
    StartCoroutine(StartWait(delay));
}

Engine::Routine MainMenuStartScript::StartWait(float delay)
{
    float left = delay;
    while (left > 0.0f) {
        // Subtracts before waiting, so the current frame counts: 0.5 s at 0.25 s a frame takes two
        // waits. A delay of 0 skips the loop and sets the flag immediately.
        left -= Engine::Time::deltaTime;
        co_await Engine::NextFrame{};
    }
    isConversationDone = true;
}
