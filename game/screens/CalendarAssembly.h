#pragma once
// The login calendar's panel and the home's daily free gift, built in code:
// the panel (title, a grid of day cells from its cell template, the selected
// day's row, CLAIM and WATCH VIDEO, close) opened by the popup registry's
// ShowCalendar, and the daily reward button's countdown with the manager that
// gives the gift. Also fills the home's seams for both. Main thread.
// Failure: none; without a popup registry the panel is built but nothing opens it.

namespace Engine {
class GameObject;
}
struct HomeServices;

namespace CalendarAssembly {

inline constexpr const char* kCellTemplate = "CalendarItem";

// Builds the panel, closed, under `uiRoot` and hands it to the popup registry.
Engine::GameObject* Build(Engine::GameObject* uiRoot);

// The home's calendar and daily reward buttons lead somewhere from now on.
void FillHomeSeams(HomeServices& services);

// Puts the countdown and the gift's manager on the home's daily reward button.
void AttachDailyReward(Engine::GameObject* dailyRewardButton);

}  // namespace CalendarAssembly
