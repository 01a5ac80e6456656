/*
 * Exercises small UI helpers against live engine objects: callbacks tied to a component's life,
 * staggered scale tweens, a holder found through a static instance, and sprite setters. Most tests
 * create objects, call the helper, then read back the components' state, stepping frames where the
 * result needs time or a destruction has to take effect. The sprite tests share a fixture whose
 * starting values differ from the picture's, so an unwanted change shows up as clearly as a
 * missing one.
 */
#include "framework/util/ComponentExtensions.h"
#include "framework/util/MinMaxRangeAttribute.h"
#include "framework/util/OrvelFX.h"
#include "framework/util/TableCellAssetManager.h"
#include "framework/util/TagStrings.h"
#include "framework/util/Util.h"

#include "platform/engine/SceneManager.h"
#include "platform/widgets/TweenScale.h"
#include "platform/widgets/UIAtlas.h"
#include "platform/widgets/UISprite.h"

#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <tuple>

using Orvel::ComponentExtensions;
using Orvel::OrvelFX;
using Orvel::Util;

namespace {

// An empty component, enough to give VerifyCallback something to watch that can be disabled or
// destroyed.
class Screen : public Engine::Component {};

}  // namespace

using ComponentHelpersTest = EngineFixture;

TEST_F(ComponentHelpersTest, AVerifiedCallbackPassesItsArgumentsThroughWhileTheComponentListens)
{
    auto* screen = Engine::GameObject::Create("Connect")->AddComponent<Screen>();
    std::vector<std::string> got;

    // The four callbacks cover a std::function and a plain lambda, with one to three arguments,
    // passed by value and by reference.
    auto one = ComponentExtensions::VerifyCallback(screen, std::function<void(bool)>([&](bool ok) {
                                                       got.push_back(ok ? "true" : "false");
                                                   }));
    auto text = ComponentExtensions::VerifyCallback(screen, [&](const std::string& s) { got.push_back(s); });
    auto two = ComponentExtensions::VerifyCallback(screen, std::function<void(int, std::string)>(
                                                               [&](int n, std::string s) { got.push_back(std::to_string(n) + s); }));
    // The float is cast to int before it is printed, so 1, 2.0f and 'c' give "12c"; std::to_string
    // on the float would give "2.000000".
    auto three = ComponentExtensions::VerifyCallback(
        screen, [&](int a, float b, char c) { got.push_back(std::to_string(a) + std::to_string(static_cast<int>(b)) + c); });
    static_assert(std::is_same_v<decltype(one), std::function<void(bool)>>, "the shape is kept");

    one(false);
    text(std::string("shared"));
    two(7, "x");
    three(1, 2.0f, 'c');
    EXPECT_THAT(got, ::testing::ElementsAre("false", "shared", "7x", "12c"));
}

// Only destruction silences a callback: a disabled component or an inactive object still hears it.
TEST_F(ComponentHelpersTest, AVerifiedCallbackIsDroppedOnceTheComponentIsDestroyed)
{
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table capture nothing and get the screen
        // as an argument.
        void (*act)(Screen*);
        bool heard;
    };
    // Both destroying cases step a frame after Destroy, so the callback is tried once the
    // destruction has been carried out.
    const Case cases[] = {
        {"untouched", [](Screen*) {}, true},
        {"disabled", [](Screen* s) { s->SetEnabled(false); }, true},
        {"object inactive", [](Screen* s) { s->gameObject()->SetActive(false); }, true},
        {"component destroyed", [](Screen* s) { Engine::Destroy(s); Engine::StepFrames(1, 1.0f / 60.0f); }, false},
        {"object destroyed", [](Screen* s) { Engine::Destroy(s->gameObject()); Engine::StepFrames(1, 1.0f / 60.0f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* screen = Engine::GameObject::Create("Connect")->AddComponent<Screen>();
        int calls = 0;
        // Wrapped before the act, while the screen is still alive. After the act the test uses
        // only the callback, since the screen pointer may no longer be valid.
        auto callback = ComponentExtensions::VerifyCallback(screen, std::function<void(bool)>([&](bool) { ++calls; }));
        c.act(screen);
        callback(true);
        EXPECT_EQ(calls, c.heard ? 1 : 0);
    }

    // An absent callback is never called, however it is wrapped.
    auto* screen = Engine::GameObject::Create("Connect")->AddComponent<Screen>();
    // Calling an empty std::function directly would throw, and calling a null function pointer is
    // undefined, so getting past these calls is the check itself.
    ComponentExtensions::VerifyCallback(screen, std::function<void(int)>())(1);
    void (*none)(int) = nullptr;
    ComponentExtensions::VerifyCallback(screen, none)(1);
}

TEST_F(ComponentHelpersTest, ThePianoEffectStrikesEachObjectOneDelayApartInSomeOrder)
{
    std::vector<Engine::GameObject*> keys;
    for (int i = 0; i < 3; ++i) {
        keys.push_back(Engine::GameObject::Create("Key" + std::to_string(i)));
    }
    // Each key gets two tweens that together last 1.0 s: 0.8 s growing from 0.5 to 1.2, then 0.2 s
    // settling to 1.0. Starts are 0.5 s apart.
    OrvelFX::PianoEffect(keys, 0.5f, 1.2f, 1.0f, 1.0f, 0.5f);

    std::vector<float> grows;
    std::vector<float> settles;
    for (Engine::GameObject* key : keys) {
        // The starting scale is applied at once, even to keys whose own tween starts later.
        EXPECT_EQ(key->transform().localScale(), (Engine::Vector3{0.5f, 0.5f, 0.5f}));
        const auto tweens = key->GetComponents<Engine::TweenScale>();
        // An assertion that ends the test, because the indexing below needs both tweens. It also
        // relies on the growing one being listed first.
        ASSERT_EQ(tweens.size(), 2u);
        const Engine::TweenScale& grow = *tweens[0];
        const Engine::TweenScale& settle = *tweens[1];
        EXPECT_EQ(grow.method, Engine::UITweener::Method::EaseInOut);
        EXPECT_FLOAT_EQ(grow.duration, 0.8f);
        EXPECT_EQ(grow.to, (Engine::Vector3{1.2f, 1.2f, 1.2f}));
        EXPECT_FLOAT_EQ(settle.duration, 0.2f);
        EXPECT_EQ(settle.from, grow.to);
        EXPECT_EQ(settle.to, Engine::Vector3::one());
        // Checked per key, because sorting the delays later loses which grow belongs to which
        // settle.
        EXPECT_NEAR(settle.delay - grow.delay, 0.8f, 1e-6f);
        grows.push_back(grow.delay);
        settles.push_back(settle.delay);
    }
    // Which key gets which delay is not fixed, so the delays are sorted and compared as a set: 0,
    // 0.5 and 1.0 for growing, and each plus 0.8 for settling.
    std::sort(grows.begin(), grows.end());
    std::sort(settles.begin(), settles.end());
    EXPECT_THAT(grows, ::testing::Pointwise(::testing::FloatNear(1e-6f), std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_THAT(settles, ::testing::Pointwise(::testing::FloatNear(1e-6f), std::vector<float>{0.8f, 1.3f, 1.8f}));

    // The last key starts settling at 1.8 s and ends at 2.0 s, which leaves half a second to
    // spare.
    Frames(150);  // 2.5 s: every key has settled
    for (Engine::GameObject* key : keys) {
        const Engine::Vector3 s = key->transform().localScale();
        EXPECT_NEAR(s.x, 1.0f, 1e-4f);
        EXPECT_NEAR(s.z, 1.0f, 1e-4f);
        EXPECT_TRUE(key->GetComponents<Engine::TweenScale>().empty()) << "the tweens remove themselves";
    }
}

TEST_F(ComponentHelpersTest, TheCellTemplateHolderIsTheLatestOneAndOutlivesSceneLoads)
{
    // The scene's setup does nothing, so loading it cannot bring in a new holder.
    Engine::SceneManager::RegisterScene("Empty", [] {});
    // Needs a start with no holder left over from an earlier test.
    EXPECT_EQ(Orvel::TableCellAssetManager::Instance(), nullptr);
    auto* first = Engine::GameObject::Create("Cells")->AddComponent<Orvel::TableCellAssetManager>();
    first->TableCellSubtitleTemplate = "SubtitleCell";
    EXPECT_EQ(Orvel::TableCellAssetManager::Instance(), first);
    EXPECT_EQ(first->TemplateFor(Orvel::TableCellAssetManager::TableViewType::Subtitle), "SubtitleCell");

    // The newer holder takes over while the first still exists.
    auto* second = Engine::GameObject::Create("Cells2")->AddComponent<Orvel::TableCellAssetManager>();
    EXPECT_EQ(Orvel::TableCellAssetManager::Instance(), second);

    Engine::SceneManager::LoadScene("Empty");
    Frames(2);
    EXPECT_EQ(Orvel::TableCellAssetManager::Instance(), second);
    Engine::Destroy(second->gameObject());
    Frames(1);
    // Once the latest holder is gone the instance is null; it does not fall back to the first one.
    EXPECT_EQ(Orvel::TableCellAssetManager::Instance(), nullptr);
}

TEST_F(ComponentHelpersTest, TagsAndRangesHoldTheirValues)
{
    EXPECT_EQ(Orvel::TagStrings::ITEM_TAG, "Item");
    constexpr Orvel::MinMaxRangeAttribute range(0.5f, 3.0f);
    // Checked while compiling, so a wrong value stops the build. Both limits are exact in binary,
    // which makes the == comparison sound.
    static_assert(range.minLimit == 0.5f && range.maxLimit == 3.0f);
}

namespace {

class SpriteSetterTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base set-up runs first, before any engine object is created.
        EngineFixture::SetUp();
        // The picture is 40 by 20, not square, so swapping width and height would be noticed.
        atlas = Engine::UIAtlas::FromJson(
            "Icons", R"({"sprites": [{"name": "coin", "x": 0, "y": 0, "width": 40, "height": 20}]})", {});
        ASSERT_NE(atlas, nullptr);
        sprite = Engine::GameObject::Create("Icon")->AddComponent<Engine::UISprite>();
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName("old");
        sprite->SetDimensions(10, 10);
        // The odd depth of 7 reveals whether a setter touches z.
        sprite->transform().SetLocalScale(Engine::Vector3{1.0f, 1.0f, 7.0f});
    }
    std::shared_ptr<Engine::UIAtlas> atlas;
    Engine::UISprite* sprite = nullptr;
};

}  // namespace

// The scale goes into the transform and not into the size: at scale 2 the sprite stays 40 by 20,
// not 80 by 40, and z keeps its 7.
TEST_F(SpriteSetterTest, WithScaleSizesTheSpriteToItsPictureAndKeepsDepthScale)
{
    Util::SetSpriteWithScale(sprite, "coin", 2.0f);
    EXPECT_EQ(sprite->spriteName(), "coin");
    EXPECT_EQ(sprite->width(), 40);
    EXPECT_EQ(sprite->height(), 20);
    EXPECT_EQ(sprite->transform().localScale(), (Engine::Vector3{2.0f, 2.0f, 7.0f}));

    Util::SetSpriteWithScale(sprite, "coin", 0.0f);
    EXPECT_EQ(sprite->transform().localScale(), (Engine::Vector3{2.0f, 2.0f, 7.0f})) << "scale 0 leaves the scale";
}

// The factor is the wanted height over the picture's: 50 / 20 = 2.5. Unlike SetSpriteWithScale, it
// replaces z as well.
TEST_F(SpriteSetterTest, WithHeightScalesEveryAxisToTheHeight)
{
    Util::SetSpriteWithHeight(sprite, "coin", 50.0f);
    EXPECT_EQ(sprite->height(), 20);
    EXPECT_EQ(sprite->transform().localScale(), (Engine::Vector3{2.5f, 2.5f, 2.5f}));

    // Undoes the first call's changes, so the checks below show what a height of 0 does by itself:
    // the size follows the picture and the scale stays.
    sprite->transform().SetLocalScale(Engine::Vector3{1.0f, 1.0f, 7.0f});
    sprite->SetDimensions(10, 10);
    Util::SetSpriteWithHeight(sprite, "coin", 0.0f);
    EXPECT_EQ(sprite->width(), 40) << "made pixel-perfect";
    EXPECT_EQ(sprite->transform().localScale(), (Engine::Vector3{1.0f, 1.0f, 7.0f}));
}

TEST_F(SpriteSetterTest, AnEmptyNameOrNoSpriteChangesNothing)
{
    Util::SetSpriteWithScale(sprite, "", 3.0f);
    Util::SetSpriteWithHeight(sprite, "", 3.0f);
    // With no sprite there is nothing to compare, so these calls pass by returning; the checks
    // below cover the empty names.
    Util::SetSpriteWithScale(nullptr, "coin", 3.0f);
    Util::SetSpriteWithHeight(nullptr, "coin", 3.0f);
    EXPECT_EQ(sprite->spriteName(), "old");
    EXPECT_EQ(sprite->width(), 10);
    EXPECT_EQ(sprite->transform().localScale(), (Engine::Vector3{1.0f, 1.0f, 7.0f}));
}
