#include "missions/level/MissionDisplayManager.h"

#include "missions/level/Mission.h"
#include "missions/level/MissionManager.h"
#include "missions/level/MissionSet.h"
#include "run/controller/GameManager.h"

namespace Orvel::QuormKodran::Missions {

namespace {
constexpr const char* kHide = "HideCurrentMission";
}  // namespace

void MissionDisplayManager::Awake()
{
    instance = this;
    RunUILinks::missionBanner.Set(this, this);
    RegisterMethod(kHide, [this] { HideCurrentMission(); });
    if (Engine::UIWidget* anchor = AnchorWidget.get()) {
        Engine::ObjectRef<MissionDisplayManager> self(this);
        anchor->onChange = [self] {
            if (MissionDisplayManager* host = self.get()) {
                host->HandleOnDimensionsChanged();
            }
        };
    }
}

void MissionDisplayManager::Start()
{
    if (Engine::UIWidget* anchor = AnchorWidget.get()) {
        anchor->UpdateAnchors();
    }
    // A size that was already right at wake-up changed nothing to hear of:
    // the row takes it now, and waits out of sight for its first show.
    HandleOnDimensionsChanged();
}

void MissionDisplayManager::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
    RunUILinks::missionBanner.Clear(this);
}

void MissionDisplayManager::HandleOnDimensionsChanged()
{
    Engine::UIWidget* anchor = AnchorWidget.get();
    if (MissionItemScript* banner = CurrentMission.get(); banner && anchor) {
        banner->UpdateContainer(anchor->width(), anchor->height());
    }
}

bool MissionDisplayManager::isHidePending() const { return IsInvoking(kHide); }

void MissionDisplayManager::ShowCurrentMission(bool shouldHide, bool shouldAnim)
{
    MissionItemScript* banner = CurrentMission.get();
    if (!banner) {
        return;
    }
    if (const GameManager* manager = GameManager::instance; manager && manager->CurrentMission) {
        banner->SetMissionItem(manager->CurrentMission);
    }
    Present(shouldHide, shouldAnim);
}

void MissionDisplayManager::ShowMission(bool shouldHide, std::shared_ptr<IRunMission> mission)
{
    MissionItemScript* banner = CurrentMission.get();
    if (!banner) {
        return;
    }
    if (!mission) {
        if (const auto set = MissionManager::ActiveMissionSet()) {
            if (const auto current = set->CurrentMission()) {
                mission = current->AsRunMission();
            }
        }
    }
    if (mission) {
        banner->SetMissionItem(std::move(mission));
    }
    Present(shouldHide, true);
}

void MissionDisplayManager::Present(bool shouldHide, bool anim)
{
    MissionItemScript* banner = CurrentMission.get();
    // A banner with nothing to say stays out of sight.
    if (!banner->MissionItem()) {
        return;
    }
    banner->Show(anim);
    showing_ = true;
    // One pending hide at a time, timed from the latest show: an earlier one
    // would pull the new banner out before it has been read.
    CancelInvoke(kHide);
    if (shouldHide) {
        Invoke(kHide, hideTime);
    }
}

void MissionDisplayManager::HideCurrentMission()
{
    CancelInvoke(kHide);
    if (!showing_) {
        return;
    }
    showing_ = false;
    if (MissionItemScript* banner = CurrentMission.get()) {
        banner->Hide();
    }
}

// The progress counts on while the banner is in sight (the first coins of a
// run come in under it).
void MissionDisplayManager::Update()
{
    if (!showing_) {
        return;
    }
    if (MissionItemScript* banner = CurrentMission.get()) {
        banner->UpdateDisplay();
    }
}

}  // namespace Orvel::QuormKodran::Missions
