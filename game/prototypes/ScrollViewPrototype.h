#pragma once
// The recycled scroll view both ways: at the top a sideways pager of forty
// cards, one card a window, turned a page at a time on a timer; below, a
// list of two hundred rows under section headers that a stand-in fling
// scrolls through, its few cells recycled as they leave the window. The
// captions say which row each cell shows and which page is current.
// Main thread. Failure: none.

namespace ScrollViewPrototype {

inline constexpr int kPages = 40;
inline constexpr int kRows = 200;
// Long enough for the spring to settle before the next turn.
inline constexpr float kPageSeconds = 1.6f;

void Build();

}  // namespace ScrollViewPrototype
