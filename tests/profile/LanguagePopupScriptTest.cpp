/*
 * Opens the language popup over two grouped toggles, taps them, and compares three things: which
 * toggle is lit, which messages were recorded, and which choice a reloaded store gives back. SetUp
 * empties the store, the profile's static state and the services before it subscribes the
 * recorder. Build is left to each test, because the profile must already hold the choice that the
 * popup is to read on opening.
 */
#include "profile/LanguagePopupScript.h"

#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/storage/LocalStorage.h"

#include "platform/widgets/UIToggle.h"
#include "platform/widgets/WidgetFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Vector3;

namespace {

constexpr Vector3 kEnglishAt{-100, 0, 0};
constexpr Vector3 kHinglishAt{100, 0, 0};

class LanguagePopupTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        ProfileServices::Reset();
        // The topic given here is shorter than the "//settings/language_selected" the tests
        // expect, so the recorder relies on the broker matching by prefix. Null parameters are
        // recorded as "-".
        recording = Orvel::MessageBroker::Subscribe(
            "//settings/language", [this](std::string_view topic, const Orvel::MessageParameters* p) {
                published.push_back(std::string(topic) + " " + (p ? p->dump() : "-"));
            });
    }
    void TearDown() override
    {
        // The callback captures this and appends to published, so the subscription goes before the
        // rest of the fixture is taken down.
        recording.Reset();
        WidgetFixture::TearDown();
        PlayerProfile::ResetStaticState();
    }

    // The popup as the scene builds it: two grouped toggles under it.
    void Build()
    {
        auto* panel = Add<Engine::UIWidget>("LanguagePopup", {}, 400, 200);
        english = Toggle("English", kEnglishAt, panel->gameObject());
        hinglish = Toggle("Hinglish", kHinglishAt, panel->gameObject());
        popupObject = panel->gameObject();
        popup = popupObject->AddComponent<LanguagePopupScript>();
        popup->EnglishButton = english->gameObject();
        popup->HinglishButton = hinglish->gameObject();
        popup->BindToggles();
        // Opened after its fields are set, as a popup is.
        popupObject->SetActive(false);
        popupObject->SetActive(true);
        Frames(1);
    }
    Engine::UIToggle* Toggle(const std::string& name, Vector3 at, Engine::GameObject* parent)
    {
        auto* widget = Add<Engine::UIWidget>(name, at, 80, 60, 1, parent);
        auto* toggle = widget->gameObject()->AddComponent<Engine::UIToggle>();
        // Both toggles get the same group number, which is what makes lighting one put out the
        // other.
        toggle->group = 7;
        return toggle;
    }
    // Drops the storage instance and the profile's static state first, so the answer has to come
    // from what was really saved and not from a value in memory.
    static bool StoredEnglish()
    {
        LocalStorage::ResetInstance();
        PlayerProfile::ResetStaticState();
        return PlayerProfile::IsLanguageEnglish();
    }
    std::string Shown() const
    {
        return std::string(english->value() ? "E" : "-") + (hinglish->value() ? "H" : "-");
    }

    Engine::GameObject* popupObject = nullptr;
    LanguagePopupScript* popup = nullptr;
    Engine::UIToggle* english = nullptr;
    Engine::UIToggle* hinglish = nullptr;
    Orvel::Subscription recording;
    std::vector<std::string> published;
};

TEST_F(LanguagePopupTest, OpeningShowsTheStoredChoiceWithoutMakingOne)
{
    Build();
    EXPECT_EQ(Shown(), "-H") << "an empty store reads Hinglish";

    // The choice changes while the popup is closed, so the toggles can follow it only if opening
    // reads the profile. Nothing may be published, or moving a toggle from code would pass for a
    // tap.
    popupObject->SetActive(false);
    PlayerProfile::SetIsLanguageEnglish(true);
    popupObject->SetActive(true);
    Frames(1);
    EXPECT_EQ(Shown(), "E-");

    popupObject->SetActive(false);
    PlayerProfile::SetIsLanguageEnglish(false);
    popupObject->SetActive(true);
    Frames(1);
    EXPECT_EQ(Shown(), "-H");
    EXPECT_TRUE(published.empty());
    EXPECT_FALSE(StoredEnglish());
}

TEST_F(LanguagePopupTest, EachTapOnTheOtherLanguageStoresAndAnnouncesItOnce)
{
    PlayerProfile::Initialize();
    Build();
    ASSERT_EQ(Shown(), "E-");

    struct Case {
        Vector3 tap;
        const char* shown;
        bool stored;
        std::vector<std::string> published;
    };
    // The cases share one popup and run in order, each starting from the toggle the last one left
    // lit.
    const Case cases[] = {
        {kHinglishAt, "-H", false, {R"(//settings/language_selected {"language":"hinglish"})"}},
        {kHinglishAt, "-H", false, {}},  // the language already chosen
        {kEnglishAt, "E-", true, {R"(//settings/language_selected {"language":"english"})"}},
        {kEnglishAt, "E-", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        published.clear();
        Tap(Screen(c.tap));
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(published, c.published);
        EXPECT_EQ(StoredEnglish(), c.stored);
    }
}

TEST_F(LanguagePopupTest, ATapGoesNowhereOnceThePopupIsGone)
{
    Build();
    popup->BindToggles();  // binding again replaces the first binding
    Tap(Screen(kEnglishAt));
    // With both bindings alive, this one tap would be recorded twice.
    EXPECT_EQ(published.size(), 1u);

    // Only the script is destroyed; the toggles stay. The tap still lights Hinglish, but nothing
    // is published and the stored choice stays English.
    Engine::Destroy(popup);
    Frames(1);
    Tap(Screen(kHinglishAt));
    EXPECT_EQ(Shown(), "-H");
    EXPECT_EQ(published.size(), 1u);
    EXPECT_TRUE(StoredEnglish());
}

}  // namespace
