/*
 * Covers two ways of scaling a pager's items. Carousel enlarges the middle child when the scroll
 * view reports the end of a drag or a glide, while ScaleScrollItem sizes its own object by
 * distance as frames run. The tests place the content by hand, then fire the view's delegates or
 * run a frame.
 */
#include "ui/frontend/pagers/Carousel.h"
#include "ui/frontend/pagers/ScaleScrollItem.h"

#include "ui/frontend/pagers/PagersFixture.h"

#include "platform/widgets/EventDelegate.h"

#include <gtest/gtest.h>

namespace {

using CarouselTest = PagersFixture;

}  // namespace

TEST_F(CarouselTest, TheMiddleChildGrowsAndStaysGrownWhenTheMiddleMovesOn)
{
    Build(3);
    auto* carousel = viewObject->AddComponent<Carousel>();
    carousel->scrollview = view;
    for (Engine::GameObject* item : items) {
        carousel->ScrollViewChildObjects.emplace_back(item);
    }
    Frames(1);
    const float first = items[0]->transform().localPosition().x;
    // The spacing is measured after layout. Moving the grid left by a child's own position brings
    // that child to the middle.
    const float step = items[1]->transform().localPosition().x - first;
    grid->transform().SetLocalPosition({-(first + step), 0.0f, 0.0f});
    // Nothing was really dragged, so the event that makes the carousel look again is fired by
    // hand.
    Engine::EventDelegate::Execute(view->onDragFinished);
    EXPECT_FLOAT_EQ(items[1]->transform().localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(items[0]->transform().localScale().x, 1.0f);
    grid->transform().SetLocalPosition({-(first + 2 * step), 0.0f, 0.0f});
    Engine::EventDelegate::Execute(view->onStoppedMoving);
    EXPECT_FLOAT_EQ(items[2]->transform().localScale().x, 1.2f);
    EXPECT_FLOAT_EQ(items[1]->transform().localScale().x, 1.2f) << "kept";
}

TEST_F(CarouselTest, AnItemShrinksByItsDistanceFromTheMiddleDownToEightTenths)
{
    Build(1);
    Engine::GameObject* item = items[0];
    item->AddComponent<ScaleScrollItem>();
    struct Case {
        float offCentre;  // in cells
        float scale;
    };
    // The scale is 1 less 0.2 per cell of distance, on either side: half a cell gives 0.9, one
    // cell 0.8, and three cells still 0.8 because that is the floor.
    for (const Case c : {Case{0.0f, 1.0f}, Case{0.5f, 0.9f}, Case{-1.0f, 0.8f}, Case{3.0f, 0.8f}}) {
        grid->transform().SetLocalPosition({-item->transform().localPosition().x, 0.0f, 0.0f});
        // The grid has just centred the item, so shifting the view is what moves it off: 0.5 of a
        // cell is 150 units.
        viewObject->transform().SetLocalPosition({c.offCentre * kCell, 0.0f, 0.0f});
        Frames(1);
        EXPECT_NEAR(item->transform().localScale().x, c.scale, 1e-4f) << c.offCentre;
    }
}
