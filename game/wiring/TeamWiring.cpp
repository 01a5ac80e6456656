#include "game/wiring/TeamWiring.h"

#include "economy/wardrobe/WardRobeManager.h"
#include "missions/level/MissionManager.h"
#include "platform/engine/GameObject.h"
#include "platform/json/Json.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "profile/GameElementManager.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"
#include "run/RunServices.h"
#include "run/chase/RunnerScript.h"
#include "ui/run/RunUIManager.h"
#include "ui/run/TeamCharacterIcon.h"
#include "ui/run/TeamDisplay.h"

#include <algorithm>
#include <string>

namespace TeamWiring {

namespace {

Engine::ObjectRef<TeamDisplay>& Row()
{
    static Engine::ObjectRef<TeamDisplay> row;
    return row;
}

std::string IdOf(const ProfileServices::Record& record)
{
    return record ? record->GetString("Id").value_or("") : "";
}

// The face of each icon in the team's order, so the row reads as the team
// before the interface names the members on it.
void PaintIcons(TeamDisplay& row, const std::vector<TeamPlayer>& team)
{
    for (std::size_t i = 0; i < row.teamIcons.size() && i < team.size(); ++i) {
        TeamCharacterIcon* icon = row.teamIcons[i].get();
        if (!icon) {
            continue;
        }
        const std::string id = team[i].OutfitId();
        if (Engine::UISprite* face = icon->characterSprite.get()) {
            const Rgb c = IconColour(id);
            face->SetColor({c.r, c.g, c.b, 1.0f});
        }
        if (auto* initial = icon->gameObject()->GetComponentInChildren<Engine::UILabel>(true)) {
            initial->SetText(std::string(1, IconInitial(id)));
        }
    }
}

// A member shown as the chaser is as tall as the hero: at the dog's distance
// it would stand between the camera and him and hide his body, so it keeps
// far enough back that its head stays below his feet on screen.
constexpr float kTeamChaseDistance = -4.0f;

void PlaceChaser(bool teamPlays)
{
    GameManager* manager = GameManager::instance;
    Engine::GameObject* follower = manager ? manager->EnemyFollower.get() : nullptr;
    RunnerScript* runner = follower ? follower->GetComponent<RunnerScript>() : nullptr;
    if (!runner) {
        return;
    }
    static float sceneDistance = runner->chaseDistance;
    runner->chaseDistance = teamPlays ? kTeamChaseDistance : sceneDistance;
}

void OnTeamBuilt(const std::vector<TeamPlayer>& team)
{
    const bool plays = team.size() >= 2;
    PlaceChaser(plays);
    if (GameAttribute* run = GameAttribute::instance) {
        run->CharacterInitalLife = plays ? static_cast<float>(team.size()) : kSoloLives;
        run->CharacterLife = run->CharacterInitalLife;
    }
    TeamDisplay* row = Row().get();
    if (RunUIManager* ui = RunUIManager::instance) {
        // The run core dresses the chaser as a member whenever a row exists.
        ui->team = plays ? row : nullptr;
    }
    if (row) {
        row->gameObject()->SetActive(plays);
        if (plays) {
            PaintIcons(*row, team);
        }
    }
}

}  // namespace

ProfileServices::Record OutfitRecord(std::string_view id)
{
    const auto outfit = WardRobeManager::GetOutfitById(id);
    if (!outfit) {
        return nullptr;
    }
    const std::string icon = outfit->CharacterIcon();
    // The outfit's own record, so that a member taking over or shown as the
    // chaser is dressed in its look; the toolkit has no faces, so the icon is
    // a frame in the outfit's colour with its initial.
    Engine::Json doc = outfit->GetRaw().ToJson();
    doc["CharacterIcon"] = icon.empty() ? std::string("Button") : icon;
    return std::make_shared<Orvel::Core::BaseModel>(Orvel::Core::DocRef::Make(std::move(doc)));
}

std::vector<ProfileServices::Record> TeamFor(const IRunMission* mission, std::string_view currentOutfitId)
{
    std::vector<ProfileServices::Record> team;
    if (!mission) {
        return team;
    }
    for (const std::string& id : mission->Team()) {
        if (auto record = OutfitRecord(id)) {
            team.push_back(std::move(record));
        }
    }
    if (const TeamDisplay* row = Row().get(); row && team.size() > row->teamIcons.size()) {
        team.resize(row->teamIcons.size());
    }
    if (team.size() < 2) {
        return {};
    }
    const auto current = std::find_if(team.begin(), team.end(),
                                      [&](const auto& record) { return IdOf(record) == currentOutfitId; });
    if (current != team.end()) {
        std::rotate(team.begin(), current, current + 1);
    } else if (auto own = OutfitRecord(currentOutfitId)) {
        team.pop_back();
        team.insert(team.begin(), std::move(own));
    }
    return team;
}

std::size_t LargestTeam()
{
    std::size_t largest = 0;
    if (const auto missions = Orvel::QuormKodran::Missions::MissionManager::Instance()) {
        for (const auto& mission : missions->AllMissions()) {
            if (mission) {
                largest = std::max(largest, mission->Team().size());
            }
        }
    }
    return largest;
}

void SetTeamRow(TeamDisplay* row) { Row() = row; }

char IconInitial(std::string_view outfitId)
{
    const auto element = GameElementManager::GetGameElementById(outfitId);
    const std::string name = element ? element->Description().value_or("") : "";
    const char first = name.empty() ? '?' : name.front();
    return first >= 'a' && first <= 'z' ? static_cast<char>(first - 'a' + 'A') : first;
}

Rgb IconColour(std::string_view outfitId)
{
    // Far apart on the wheel, so neighbours in a row never look alike.
    static constexpr Rgb kPalette[] = {
        {0.93f, 0.33f, 0.16f}, {0.16f, 0.62f, 0.86f}, {0.45f, 0.30f, 0.70f}, {0.20f, 0.65f, 0.30f},
        {0.85f, 0.62f, 0.15f}, {0.55f, 0.80f, 0.95f}, {0.10f, 0.45f, 0.25f}, {0.90f, 0.35f, 0.65f},
        {0.60f, 0.40f, 0.20f},
    };
    std::size_t h = 0;
    for (char c : outfitId) {
        if (c >= '0' && c <= '9') {
            h = h * 10 + static_cast<std::size_t>(c - '0');
        }
    }
    return kPalette[(h + std::size(kPalette) - 1) % std::size(kPalette)];
}

void Wire()
{
    RunServices::Get().missionTeam = [] {
        const GameManager* manager = GameManager::instance;
        return TeamFor(manager ? manager->CurrentMission.get() : nullptr,
                       PlayerProfile::CurrentOutfitId().value_or(""));
    };
    RunServices::Get().teamBuilt = &OnTeamBuilt;
}

}  // namespace TeamWiring
