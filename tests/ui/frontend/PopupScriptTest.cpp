// The generic alert's button layout and answers, and the one-button
// notice's icon placement.

#include "support/PopupFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Direction = Engine::UITweener::Direction;

// Shows the shared alert and the one-button notice directly, without going through the registry,
// and checks what a player would see and what the caller is told. Captions decide the layout: an
// empty one hides its button and sends the other to the single place. A press runs the callback
// and closes the alert unless Show was told to keep it open. The same popup objects are shown
// several times within a test, so each Show has to undo what the one before it left behind.
class PopupScriptTest : public PopupFixture {};

// One combination of captions and the layout it must give. The name goes into the failure trace,
// since the cases share one loop.
struct LayoutCase {
    const char* name;
    const char* positiveCaption;
    const char* negativeCaption;
    bool positiveShown;
    bool negativeShown;
    // Where each shown button's tween heads: forward is the single place.
    Direction positiveTween;
    Direction negativeTween;
};

TEST_F(PopupScriptTest, EachCaptionDecidesWhetherItsButtonShowsAndWhereItStands)
{
    // The order matters a little: the negative button is hidden by the second case and has to come
    // back in the third. A hidden button's tween is expected to head in reverse as well.
    const LayoutCase cases[] = {
        {"both", "YES", "NO", true, true, Direction::Reverse, Direction::Reverse},
        {"positive only", "OK", "", true, false, Direction::Forward, Direction::Reverse},
        {"negative only", "", "Cancel", false, true, Direction::Reverse, Direction::Forward},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        alert->Show("Title", PopupScript::ICON_NONE, "Body", c.positiveCaption, c.negativeCaption, nullptr);
        EXPECT_TRUE(Open(alert));
        EXPECT_EQ(alert->m_HeaderText->text(), "Title");
        EXPECT_EQ(alert->m_BodyText->text(), "Body");
        EXPECT_EQ(positive.object->activeSelf(), c.positiveShown);
        EXPECT_EQ(negative.object->activeSelf(), c.negativeShown);
        EXPECT_EQ(positive.object->GetComponent<Engine::TweenPosition>()->direction(), c.positiveTween);
        EXPECT_EQ(negative.object->GetComponent<Engine::TweenPosition>()->direction(), c.negativeTween);
        // Closed by hand, as no button is pressed here, so the next case opens the alert afresh.
        alert->ClosePopup();
    }
}

TEST_F(PopupScriptTest, EachButtonAnswersOnceAndClosesTheAlert)
{
    // An optional tells no answer apart from the answer false, which a plain bool could not do.
    std::optional<bool> answer;
    alert->Show("", "", "Sure?", "YES", "NO", [&](bool v) { answer = v; });
    Click(negative.object);
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(Open(alert));

    answer.reset();
    alert->Show("", "", "Sure?", "YES", "NO", [&](bool v) { answer = v; });
    Click(positive.object);
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(Open(alert));
}

TEST_F(PopupScriptTest, AnAlertShownToStayOpenAnswersAndStays)
{
    int yes = 0;
    // The last argument, false, keeps the alert open after an answer, so its callback stays in use
    // and two presses count twice.
    alert->Show("", "", "Keep going?", "YES", "NO", [&](bool v) { yes += v ? 1 : 0; }, false);
    Click(positive.object);
    Click(positive.object);
    EXPECT_EQ(yes, 2);
    EXPECT_TRUE(Open(alert));
    alert->ClosePopup();
    EXPECT_FALSE(Open(alert));
}

TEST_F(PopupScriptTest, AnAnswerThatAsksAgainLeavesTheNewQuestionUp)
{
    std::optional<bool> second;
    // The callback shows the alert again while the first press is still being handled. The close
    // that belongs to the first answer must not come after the callback, or it would take the
    // second question down too.
    alert->Show("", "", "First?", "YES", "NO", [&](bool) {
        alert->Show("", "", "Second?", "YES", "NO", [&](bool v) { second = v; });
    });
    Click(positive.object);
    EXPECT_TRUE(Open(alert));
    EXPECT_EQ(alert->m_BodyText->text(), "Second?");
    Click(negative.object);
    EXPECT_EQ(second, false);
}

TEST_F(PopupScriptTest, ANoticeWithAnIconAndNoItemCentresTheIconAndHidesTheItem)
{
    auto* icon = Engine::GameObject::Create("Icon", &single->transform())->AddComponent<Engine::UISprite>();
    auto* item = Engine::GameObject::Create("Item", &single->transform())->AddComponent<Engine::UISprite>();
    single->IconSprite = icon;
    single->ItemSprite = item;

    // With no item sprite named, the icon's edges sit at -35 and 35, evenly around the middle.
    single->ShowPopup("Head", "You got it", "OK", "Coin", "", "", nullptr);
    EXPECT_EQ(icon->spriteName(), "Coin");
    EXPECT_EQ(icon->leftAnchor.absolute, -35);
    EXPECT_EQ(icon->rightAnchor.absolute, 35);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_EQ(single->HeaderLabel->text(), "Head");

    // The item now needs room, so the icon moves to the left, between -135 and -60, and the item
    // hidden by the previous call is switched on again.
    single->ShowPopup("Head", "You got it", "OK", "Coin", "Board", "Items", nullptr);
    EXPECT_EQ(icon->leftAnchor.absolute, -135);
    EXPECT_EQ(icon->rightAnchor.absolute, -60);
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_EQ(item->spriteName(), "Board");
}

}  // namespace
