/*
 * Gives calendar tests a small world in which a login day can be claimed, with or without a video
 * ad. The constructor resets the engine and ads, writes five reward days to the settings file and
 * places the mystery box. A test then usually sets the earlier claim state, opens the panel, taps
 * its buttons and reads the profile, the cells and the recorded boxes. Time in the world passes
 * only when Seconds steps frames.
 */
#pragma once
// A login calendar over days the test writes into the game settings' cached
// copy, a panel built as small as its script needs, a device clock the test
// moves, and a mystery-box popup that opens a box as the real one does: its
// first tap takes one from the player's stock.

#include "missions/events/CalendarItemScript.h"
#include "missions/events/CalendarScript.h"
#include "missions/events/DailyCalendarReward.h"

#include "ads/AdManager.h"
#include "ads/LocalVideoAd.h"
#include "framework/support/FrameworkFixtures.h"
#include "framework/util/Util.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/World.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICollider.h"
#include "platform/widgets/UIGrid.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "profile/GameSettingsManager.h"
#include "profile/PlayerProfile.h"
#include "profile/support/ProfileFixture.h"
#include "ui/run/RunUILinks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace CalendarTestSupport {

namespace M = Orvel::QuormKodran::Missions;
using Orvel::Ads::AdManager;
using Orvel::Ads::LocalVideoAd;

// Used both to register the cell and as the panel's template name, so the two cannot drift apart.
inline constexpr const char* kCellTemplate = "TestCalendarCell";

// Opens like the real popup: the box it shows is taken from the stock.
class OpeningMysteryBox : public Engine::Component, public IRunMysteryBox {
public:
    // Keeps the arguments of one request. The type is copied into a string because the view it
    // arrives in need not outlive the call.
    struct Opened {
        std::string type;
        bool isChallenge;
        bool openOnce;
    };
    std::vector<Opened> opened;

    // Always reports closed, so code that waits for the popup to go away can carry on at once.
    bool IsShowing() const override { return false; }
    void ShowMysterybox(std::string_view spinType, bool isChallenge, bool openOnce) override
    {
        opened.push_back({std::string(spinType), isChallenge, openOnce});
        // Challenge boxes are not counted in the ordinary stock, so only the other kind takes one
        // from it.
        if (!isChallenge) {
            PlayerProfile::UpdateMysteryBoxes(-1);
        }
    }
    void Awake() override { RunUILinks::mysteryBox.Set(this, this); }
    void OnDestroy() override { RunUILinks::mysteryBox.Clear(this); }
    std::string TypeName() const override { return "OpeningMysteryBox"; }
};

// Makes an object with the sprite, collider and button together; Tap needs the button on the
// object itself.
inline Engine::GameObject* MakeButton(const std::string& name, Engine::GameObject* parent)
{
    Engine::GameObject* o = Engine::GameObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    o->AddComponent<Engine::UISprite>();
    o->AddComponent<Engine::UICollider>();
    o->AddComponent<Engine::UIButton>();
    return o;
}

inline Engine::UILabel* MakeLabel(const std::string& name, Engine::GameObject* parent)
{
    Engine::GameObject* o = Engine::GameObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    return o->AddComponent<Engine::UILabel>();
}

// The constructor calls this for each test, and the check makes later calls harmless when the
// template is still registered.
inline void RegisterCellTemplate()
{
    if (Engine::Templates::Has(kCellTemplate)) {
        return;
    }
    Engine::Templates::Register(kCellTemplate, [] {
        Engine::GameObject* cell = Engine::GameObject::Create(kCellTemplate);
        // The cell stays inactive until its script has all its parts, and is switched on just
        // before it is returned.
        cell->SetActive(false);
        cell->AddComponent<Engine::UISprite>();
        cell->AddComponent<Engine::UICollider>();
        cell->AddComponent<Engine::UIButton>();
        auto* script = cell->AddComponent<M::CalendarItemScript>();
        script->DayLabel = MakeLabel("Day", cell);
        script->AmtLabel = MakeLabel("Amount", cell);
        Engine::GameObject* icon = Engine::GameObject::Create("Icon");
        icon->transform().SetParent(&cell->transform(), false);
        script->Icon = icon->AddComponent<Engine::UISprite>();
        script->Overlay = Engine::GameObject::Create("Overlay");
        script->Overlay->transform().SetParent(&cell->transform(), false);
        // A bare object with no sprite or button of its own: enough for a script that shows or
        // hides it, but not something Tap can press.
        script->claimButton = Engine::GameObject::Create("VideoMark");
        script->claimButton->transform().SetParent(&cell->transform(), false);
        cell->SetActive(true);
        return cell;
    });
}

class CalendarTest : public TestSupport::ProfileTest {
protected:
    CalendarTest()
    {
        Engine::ResetWorld();
        Engine::MainThread::Adopt();
        // Ad state is static, so it is reset here as well as in the destructor; a test starts
        // clean even after one that left ads loaded.
        AdManager::ResetForTests();
        Orvel::Util::IsInternetReachable(true);
        RegisterCellTemplate();
        // An item of coins, one of mirsels worth 10 apiece, then a box.
        UseDays(R"([{"d":1,"r":"","qty":2,"it":"IAC-001"},)"
                R"({"d":2,"r":"","qty":5,"it":"IAM-001"},)"
                R"({"d":3,"r":"","qty":1,"it":"IAC-001"},)"
                R"({"d":4,"r":"","qty":5,"it":"IAM-001"},)"
                R"({"d":5,"r":"rare","qty":1,"it":""}])");
        // Created after ResetWorld, which would otherwise sweep it away with the old objects.
        box = Engine::GameObject::Create("MysteryBox")->AddComponent<OpeningMysteryBox>();
    }
    // The world goes first, so the objects in it are torn down before the popup link is reset. The
    // settings file is removed before the cached settings are cleared, or a later read could bring
    // these days back. The error code keeps a missing file from throwing inside a destructor.
    ~CalendarTest() override
    {
        AdManager::ResetForTests();
        Engine::ResetWorld();
        RunUILinks::mysteryBox.Reset();
        std::error_code ec;
        std::filesystem::remove(TestSupport::Persistent() / "jsons" / "gamesettings", ec);
        GameSettingsManager::Instance()->Clear();
    }

    // The days are pasted in as raw JSON and must form a valid array: UseDays("[]") writes
    // {"gamesettings":[{"drwd":14400,"dr":[]}]}.
    static void UseDays(const std::string& days, int drwd = 14400)
    {
        TestSupport::WriteFile(TestSupport::Persistent() / "jsons" / "gamesettings",
                               R"({"gamesettings":[{"drwd":)" + std::to_string(drwd) + R"(,"dr":)" + days + "}]}");
        // Drops the settings already in memory; without this the new file would go unnoticed.
        GameSettingsManager::Instance()->Clear();
    }

    // The claim state as the profile keeps it: last day, its time, claims in the window.
    void ClaimedBefore(int lastDay, std::int64_t secondsAgo, int claims = 1)
    {
        PlayerProfile::SetLastClaimedDay(lastDay);
        // Counted back from the test's own clock: 60 means a minute before now, and a negative
        // value would lie in the future.
        PlayerProfile::SetLastClaimedTimeStamp(now - secondsAgo);
        PlayerProfile::SetNumClaims(claims);
    }

    // Returns the first reward with that day number, or null when the calendar has none, so check
    // the result before using it.
    static std::shared_ptr<M::DailyCalendarReward> DayOf(int day)
    {
        for (auto& reward : M::DailyCalendarReward::All()) {
            if (reward->Day() == day) {
                return reward;
            }
        }
        return nullptr;
    }

    // The panel, closed, with everything its script reads.
    M::CalendarScript* BuildPanel()
    {
        Engine::GameObject* object = Engine::GameObject::Create("CalendarPanel");
        // Left inactive on return, so a test can still change the state or the fields before the
        // script opens; OpenPanel does the activation.
        object->SetActive(false);
        auto* panel = object->AddComponent<M::CalendarScript>();
        Engine::GameObject* grid = Engine::GameObject::Create("Grid");
        grid->transform().SetParent(&object->transform(), false);
        panel->m_Grid = grid->AddComponent<Engine::UIGrid>();
        panel->m_CalendarItemTemplate = kCellTemplate;
        panel->CurrDayLabel = MakeLabel("CurrDay", object);
        panel->CurrItemAmtLabel = MakeLabel("CurrAmount", object);
        Engine::GameObject* icon = Engine::GameObject::Create("CurrIcon");
        icon->transform().SetParent(&object->transform(), false);
        panel->CurrItemIcon = icon->AddComponent<Engine::UISprite>();
        Engine::GameObject* row = Engine::GameObject::Create("Buttons");
        row->transform().SetParent(&object->transform(), false);
        panel->ClaimButton = MakeButton("ClaimButton", row);
        panel->WatchAdButton = MakeButton("WatchAdButton", row);
        // Sits under the watch-ad button and therefore disappears along with it.
        panel->claimLabel = MakeLabel("ClaimLabel", panel->WatchAdButton.get());
        panel->CloseButton = MakeButton("CloseButton", object);
        return panel;
    }

    // Lets 0.3 seconds pass after opening, nine frames, so work the script spreads over its first
    // frames is done. Claim state must be set before this call.
    M::CalendarScript* OpenPanel()
    {
        M::CalendarScript* panel = BuildPanel();
        panel->gameObject()->SetActive(true);
        Seconds(0.3f);
        return panel;
    }

    // Refuses to press a button that is missing or hidden, also when only a parent is hidden. A
    // failed ASSERT returns from this helper alone, and the test goes on.
    static void Tap(Engine::GameObject* button)
    {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << button->name() << " is hidden";
        Engine::EventDelegate::Execute(button->GetComponent<Engine::UIButton>()->onClick);
    }

    // Returns 0 when nothing is selected, which works as a marker because the days set up here
    // start at 1.
    static int SelectedDay(const M::CalendarScript& panel)
    {
        const M::DailyCalendarReward* reward = panel.Selected();
        return reward ? reward->Day() : 0;
    }

    // Skips empty entries and cells without a reward, and returns null if no cell shows that day.
    static M::CalendarItemScript* Cell(const M::CalendarScript& panel, int day)
    {
        for (const auto& cell : panel.ItemList) {
            if (cell && cell->Reward() && cell->Reward()->Day() == day) {
                return cell.get();
            }
        }
        return nullptr;
    }

    // Rounds to the nearest whole frame of a thirtieth of a second: 0.3 gives 9 frames, while 0.01
    // gives none and no time passes at all.
    static void Seconds(float s)
    {
        const float dt = 1.0f / 30.0f;
        Engine::StepFrames(static_cast<int>(s / dt + 0.5f), dt);
    }

    // Ads must be allowed to fill before the refresh asks for one. The extra 0.1 seconds adds
    // about three frames, so rounding cannot leave the video just short of loaded.
    static void LoadVideo()
    {
        AdManager::SetFill(true);
        AdManager::RefreshAds();
        Seconds(LocalVideoAd::kLoadSeconds + 0.1f);
        ASSERT_TRUE(AdManager::IsReady());
    }

    // A plain pointer to a component in the engine's world; it must not be used once the world has
    // been reset.
    OpeningMysteryBox* box = nullptr;
};

}  // namespace CalendarTestSupport
