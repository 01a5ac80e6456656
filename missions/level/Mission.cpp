/*
 * Judges one level goal by its script and shows the result to the run. CheckStatus keeps a success
 * in LastStatus, which UpdateText and IsComplete then rely on, until ResetStatus clears it
 * together with the word challenge. Before a script call made here, BindGameStats gives the script
 * the run's statistics. The enemy getters share one record that Enemy() looks up and caches. The
 * run holds a mission through the RunView handed out by AsRunMission, and FromRunMission leads
 * back from that view to the mission.
 */
#include "missions/level/Mission.h"

#include "framework/scripting/GameScriptManager.h"
#include "framework/scripting/ScriptConversions.h"
#include "framework/scripting/ScriptLocalStorage.h"
#include "missions/level/MissionEnemyManager.h"
#include "missions/level/MissionManager.h"
#include "platform/engine/Debug.h"
#include "platform/json/Json.h"
#include "profile/GameElementManager.h"
#include "profile/GameStats.h"
#include "run/chase/EnemyType.h"
#include "run/controller/GameManager.h"

#include <algorithm>
#include <functional>

namespace Orvel::QuormKodran::Missions {

// Forwards to the mission by plain reference, so it may not outlive it. The mission owns its view,
// and the pointers from AsRunMission own the mission, which keeps the two together.
class Mission::RunView final : public IRunMission {
public:
    explicit RunView(Mission& mission) : mission_(mission) {}
    Mission& mission() const { return mission_; }

    std::string Id() const override { return mission_.MissionId(); }
    std::string MissionType() const override { return mission_.MissionType(); }
    std::string MissionChaseType() const override { return mission_.MissionChaseType(); }
    std::string MissionEnemyType() const override { return mission_.MissionEnemyType(); }
    std::string EnvType() const override { return mission_.EnvType(); }
    bool IsComplete() const override { return mission_.IsComplete(); }
    bool ShowCutScene() const override { return mission_.ShowCutScene(); }
    std::string UpdateText() const override { return mission_.UpdateText(); }
    float CompletionPercentage() const override { return mission_.CompletionPercentage(); }
    bool IsWordChallenge() const override { return mission_.IsWordChallenge(); }
    std::string WordChallengeDisplay() const override { return mission_.WordChallengeDisplay(); }
    std::string NextAlphabet() const override { return mission_.NextAlphabet(); }
    std::vector<std::string> Team() const override { return mission_.Team(); }
    std::string SpinType() const override { return mission_.SpinType(); }
    std::string MissionCardTexture() const override { return mission_.MissionCardTexture(); }
    void ResetStatus() override { mission_.ResetStatus(); }

private:
    Mission& mission_;
};

namespace {

// The text id, or the integer id in decimal ("0" when there is neither).
std::string IdOf(const Orvel::Core::BaseModel& record)
{
    auto text = record.GetString("id");
    if (text && !text->empty()) {
        return *text;
    }
    return std::to_string(record.TryGetLong("id").value);
}

}  // namespace

// The base needs the id before this object's own Id() can be used, so it is read through a
// temporary BaseModel on the same document. The view only stores the reference to *this here and
// calls nothing on it yet.
Mission::Mission(Orvel::Core::DocRef doc)
    : ScriptChallenge(doc, IdOf(Orvel::Core::BaseModel(doc))), runView_(std::make_unique<RunView>(*this))
{
}

// Defined here because unique_ptr needs the complete RunView to delete it, and the header only
// declares that class.
Mission::~Mission() = default;

std::optional<std::string> Mission::Id() const { return IdOf(*this); }

void Mission::BindGameStats()
{
    // A mission built before the run controller woke would otherwise never
    // see the run's statistics; the record is looked up again at each call.
    GameManager* manager = GameManager::instance;
    // Without a controller or a statistics record the script's gameStats is left as it was.
    if (manager && manager->PlayerGameStats) {
        Script().SetGlobal("gameStats", manager->PlayerGameStats.get());
    }
}

bool Mission::CheckStatus()
{
    // Success is latched: statistics that fall back later can't undo it, only ResetStatus does.
    if (LastStatus) {
        return true;
    }
    BindGameStats();
    LastStatus = ScriptChallenge::CheckStatus();
    return LastStatus;
}

std::string Mission::ShowWordIn(std::string text) const
{
    // An empty word is turned away because find would match it at each position.
    if (!wordChallenge || wordChallenge->ExpectedValue.empty()) {
        return text;
    }
    const std::string& word = wordChallenge->ExpectedValue;
    const std::string display = wordChallenge->DisplayValue();
    // The search goes on behind the inserted text, so a display that itself contains the word
    // isn't replaced again and the loop ends. A match at 5 with a display of 20 characters resumes
    // at 25.
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + display.size())) {
        text.replace(at, word.size(), display);
    }
    return text;
}

std::string Mission::UpdateText()
{
    // A finished mission shows its plain description, and the script isn't run for it.
    if (LastStatus) {
        return ShowWordIn(Description());
    }
    // A challenge the script creates while making the text shows from the next call on.
    const bool hadChallenge = wordChallenge.has_value();
    BindGameStats();
    std::string text = Script().Execute<std::string>(UpdateTextFunction);
    return hadChallenge ? ShowWordIn(std::move(text)) : text;
}

float Mission::CompletionPercentage()
{
    BindGameStats();
    return ScriptChallenge::CompletionPercentage();
}

// A reading of 0.79 ends the test after one call. 0.85 needs a second call for the upper bound,
// and a full 1.0 fails there.
bool Mission::IsAlmostComplete() { return CompletionPercentage() >= 0.8f && CompletionPercentage() < 1.0f; }

void Mission::ResetStatus()
{
    LastStatus = false;
    // Dropping the old word lets SetWordChallenge accept a new one, as it ignores words while one
    // is held.
    wordChallenge.reset();
}

Engine::Json Mission::GetDataValue(std::string_view key) { return MissionManager::Instance()->GetDataValue(key); }

void Mission::SetDataValue(std::string_view key, Engine::Json value)
{
    auto manager = MissionManager::Instance();
    // The whole dictionary is saved under one key: that text must stay
    // within what a script may store.
    Engine::Json after = manager->Data();
    // The write is tried on a copy, so a refused value leaves the manager's dictionary untouched.
    // The value is copied here because it is still needed for the real write below.
    after[std::string(key)] = value;
    if (!ScriptLocalStorage::AcceptWrite(MissionManager::DataKey, Engine::JsonIO::Dump(after).size())) {
        return;
    }
    manager->SetDataValue(key, std::move(value));
}

void Mission::SetWordChallenge(std::string word)
{
    if (!wordChallenge) {
        wordChallenge.emplace(std::move(word));
    }
}

std::string Mission::WordChallengeDisplay() const { return wordChallenge ? wordChallenge->DisplayValue() : ""; }

std::string Mission::NextAlphabet() const { return wordChallenge ? wordChallenge->NextAlphabet() : ""; }

std::shared_ptr<MissionEnemy> Mission::Enemy() const
{
    // The list pointer is the cache key. Holding the list keeps its address from being reused by a
    // newer one, so equal pointers do mean the same list. A mission without a record caches that
    // null too, and is searched for again only when the list changes or is null.
    auto list = MissionEnemyManager::AllMissionEnemies();
    if (!list || list != enemyList_) {
        enemy_ = MissionEnemyManager::GetMissionEnemy(MissionId());
        enemyList_ = std::move(list);
    }
    return enemy_;
}

std::string Mission::MissionEnemyType() const
{
    const auto enemy = Enemy();
    return enemy ? enemy->EnemyType() : "";
}

std::string Mission::MissionChaseType() const
{
    const auto enemy = Enemy();
    return enemy ? enemy->ChaseType() : "";
}

std::string Mission::MissionType() const
{
    const auto enemy = Enemy();
    return enemy ? enemy->MissionType() : "";
}

bool Mission::ShowCutScene() const
{
    const auto enemy = Enemy();
    return enemy && enemy->ShowCutScene();
}

std::vector<std::string> Mission::ItemTypes() const
{
    const auto enemy = Enemy();
    return enemy ? enemy->ItemTypes() : std::vector<std::string>{};
}

std::string Mission::EnvType() const
{
    const auto enemy = Enemy();
    // Only "ext" gives the outside; another value, an empty one or no enemy record gives
    // "HouseEnv".
    return enemy && enemy->EnvType() == "ext" ? "OutsideEnv" : "HouseEnv";
}

std::string Mission::MissionCardTexture() const
{
    const std::string chase = MissionChaseType();
    const std::string enemy = MissionEnemyType();
    if (chase == ChaseType::Chase && enemy == EnemyType::Dog) {
        return "D_Chase";
    }
    if (chase == ChaseType::Chase && enemy == EnemyType::Grakkle) {
        return "G_Chase";
    }
    // The fallback for whatever pair is left, including a mission without an enemy record, whose
    // two types are empty.
    return "G_Evade";
}

std::vector<std::string> Mission::Team() const
{
    std::vector<std::string> team;
    const Engine::Json* value = GetRaw().Find("team");
    if (!value || value->is_null()) {
        return team;
    }
    const std::string tag = "[Mission] " + MissionId() + ": ";
    if (!value->is_array()) {
        Engine::Debug::LogWarning(tag + "\"team\" is not a list; the level is played alone");
        return team;
    }
    for (const auto& entry : *value) {
        // An entry that isn't text is dumped only to name it in the warning: 7 gets no catalogue
        // lookup, so its element stays null and it is left out.
        const std::string id = entry.is_string() ? entry.get<std::string>() : entry.dump();
        const auto element = entry.is_string() ? GameElementManager::GetGameElementById(id) : nullptr;
        if (!element || element->Type() != "character") {
            Engine::Debug::LogWarning(tag + "team member " + id + " is no character; left out");
            continue;
        }
        // A member named twice would take two lives for one death.
        if (std::find(team.begin(), team.end(), id) != team.end()) {
            Engine::Debug::LogWarning(tag + "team member " + id + " is named twice; kept once");
            continue;
        }
        team.push_back(id);
    }
    return team;
}

std::shared_ptr<IRunMission> Mission::AsRunMission()
{
    // The aliasing constructor shares the mission's reference count but points at the view, so a
    // run holding the view keeps the mission alive. The mission must already be owned by a
    // shared_ptr, or shared_from_this throws.
    return std::shared_ptr<IRunMission>(shared_from_this(), runView_.get());
}

Mission* Mission::FromRunMission(IRunMission& mission)
{
    // Another implementation of IRunMission fails the cast and gives null. The pointer returned
    // owns nothing, so the caller must keep the run view or the mission held while using it.
    auto* view = dynamic_cast<RunView*>(&mission);
    return view ? &view->mission() : nullptr;
}

}  // namespace Orvel::QuormKodran::Missions
