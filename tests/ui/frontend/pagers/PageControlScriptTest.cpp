// PageControlScript with PageIndicatorScript, and the middle-child rule
// (MiddleChild.cpp) it shares with the carousel.
#include "ui/frontend/pagers/PageControlScript.h"
#include "ui/frontend/pagers/PageIndicatorScript.h"

#include "ui/frontend/pagers/PagersFixture.h"

#include "platform/engine/Templates.h"
#include "platform/widgets/EventDelegate.h"

#include <gtest/gtest.h>

namespace {

// Adds a pager and a dot template to the four-page window. The row of dots is empty until a test
// calls GeneratePageControl.
class PageControlScriptTest : public PagersFixture {
protected:
    void SetUp() override
    {
        PagersFixture::SetUp();
        Engine::Templates::Register("Dot", [] {
            Engine::GameObject* dot = Engine::GameObject::Create("Dot");
            // Lit finds this child by the name "Glow", so the two must stay the same.
            Engine::GameObject* glow = Engine::GameObject::Create("Glow", &dot->transform());
            dot->AddComponent<PageIndicatorScript>()->m_Glow = glow;
            return dot;
        });
        // Must come before the pager is filled in, since `view` is null until the window is built.
        Build(4);
        Engine::GameObject* pagerObject = Engine::GameObject::Create("Pager", &rootObject->transform());
        Engine::GameObject* dots = Engine::GameObject::Create("Dots", &pagerObject->transform());
        pager = pagerObject->AddComponent<PageControlScript>();
        pager->PageScrollView = view;
        pager->PageControlObjectGrid = dots->AddComponent<Engine::UIGrid>();
        pager->PageControlTemplate = "Dot";
        Frames(1);
    }
    void TearDown() override
    {
        Engine::Templates::Clear();
        PagersFixture::TearDown();
    }
    // Gives the index of the lit dot, or -1 if none is lit. Two lit dots fail the test, but the
    // loop goes on and the later index is returned.
    int Lit() const
    {
        int lit = -1;
        for (std::size_t i = 0; i < pager->PageControlObjectList.size(); ++i) {
            if (pager->PageControlObjectList[i]->transform().Find("Glow")->gameObject()->activeSelf()) {
                EXPECT_EQ(lit, -1) << "one dot lit at a time";
                lit = static_cast<int>(i);
            }
        }
        return lit;
    }
    PageControlScript* pager = nullptr;
};

}  // namespace

TEST_F(PageControlScriptTest, DotsAreMadeInOrderAndTheFirstLights)
{
    pager->GeneratePageControl(4);
    ASSERT_EQ(pager->PageControlObjectList.size(), 4u);
    // The names count from zero, so the third dot is "circle2".
    EXPECT_EQ(pager->PageControlObjectList[2]->name(), "circle2");
    EXPECT_EQ(Lit(), 0);
    // A second call adds to the row.
    pager->GeneratePageControl(1);
    EXPECT_EQ(pager->PageControlObjectList.size(), 5u);
}

TEST_F(PageControlScriptTest, AnIndexOutsideThePagesLightsTheNearestEnd)
{
    pager->GeneratePageControl(4);
    // Each pair is the index asked for and the dot expected. With four pages, -3 becomes 0 and 9
    // becomes 3, and controlIndex keeps the corrected value, not the one asked for.
    for (const auto& [asked, lit] : {std::pair{-3, 0}, std::pair{2, 2}, std::pair{9, 3}}) {
        pager->ChangeControlIndex(asked);
        EXPECT_EQ(Lit(), lit) << asked;
        EXPECT_EQ(pager->controlIndex, lit);
    }
}

TEST_F(PageControlScriptTest, AfterAGlideThePageInTheMiddleLightsAndATieGoesToTheEarlierPage)
{
    pager->GeneratePageControl(4);
    // Cell positions are read from the layout, so the offsets below are whole or half steps of the
    // real spacing.
    const float first = items[0]->transform().localPosition().x;
    const float second = items[1]->transform().localPosition().x;
    // Content moved so that page 2 is in the window's middle.
    grid->transform().SetLocalPosition({-(first + 2 * (second - first)), 0.0f, 0.0f});
    Engine::EventDelegate::Execute(view->onStoppedMoving);
    EXPECT_EQ(Lit(), 2);
    // Exactly between pages 1 and 2.
    grid->transform().SetLocalPosition({-(first + 1.5f * (second - first)), 0.0f, 0.0f});
    // At 1.5 steps pages 1 and 2 are equally far from the middle, and the lower index wins. The
    // drag's end updates the dots just as the glide's end does.
    Engine::EventDelegate::Execute(view->onDragFinished);
    EXPECT_EQ(Lit(), 1);
    // A hidden pager lights nothing new.
    pager->gameObject()->SetActive(false);
    grid->transform().SetLocalPosition({-first, 0.0f, 0.0f});
    // Called directly, so it is UpdateIndex itself that ignores a hidden pager: page 0 is in the
    // middle, yet the index stays 1.
    pager->UpdateIndex();
    EXPECT_EQ(pager->controlIndex, 1);
}
