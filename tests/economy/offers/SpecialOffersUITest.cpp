// The offer popup: which layout shows, the countdown to the expiry key on
// the local clock, and where the action button leads.

#include "economy/offers/SpecialOffersUI.h"

#include "economy/offers/OfferTemplate.h"
#include "economy/offers/SpecialOfferManager.h"
#include "framework/storage/LocalStorage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "profile/GameElement.h"
#include "ui/frontend/home/HomeServices.h"

#include "framework/support/FrameworkFixtures.h"
#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using Engine::GameObject;
using Engine::Json;

namespace {

// Builds the popup by hand with four layouts under an inactive root. Offers go through a file and
// the shared manager, and the time comes from localNow, so a test moves the clock by changing that
// field.
class SpecialOffersUITest : public TestSupport::ProfileTest {
protected:
    SpecialOffersUITest()
    {
        Engine::ResetWorld();
        HomeServices::Reset();
        // Reads the field at each call, so later changes to localNow take effect; the destructor
        // resets the services because the function holds this fixture's pointer.
        HomeServices::Get().localNow = [this] { return localNow; };
        SpecialOfferManager::Instance()->Clear();

        GameObject* root = GameObject::Create("Popup");
        popup = root->AddComponent<SpecialOffersUI>();
        popup->HeaderLabel = LabelUnder("Header", root);
        popup->TimerLabel = LabelUnder("Timer", root);
        popup->ActionButtonLabel = LabelUnder("ActionLabel", root);
        // A marker text: if it is still there, the popup has not written to the timer.
        popup->TimerLabel->SetText("untouched");
        // Slots, names and templates run in step, so one index stands for the same layout in all
        // three. There is no slot for "ot4", which makes index 3 the layout "ot5".
        Engine::ObjectRef<OfferTemplate>* slots[] = {&popup->OfferTemplate1, &popup->OfferTemplate2,
                                                     &popup->OfferTemplate3, &popup->OfferTemplate5};
        const char* names[] = {"ot1", "daily_offer", "offer_character", "ot5"};
        for (int i = 0; i < 4; ++i) {
            GameObject* node = GameObject::Create(names[i], &root->transform());
            auto* layout = node->AddComponent<OfferTemplate>();
            layout->TemplateName = names[i];
            layout->TitleLabel = LabelUnder("Title", node);
            layout->OfferMessageLabel = LabelUnder("Message", node);
            layout->Item1Sprite = node->AddComponent<Engine::UISprite>();
            node->SetActive(false);
            templates[i] = layout;
            *slots[i] = layout;
        }
        root->SetActive(false);
    }
    ~SpecialOffersUITest() override
    {
        std::error_code ec;
        std::filesystem::remove(TestSupport::Persistent() / "jsons" / "offer", ec);
        SpecialOfferManager::Instance()->Clear();
        HomeServices::Reset();
        Engine::ResetWorld();
    }
    static Engine::UILabel* LabelUnder(const std::string& name, GameObject* parent)
    {
        return GameObject::Create(name, &parent->transform())->AddComponent<Engine::UILabel>();
    }
    std::shared_ptr<SpecialOfferItem> Offer(Json extra)
    {
        Json offer = {{"_id", "spl"},
                      {"pr", 1},
                      {"code", "function isVisible() return true end"},
                      {"cf", {{"ti", "HEADER"}, {"btn", "GO"}, {"lbl", "Label"}, {"desc", "Words"}, {"it1", "Pic"}}}};
        // Replaces whole top-level keys, so an extra "cf" would drop all the texts given above.
        offer.update(extra);
        TestSupport::WriteFile(TestSupport::Persistent() / "jsons" / "offer", Json{{"offer", {offer}}}.dump());
        SpecialOfferManager::Instance()->Clear();
        return SpecialOfferManager::SpecialOfferItemWithId("spl");
    }
    // The expiry is kept as decimal text under the offer's id, in the same seconds as localNow.
    void Expiry(std::int64_t at) { LocalStorage::Instance().SetString("Exp:spl", std::to_string(at)); }
    std::string Timer() const { return std::string(popup->TimerLabel->text()); }

    std::int64_t localNow = 1'700'000'000;
    SpecialOffersUI* popup = nullptr;
    OfferTemplate* templates[4] = {};
};

}  // namespace

TEST_F(SpecialOffersUITest, OnlyTheLayoutTheOfferNamesShows)
{
    struct Case {
        const char* tmpl;
        int shown;  // index into templates, -1: none
    };
    // An unknown name and a missing one both show no layout, yet the popup itself still opens with
    // its header and button text.
    for (const Case c : {Case{"ot1", 0}, Case{"daily_offer", 1}, Case{"offer_character", 2}, Case{"ot5", 3},
                         Case{"ot4", -1}, Case{nullptr, -1}}) {
        SCOPED_TRACE(c.tmpl ? c.tmpl : "no tmpl");
        popup->ShowOffer(Offer(c.tmpl ? Json{{"tmpl", c.tmpl}} : Json::object()), nullptr);
        EXPECT_TRUE(popup->gameObject()->activeSelf());
        EXPECT_EQ(popup->HeaderLabel->text(), "HEADER");
        EXPECT_EQ(popup->ActionButtonLabel->text(), "GO");
        for (int i = 0; i < 4; ++i) {
            // The same popup serves each case, so checking all four layouts also shows that the
            // one from the case before is hidden.
            EXPECT_EQ(templates[i]->gameObject()->activeSelf(), i == c.shown) << templates[i]->TemplateName;
        }
        if (c.shown >= 0) {
            const OfferTemplate& layout = *templates[c.shown];
            EXPECT_EQ(layout.TitleLabel->text(), "Label");
            EXPECT_EQ(layout.OfferMessageLabel->text(), "Words");
            EXPECT_EQ(layout.Item1Sprite->spriteName(), "Pic");
        }
        popup->Close();
    }
}

// The hours count the whole days too: an offer of a day, just begun, reads
// 24:00:00, never the 00:00:00 of one run out.
TEST_F(SpecialOffersUITest, TheCountdownShowsAllItsHoursMinutesAndSeconds)
{
    const auto offer = Offer({{"tmpl", "ot1"}});
    Expiry(localNow + 86400);
    popup->ShowOffer(offer, nullptr);
    EXPECT_TRUE(popup->showTimerCountdown);
    EXPECT_EQ(Timer(), "24:00:00");

    // That is 93784 seconds: 26 full hours leave 184, which are 3 minutes and 4 seconds.
    Expiry(localNow + 86400 + 2 * 3600 + 3 * 60 + 4);
    popup->ShowOffer(offer, nullptr);
    EXPECT_EQ(Timer(), "26:03:04");

    // The clock moves 3 seconds while two frames pass, so the text has to follow the clock and not
    // the number of frames.
    localNow += 3;
    Engine::StepFrames(2);
    EXPECT_EQ(Timer(), "26:03:01") << "every frame while shown";

    // Exactly the 93781 seconds still left, so the running countdown stands at 0 on the next frame
    // and ends there, taking its key with it.
    localNow += 86400 + 2 * 3600 + 3 * 60 + 1;
    Engine::StepFrames(1);
    // The expired text has letters O for the hours and minutes, so it differs from a counted
    // 00:00:00.
    EXPECT_EQ(Timer(), "OO:OO:00");
    EXPECT_FALSE(LocalStorage::Instance().HasKey("Exp:spl"));
}

TEST_F(SpecialOffersUITest, AnOfferThatExpiredWhileClosedOpensExpiredAndLosesItsKey)
{
    const auto offer = Offer(Json::object());
    Expiry(localNow - 1);
    popup->ShowOffer(offer, nullptr);
    EXPECT_EQ(Timer(), "OO:OO:00");
    EXPECT_FALSE(popup->showTimerCountdown);
    EXPECT_FALSE(LocalStorage::Instance().HasKey("Exp:spl"));

    // Its very moment still counts as running.
    Expiry(localNow);
    popup->ShowOffer(offer, nullptr);
    EXPECT_TRUE(popup->showTimerCountdown);
}

TEST_F(SpecialOffersUITest, WithoutAReadableKeyThereIsNoCountdown)
{
    const auto offer = Offer(Json::object());
    for (const char* stored : {"", "soon"}) {
        SCOPED_TRACE(stored);
        LocalStorage::Instance().SetString("Exp:spl", stored);
        popup->ShowOffer(offer, nullptr);
        EXPECT_FALSE(popup->showTimerCountdown);
        // The label is left alone, not blanked: the marker from the constructor survives both
        // cases.
        EXPECT_EQ(Timer(), "untouched");
        popup->Close();
    }
}

TEST_F(SpecialOffersUITest, TheActionClosesThePopupAndHandsOverTheStoreElement)
{
    struct Case {
        Json contents;
        const char* element;
    };
    // The coin offer has no board or outfit to open, so the popup hands over the fallback board
    // IGF-006.
    const Case cases[] = {
        {Json::array({{{"tp", "coins"}, {"it", {{{"ge", "IAC-005"}, {"tp", "coins"}}}}}}), "IGF-006"},
        {Json::array({{{"tp", "character"}, {"it", {{{"ge", "IGC-004"}, {"tp", "character"}}}}}}), "IGC-004"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // Stays empty if the callback never runs, and "null" marks a call without an element, so
        // both failures can be told from a wrong id.
        std::string opened;
        popup->ShowOffer(Offer({{"cts", c.contents}}), [&](const std::shared_ptr<GameElement>& element) {
            // Checked inside the callback, because afterwards the order of closing and handing
            // over could no longer be seen.
            EXPECT_FALSE(popup->gameObject()->activeSelf()) << "hidden first";
            opened = element ? element->Id().value_or("") : "null";
        });
        popup->ActionButtonTapped();
        EXPECT_EQ(opened, c.element);
    }
    popup->ShowOffer(Offer(Json::object()), nullptr);
    popup->ActionButtonTapped();
    EXPECT_FALSE(popup->gameObject()->activeSelf()) << "no callback: it only closes";
}
