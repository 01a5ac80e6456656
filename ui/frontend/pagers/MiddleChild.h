#pragma once
// Which child of a scroll panel's content is, or is about to be, in the
// panel's middle: the centre of the panel's window moved back by a little of
// the travel its momentum still has, then the nearest active child, the
// earlier one on a tie. Shared by the pager and the carousel. Main thread.
// Nothing fails: a panel without active children gives 0.

namespace Engine {
class UIScrollView;
}

namespace MiddleChild {

// Spring strength and seconds of the travel still to come.
inline constexpr float kStrength = 8.0f;
inline constexpr float kSeconds = 2.0f;
// How much of that travel moves the picking point.
inline constexpr float kLead = 0.01f;

int Index(const Engine::UIScrollView& view);

}  // namespace MiddleChild
