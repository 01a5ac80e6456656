// What a hit means for the run, the character team, the catch and the revive.

#include "run/controller/GameManager.h"

#include "run/controller/GameAttribute.h"
#include "run/RunServices.h"

#include "framework/messaging/Messages.h"
#include "platform/engine/Time.h"
#include "profile/PlayerProfile.h"

namespace {

using Result = GameAttribute::Result;

bool InTutorial() { return PlayerProfile::ShouldShowTutorial(); }

// Wearing no outfit reads as an empty id, which OnCharacterDied ignores.
std::string CurrentOutfitId() { return PlayerProfile::CurrentOutfitId().value_or(""); }

}  // namespace

// The outcome of the hit is settled first, then the chaser appears and the camera shakes. In the
// tutorial the outcome is skipped but the visible reaction stays.
void GameManager::ShakeCamera(bool hitObstacle)
{
    if (!InTutorial()) {
        CheckGameEnd();
    }
    if (IChaser* chaser = RunLinks::chaser.get()) {
        chaser->ShowRunner();
    }
    if (IFollowCamera* camera = RunLinks::camera.get()) {
        camera->ActiveShake(hitObstacle);
    }
}

// Sorts a hit into one of four outcomes: ignored, a first stumble, absorbed by the board, or the
// end of the run. The order of the tests sets their priority.
void GameManager::CheckGameEnd()
{
    GameAttribute* a = GameAttribute::instance;
    if (!a) {
        return;
    }
    // Must precede the guard below, which returns for any result but Null; otherwise a finished
    // run would not be evaluated for its mission.
    if (a->GameResult == Result::Lose || a->GameResult == Result::Caught) {
        UpdateMission();
    }
    // The player controller deals with these hits itself.
    if (a->HitBuildingEdge || a->IsHitByMovingObstacle || InTutorial() || a->isJetPackOn ||
        a->GameResult != Result::Null) {
        return;
    }
    if (a->ShouldCatch) {
        // A ridden board takes a hit that would end the run; standing dizzy
        // against a train's front instead would stop the hero for good.
        if (a->isBoardOn) {
            if (IRunInterface* ui = RunLinks::ui.get()) {
                ui->SaveOnBoardActive();
            }
            return;
        }
        ShowGameEnd();
        return;
    }
    // The first hit only opens the stumble window, with or without a board. The board is spent on
    // a second hit that lands while the window is open.
    if (!isDizzy) {
        ShowDizzy();
        return;
    }
    // A second hit inside the stumble window.
    if (a->isBoardOn) {
        if (IRunInterface* ui = RunLinks::ui.get()) {
            ui->SaveOnBoardActive();
        }
        return;
    }
    ShowGameEnd();
    if (IRunSound* sound = RunLinks::sound.get()) {
        const Record outfit = PlayerProfile::CurrentOutfit();
        sound->PlayCharacterSpecificSoundFor("hit", outfit ? outfit->GetString("ShortName").value_or("") : "");
    }
}

// Started by name so that EndStumbleWindow can stop it by the same name.
void GameManager::ShowDizzy()
{
    isDizzy = true;
    dizzyTimer = kStumbleWindowSeconds;
    StartCoroutine("StartCoolOff");
}

// Counts the window down once per frame. With 0.01 s left and a frame of 0.016 s the timer falls
// to -0.006, the routine waits one more frame, then the loop ends and the hero is steady again.
Engine::Routine GameManager::StartCoolOff()
{
    while (dizzyTimer >= 0 && isDizzy) {
        dizzyTimer -= Engine::Time::deltaTime;
        co_await Engine::NextFrame{};
    }
    isDizzy = false;
    co_await Engine::NextFrame{};
}

// Clears the flag itself, because a stopped routine does not reach its own reset. Without it the
// first hit after a revive would count as the second.
void GameManager::EndStumbleWindow()
{
    isDizzy = false;
    StopCoroutine("StartCoolOff");
    dizzyTimer = 0;
}

// Settles the catch first, then picks what follows, in this order: board, tutorial, next team
// member, game over.
void GameManager::ShowGameEnd()
{
    GameAttribute* a = GameAttribute::instance;
    IChaser* chaser = RunLinks::chaser.get();
    // A visible chaser performs the catch; without one the result is written here directly.
    if (chaser && RunLinks::chaser.activeInScene()) {
        chaser->ImmediatelyCatchTarget();
    } else if (a) {
        a->GameResult = Result::Caught;
    }
    IRunInterface* ui = RunLinks::ui.get();
    if (a && a->isBoardOn) {
        if (ui) {
            ui->SaveOnBoardActive();
        }
        return;
    }
    if (InTutorial()) {
        if (ui) {
            ui->RestartTutorial();
        }
        return;
    }
    // With 3 lives at the start and 2 left the next member takes over; with 0 left the run ends. A
    // run that started with a single life has no team to fall back on.
    if (a && a->CharacterLife > 0 && a->CharacterInitalLife > 1) {
        ShowNextCharacter();
        return;
    }
    if (IFollowCamera* camera = RunLinks::camera.get()) {
        camera->SetShouldFollow(false);
    }
    // The delay leaves time for a takeover or a revive, both of which cancel this call by its
    // name.
    Invoke("ShowGameOver", kShowGameOverDelay);
}

void GameManager::ShowGameOver()
{
    if (IRunInterface* ui = RunLinks::ui.get()) {
        ui->SetShowSumGUI(true);
        ui->SetShowSaveMe(true);
        ui->ShowGameOver();
    }
}

// Hands the run to the next living member without ending it: report the death, change outfit,
// retarget camera and chaser, then resume track, run state and chaser.
void GameManager::ShowNextCharacter()
{
    CancelInvoke("ShowGameOver");
    IFollowCamera* camera = RunLinks::camera.get();
    if (camera) {
        camera->SetShouldFollow(false);
    }
    // Delivery is synchronous: our own subscription has taken the health
    // point from the replaced member by the time this returns.
    Orvel::MessageBroker::Publish(Orvel::Messages::GameCharacterDied, "outfit", CurrentOutfitId());

    IPlayerController* player = Player();
    Engine::Transform* playerTransform = PlayerTransform();
    // Saved before the outfit changes, while the transform still belongs to the replaced member.
    if (player && playerTransform) {
        player->SetLastPlayerPosition(playerTransform->position());
    }

    if (avatar_) {
        if (const auto next = GetNextAvailableCharacter()) {
            SwitchTeamCharacter(*next);
            const TeamPlayer& member = players[*next];
            // A lasting change: the player keeps wearing this outfit after the run.
            PlayerProfile::SetCurrentOutfitId(member.OutfitId());
            UpdatePlayerOutfit(member.currentOutfit, PlayerProfile::CurrentBoard());
            // Fetched again because the outfit change may have replaced the transform; camera and
            // chaser must follow the current one.
            playerTransform = PlayerTransform();
        }
        if (camera && playerTransform) {
            camera->SetTarget(playerTransform);
        }
        IChaser* chaser = RunLinks::chaser.get();
        IRunInterface* ui = RunLinks::ui.get();
        if (chaser && ui && ui->HasTeamDisplay()) {
            chaser->SetTarget(playerTransform);
            // Looked up after the new outfit became the current one, so the member now running is
            // not also shown as the companion.
            if (const auto runner = GetNextAvailableRunner()) {
                if (chaser->shouldShowInGame()) {
                    chaser->UpdateOutfit(players[*runner].currentOutfit, kTeamCharacterOffset, 1.0f);
                } else {
                    chaser->HideCharacter();
                }
            } else {
                chaser->HideCharacter();
            }
        }
    }

    if (IRunInterface* ui = RunLinks::ui.get()) {
        ui->SetShowSumGUI(false);
    }
    if (ITrackGenerator* track = RunLinks::track.get()) {
        track->ResumeGame();
    }
    if (GameAttribute* a = GameAttribute::instance) {
        a->ResumeGame(a->HitBuildingEdge);
    }
    // After the run state has dropped the catch flag of the hit (see ResumeGame).
    if (IChaser* chaser = RunLinks::chaser.get()) {
        chaser->ResumeRunner();
    }
}

// Revives the hero: lives return to their initial number, the stumble window closes and the team
// gets its health back. The chaser is resumed after the run state.
void GameManager::ResumeGame()
{
    CancelInvoke("ShowGameOver");
    GameAttribute* a = GameAttribute::instance;
    if (a) {
        a->CharacterLife = a->CharacterInitalLife;
    }
    IChaser* chaser = RunLinks::chaser.get();
    if (chaser) {
        if (a && a->GameResult != Result::Caught) {
            a->GameResult = Result::Null;
        }
        if (chaser->shouldShowInGame()) {
            ShowTeamCharacter();
        }
    }
    IRunInterface* ui = RunLinks::ui.get();
    if (ui) {
        ui->SetShowSumGUI(false);
    }
    EndStumbleWindow();
    if (ITrackGenerator* track = RunLinks::track.get()) {
        track->ResumeGame();
    }
    if (a) {
        a->ResumeGame(a->HitBuildingEdge);
    }
    // The chaser takes its resume for a new hit: resumed while the run state
    // still held the catch flag of the hit that ended the run, it would catch
    // the revived hero again and end the run with nobody offered anything.
    if (chaser) {
        chaser->ResumeRunner();
    }
    if (ui) {
        ui->ShowCurrentHighScore();
        ui->SetShowSaveMe(false);
    }
    // Precedes UpdateTeam, so the interface draws the restored health.
    ResetTeamHealth();
    if (ui) {
        ui->UpdateTeam(players);
    }
}

void GameManager::OnCharacterDied(const Orvel::MessageParameters* parameters)
{
    // An inactive controller, or a message without an object payload, changes nothing.
    if (!gameObject()->activeInHierarchy() || !parameters || !parameters->is_object()) {
        return;
    }
    const auto it = parameters->find("outfit");
    if (it == parameters->end() || it->is_null()) {
        return;
    }
    // An id sent as something other than text is compared in its JSON form, so the number 7
    // matches the outfit "7".
    const std::string outfit = it->is_string() ? it->get<std::string>() : it->dump();
    if (outfit.empty()) {
        return;
    }
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i].OutfitId() == outfit) {
            // Takes one point from the first member wearing that outfit; once the health is no
            // longer above 0, the two searches below pass over that member.
            ReduceHealth(i, 1.0f);
            return;
        }
    }
}

void GameManager::ReduceHealth(std::size_t member, float amount)
{
    if (member < players.size()) {
        players[member].ReduceHealthBy(amount);
    }
}

// Appends the mission's team to players, skipping null outfits. The list is not emptied here, so
// it is expected to be empty beforehand.
void GameManager::SetUpTeam()
{
    std::vector<std::string> lent;
    if (const auto& team = RunServices::Get().missionTeam) {
        for (const auto& outfit : team()) {
            if (outfit) {
                players.emplace_back(outfit, 1.0f, 1.0f);
                // The id comes from the member just built, so the lent ids match those
                // ShowNextCharacter later makes current.
                lent.push_back(players.back().OutfitId());
            }
        }
    }
    // The mission lends its team: a takeover wears the next member's outfit
    // whether the player owns it or not.
    PlayerProfile::LendOutfits(std::move(lent));
    if (const auto& built = RunServices::Get().teamBuilt) {
        built(players);
    }
}

void GameManager::ResetTeamHealth()
{
    for (TeamPlayer& member : players) {
        member.ResetHealth();
    }
}

// Returns an index into players, in team order: healths 0, 1, 1 give 1. No value means nobody is
// left.
std::optional<std::size_t> GameManager::GetNextAvailableCharacter() const
{
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i].currHealth > 0) {
            return i;
        }
    }
    return std::nullopt;
}

// Like the search above, but skips the outfit being worn: with healths 0, 1, 1 and member 1
// running, the answer is 2.
std::optional<std::size_t> GameManager::GetNextAvailableRunner() const
{
    const std::string current = CurrentOutfitId();
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (players[i].currHealth > 0 && players[i].OutfitId() != current) {
            return i;
        }
    }
    return std::nullopt;
}

void GameManager::DressChaserAs(const TeamPlayer& member)
{
    if (IChaser* chaser = RunLinks::chaser.get()) {
        chaser->UpdateOutfit(member.currentOutfit, kTeamCharacterOffset, 1.0f);
    }
}

void GameManager::ShowTeamCharacter()
{
    IChaser* chaser = RunLinks::chaser.get();
    if (!chaser) {
        return;
    }
    // The chaser follows the current hero even without a team display. Only its outfit depends on
    // the display and on a spare living member; lacking either, it keeps what it wears.
    chaser->SetTarget(PlayerTransform());
    IRunInterface* ui = RunLinks::ui.get();
    if (ui && ui->HasTeamDisplay()) {
        if (const auto runner = GetNextAvailableRunner()) {
            DressChaserAs(players[*runner]);
        }
    }
}
