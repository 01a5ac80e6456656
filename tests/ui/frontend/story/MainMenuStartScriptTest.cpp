// The intro conversation: the order and pace of its entries, the bubble's
// side, the script's end on the buttons, and the remembered character toggle.
// Covers MainMenuStartScript, DialogueCharacter and PlayerPrefs together.

#include "ui/frontend/story/MainMenuStartScript.h"

#include "ui/frontend/story/DialogueCharacter.h"
#include "ui/frontend/story/PlayerPrefs.h"

#include "platform/engine/Animation.h"
#include "platform/engine/AnimationClip.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

using Entry = MainMenuStartScript::Conversation;
using Engine::GameObject;

constexpr float kWaveLength = 1.0f;
constexpr float kSlideSeconds = 0.5f;
// One length serves the bubble's pop-in, the container's fade-out and the text fades, so the waits
// in the tests add it once for each of these stages.
constexpr float kFadeSeconds = 0.25f;

// Builds a small intro scene in which the ends of the tweens call the conductor back, so a script
// advances by stepping frames alone. The raw pointers refer to the world that the last Build call
// made; a test that resets the world has to build again before it uses them.
class MainMenuStartScriptTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The file has to go before the reload, which then finds nothing on disk; otherwise a
        // choice stored by an earlier test would decide how the tick starts.
        std::filesystem::remove(Engine::Application::persistentDataPath() / PlayerPrefs::kFileName);
        PlayerPrefs::Reload();
    }
    void TearDown() override
    {
        // Only the values in memory are refreshed here. A file written by the test stays until the
        // next SetUp removes it.
        PlayerPrefs::Reload();
        EngineFixture::TearDown();
    }

    // Rounds to the nearest frame at 60 frames a second: 0.15 s is 9 frames, 0.09 s is 5.4 and so
    // runs 5. Each call rounds by itself, which is why the tests keep margins around the moments
    // they check.
    static void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }

    // The scene as the conversation expects it, its tweens' ends bound to the
    // conductor's steps; `waveLength` is the game character's clip.
    void Build(std::vector<Entry> script, float waveLength = kWaveLength)
    {
        GameObject* root = GameObject::Create("Intro");
        // Kept inactive until the last line of Build, because a component wakes when it is added
        // to an active object and the conductor would then start without its references.
        root->SetActive(false);
        conductor = root->AddComponent<MainMenuStartScript>();
        conductor->ConversationList = std::move(script);
        conductor->LeftBubblePosition = {-100, 200, 0};
        conductor->RightBubblePosition = {100, 200, 0};

        GameObject* hero = GameObject::Create("Hero", &root->transform());
        auto clip = std::make_shared<Engine::AnimationClip>("Wave");
        clip->SetLength(waveLength);
        clip->SetWrapMode(Engine::WrapMode::Once);
        heroAnimation = hero->AddComponent<Engine::Animation>();
        // The clip may only start when the conductor plays it: the first test expects silence at
        // 0.15 s, which an automatic start would break.
        heroAnimation->SetPlayAutomatically(false);
        heroAnimation->AddClip(clip);
        // The speaker's name, not the object's name, is what an entry's first field has to equal:
        // "GameCharacter" here, although the object is called "Hero".
        conductor->GameCharacter = Speaker(hero, "GameCharacter");

        GameObject* tavik = GameObject::Create("Tavik", &root->transform());
        auto* slide = tavik->AddComponent<Engine::TweenPosition>();
        slide->duration = kSlideSeconds;
        slide->SetEnabled(false);
        // The callbacks capture the fixture and read conductor when they run, so after a second
        // Build they reach the new conductor and not the one of the old world.
        slide->AddOnFinished([this] { conductor->AdCharacterSlidIn(); });
        conductor->TavikCharacter = Speaker(tavik, "AdCharacter");

        conductor->MissionOne = FadingText(root, "MissionOne");
        conductor->MissionTwo = FadingText(root, "MissionTwo");
        conductor->Reward = FadingText(root, "Reward");
        // The buttons are wired like a text: their fade-in also ends in TweenDone and is counted
        // under their name.
        conductor->Buttons = FadingText(root, "Buttons");

        GameObject* container = GameObject::Create("Speech", &root->transform());
        conductor->SpeechContainer = container->AddComponent<Engine::UIWidget>();
        auto* fade = container->AddComponent<Engine::TweenAlpha>();
        fade->from = 1.0f;
        fade->to = 0.0f;
        fade->duration = kFadeSeconds;
        fade->SetEnabled(false);
        // The bubble's chain runs over two tweens: the pop's end calls FadeOutBubble, and the end
        // of this fade on the container calls SpeechDone, which lets the script move on. Without
        // either callback the script would stay on the spoken entry.
        fade->AddOnFinished([this] { conductor->SpeechDone(); });
        bubble = GameObject::Create("Bubble", &container->transform())->AddComponent<Engine::UISprite>();
        auto* pop = bubble->gameObject()->AddComponent<Engine::TweenScale>();
        pop->duration = kFadeSeconds;
        pop->SetEnabled(false);
        pop->AddOnFinished([this] { conductor->FadeOutBubble(); });
        // The label is a child of the bubble and so inherits its turn. A bubble turned by 180
        // degrees would show mirrored text unless the label is turned back.
        line = GameObject::Create("Line", &bubble->transform())->AddComponent<Engine::UILabel>();
        conductor->SpeechBubble = bubble;

        tick = GameObject::Create("Tick", &root->transform())->AddComponent<Engine::UISprite>();
        conductor->CharacterTick = tick;
        root->SetActive(true);
    }
    static DialogueCharacter* Speaker(GameObject* go, const char* name)
    {
        auto* speaker = go->AddComponent<DialogueCharacter>();
        speaker->characterName = name;
        return speaker;
    }
    // Makes an element that starts transparent and reports the end of its fade-in. The name is
    // captured as a pointer, so it has to outlive the tween; the callers pass string literals.
    DialogueCharacter* FadingText(GameObject* root, const char* name)
    {
        GameObject* go = GameObject::Create(name, &root->transform());
        go->AddComponent<Engine::UIWidget>();
        auto* fade = go->AddComponent<Engine::TweenAlpha>();
        fade->from = 0.0f;
        fade->to = 1.0f;
        fade->duration = kFadeSeconds;
        fade->SetEnabled(false);
        fade->AddOnFinished([this, name] {
            // Counted before the conductor is told, so the count already includes this fade when
            // TweenDone starts the next entry.
            ++fadeIns[name];
            conductor->TweenDone();
        });
        return Speaker(go, name);
    }
    // The absolute value makes 180 and -180 degrees, which are the same half turn, compare equal.
    float BubbleTurn() const { return std::fabs(bubble->transform().localEulerAngles().y); }

    MainMenuStartScript* conductor = nullptr;
    Engine::Animation* heroAnimation = nullptr;
    Engine::UISprite* bubble = nullptr;
    Engine::UILabel* line = nullptr;
    Engine::UISprite* tick = nullptr;
    // Finished fade-ins by element name. Indexing a name that never faded yields 0, which is what
    // the tests that expect no fade rely on.
    std::map<std::string, int> fadeIns;
};

// The fifth field names the clip to play and has to match the clip that Build adds to the hero.
// The second speaker's object gets no Animation; its line is started by the end of its slide
// instead.
const Entry kHero{"GameCharacter", "Run with me!", 0, "", "Wave", {}};
const Entry kTavik{"AdCharacter", "Catch me if you can.", 0, "", "Idle", {}};
const Entry kMission{"MissionOne", "", 0, "", "", {}};
const Entry kButtons{"Buttons", "Buttons", 0, "", "", {}};

}  // namespace

// Walks one script through each kind of entry: a speaker with a clip, a speaker who slides in, a
// text that fades in, and the buttons. The waits add up from stage to stage, so changing one of
// them moves every later check.
TEST_F(MainMenuStartScriptTest, TheScriptPlaysInTurnAndStopsOnTheButtons)
{
    Build({kHero, kTavik, kMission, kButtons});
    Seconds(0.15f);
    EXPECT_FALSE(heroAnimation->isPlaying()) << "the first entry waits 0.2 s";
    Seconds(0.1f);
    EXPECT_TRUE(heroAnimation->IsPlaying("Wave"));

    // The bubble pops in at 95 % of the clip, before its end.
    Seconds(0.2f + kWaveLength * 0.9f - 0.25f);
    // Now 0.25 + 0.85 = 1.1 s have passed. The clip started at 0.2 s, so it is 0.9 s in, still
    // short of the 0.95 s at which the line appears.
    EXPECT_EQ(line->text(), "");
    // Five frames more bring the clip to about 0.98 s: past 95 %, but before its end, so a line
    // that waited for the whole clip would fail here.
    Seconds(kWaveLength * 0.09f);
    EXPECT_EQ(line->text(), kHero.ConversationText);
    EXPECT_EQ(bubble->transform().localPosition(), conductor->LeftBubblePosition);
    EXPECT_LT(BubbleTurn(), 1e-3f);
    // The index still names the first entry while its bubble is up; it moves on only after the
    // fade-out.
    EXPECT_EQ(conductor->CurrentConversationIndex, 0);

    // Pop-in, 2 s, fade-out: then the second speaker slides in and talks from the right.
    Seconds(kFadeSeconds + MainMenuStartScript::kBubbleSeconds + kFadeSeconds + 0.1f);
    EXPECT_EQ(conductor->CurrentConversationIndex, 1);
    Seconds(kSlideSeconds + 0.05f);
    EXPECT_EQ(line->text(), kTavik.ConversationText);
    EXPECT_EQ(bubble->transform().localPosition(), conductor->RightBubblePosition);
    EXPECT_NEAR(BubbleTurn(), 180.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(line->transform().eulerAngles().y), 0.0f, 1e-3f) << "turned back within the bubble";

    // This sum holds one fade where the bubble has two. The margins left over from the waits
    // above, together with this 0.1 s, cover the fade-out.
    Seconds(kFadeSeconds + MainMenuStartScript::kBubbleSeconds + 0.1f);
    EXPECT_EQ(conductor->CurrentConversationIndex, 2);
    Seconds(kFadeSeconds + MainMenuStartScript::kTextHoldSeconds + 0.1f);
    EXPECT_EQ(conductor->CurrentConversationIndex, 3);
    Seconds(kFadeSeconds + 0.1f);
    EXPECT_TRUE(conductor->isDialogueComplete);
    Seconds(5.0f);
    EXPECT_EQ(conductor->CurrentConversationIndex, 3);
    EXPECT_EQ(fadeIns["Buttons"], 1) << "a complete dialogue plays nothing more";
}

// The right-hand bubble turns both the bubble and its label. A left-hand one that follows has to
// undo both turns, or the hero's line would read mirrored.
TEST_F(MainMenuStartScriptTest, ALeftBubbleAfterARightOneReadsUnturned)
{
    Build({kTavik, kHero, kButtons});
    Seconds(0.2f + kSlideSeconds + 0.1f);
    EXPECT_NEAR(BubbleTurn(), 180.0f, 1e-3f);
    Seconds(kFadeSeconds + MainMenuStartScript::kBubbleSeconds + kWaveLength + 0.1f);
    EXPECT_EQ(line->text(), kHero.ConversationText);
    EXPECT_LT(BubbleTurn(), 1e-3f);
    // Checked apart from the bubble, since a counter-turn left on the label would mirror the text
    // even in a straight bubble.
    EXPECT_LT(std::fabs(line->transform().localEulerAngles().y), 1e-3f);
}

// No object in the scene carries the name "Narrator", so no tween runs and no callback moves the
// index. The entry is not skipped, and the buttons behind it never appear.
TEST_F(MainMenuStartScriptTest, AnUnknownSpeakerShowsNothingAndTheScriptWaitsOnIt)
{
    Build({Entry{"Narrator", "Once upon a time", 0, "", "", {}}, kButtons});
    Seconds(10.0f);
    EXPECT_EQ(conductor->CurrentConversationIndex, 0);
    EXPECT_EQ(line->text(), "");
    EXPECT_EQ(fadeIns["Buttons"], 0);
}

TEST_F(MainMenuStartScriptTest, ALastEntryThatIsNotTheButtonsPlaysAgainEachTimeItEnds)
{
    Build({kMission, Entry{"MissionTwo", "", 0, "", "", {}}});
    // Long enough for the first text once and the second twice, after the 0.2 s lead-in. A further
    // round may be under way in the extra half second, hence the "at least 2" below.
    Seconds(0.2f + 3.0f * (kFadeSeconds + MainMenuStartScript::kTextHoldSeconds) + 0.5f);
    EXPECT_EQ(conductor->CurrentConversationIndex, 1);
    EXPECT_EQ(fadeIns["MissionOne"], 1);
    EXPECT_GE(fadeIns["MissionTwo"], 2);
    EXPECT_FALSE(conductor->isDialogueComplete);
}

TEST_F(MainMenuStartScriptTest, AClipThatEndsBetweenTwoFramesStillLetsTheLineBeSpoken)
{
    // Shorter than a frame: the clip is past its end and rewound before the
    // character looks at it again.
    Build({kHero, kButtons}, 0.01f);
    Seconds(0.5f);
    EXPECT_EQ(line->text(), kHero.ConversationText);
}

// Each case runs from a stored file through to the tick and back to the disk. A missing file,
// broken JSON and a value that is not a number all count as not ticked.
TEST_F(MainMenuStartScriptTest, TheTickShowsTheStoredChoiceAndEachTapFlipsBoth)
{
    struct Case {
        const char* name;
        const char* file;  // null: no file
        bool ticked;
    };
    const Case cases[] = {
        {"no file", nullptr, false},
        {"ticked before", R"({"PlayerSelection": 1})", true},
        {"not ticked", R"({"PlayerSelection": 0})", false},
        {"broken file", "{\"PlayerSelection\": ", false},
        {"not a number", R"({"PlayerSelection": "yes"})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs its own world, since the conductor takes the stored choice as it starts
        // and one from the case before would keep its old state.
        Engine::ResetWorld();
        const auto path = Engine::Application::persistentDataPath() / PlayerPrefs::kFileName;
        std::filesystem::remove(path);
        if (c.file) {
            // The temporary stream closes at the end of this statement, so the whole text is on
            // disk before the reload reads it.
            std::ofstream(path) << c.file;
        }
        PlayerPrefs::Reload();
        Build({kButtons});
        Frames(1);
        EXPECT_EQ(tick->gameObject()->activeSelf(), c.ticked);
        conductor->CharacterSelectionButtonTapped();
        EXPECT_EQ(tick->gameObject()->activeSelf(), !c.ticked);
        // Forgets the values in memory, so the next check can only pass if the tap itself wrote
        // the file.
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt(MainMenuStartScript::kSelectionKey), c.ticked ? 0 : 1) << "kept on disk";
        conductor->CharacterSelectionButtonTapped();
        EXPECT_EQ(tick->gameObject()->activeSelf(), c.ticked);
    }
}

TEST_F(MainMenuStartScriptTest, TheTryButtonLeadsIntoTheRunScene)
{
    bool built = false;
    // Registered before the tap, so that the load has a scene to build. The flag shows that the
    // builder ran, the name below that the scene became the active one.
    Engine::SceneManager::RegisterScene(std::string(MainMenuStartScript::kGameScene), [&built] { built = true; });
    Build({kButtons});
    Frames(1);
    conductor->TryButtonTapped();
    Frames(2);
    EXPECT_TRUE(built);
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name, MainMenuStartScript::kGameScene);
}
