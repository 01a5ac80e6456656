// The report in three sections: gathering it from the running game, its JSON
// form, and reading that form back.

#include "game/GameReport.h"

#include "economy/boards/Board.h"
#include "economy/boards/PlayerBoard.h"
#include "economy/wardrobe/PlayerOutfit.h"
#include "framework/startup/GameInitializer.h"
#include "game/templates/SceneryTemplates.h"
#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"
#include "profile/GameStats.h"
#include "run/chase/EvaderController.h"
#include "run/chase/RunnerScript.h"
#include "run/controller/GameManager.h"
#include "run/player/PlayerControllerScript.h"
#include "run/player/PlayerHost.h"
#include "run/track/LevelDesigner.h"
#include "run/track/TrackFloor.h"
#include "platform/widgets/UILabel.h"
#include "profile/PlayerProfile.h"
#include "ui/run/GameOverPanelScript.h"
#include "ui/run/RunUIManager.h"
#include "world/ObjectPool.h"

#include <fstream>
#include <limits>
#include <map>
#include <string>
#include <type_traits>

using Engine::Json;

// ---- gathering from the running game --------------------------------------

namespace {

// The null test lets callers pass an instance pointer straight in, alive or not. Being active in
// the hierarchy is what counts, so a component whose object is switched off reads as not running.
bool Running(const Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

// The outfit an enemy's look was dressed in.
std::string OutfitOf(const Engine::GameObject* look)
{
    const PlayerOutfit* outfit = look ? look->GetComponentInChildren<PlayerOutfit>(true) : nullptr;
    // An empty text stands for several cases alike: no look, no outfit component under it, no
    // outfit set on that component, or an outfit without an "Id". A reader of the report can't
    // tell them apart.
    return outfit && outfit->m_Outfit ? outfit->m_Outfit->GetString("Id").value_or("") : "";
}

// Needs the run controller, but the pool, the track and both enemies may be absent; the fields
// they would fill then keep their defaults. The controller's place and the pool's place are
// recorded separately, so a reader can compare the two.
GameReport::Level GatherLevel(const GameManager& manager)
{
    GameReport::Level level;
    level.number = manager.Level;
    level.environment = manager.EnvType;
    if (const ObjectPool* pool = ObjectPool::instance) {
        level.poolEnvironment = pool->currentEnv;
    }
    if (const LevelDesigner* track = LevelDesigner::instance) {
        for (const TrackFloor* piece : track->ActiveFloorList) {
            const auto* dress = piece->GetComponent<SceneryTemplates::EnvironmentDress>();
            // A piece without a dress gives two null sides and is counted under no place.
            const Engine::GameObject* house = dress ? dress->house.get() : nullptr;
            const Engine::GameObject* outside = dress ? dress->outside.get() : nullptr;
            // The two sides are tested independently, so a piece that shows both adds to two
            // counts. Three pieces showing only their house and one showing house and outside give
            // 4 for the house name and 1 for the outside name, if the names differ; the counts can
            // therefore add up to more than the number of pieces.
            if (house && house->activeSelf()) {
                ++level.floorPlaces[house->name()];
            }
            if (outside && outside->activeSelf()) {
                ++level.floorPlaces[outside->name()];
            }
        }
    }
    const RunnerScript* chaser = RunnerScript::instance;
    const EvaderController* evader = EvaderController::instance;
    // A single running enemy is needed here and in the next branch, so that the outfit has one
    // clear owner.
    if (Running(chaser) && !Running(evader)) {
        level.enemy = "chaser";
        level.enemyOutfit = OutfitOf(chaser->runnerOutfit.get());
    } else if (Running(evader) && !Running(chaser)) {
        level.enemy = "evader";
        level.enemyOutfit = OutfitOf(evader->EvaderMesh.get());
    } else if (Running(chaser)) {
        // Reached with the chaser running only when the evader runs too, since the first branch
        // took the other case. The report then says "both" and leaves the outfit empty; with
        // neither running, both texts stay empty.
        level.enemy = "both";
    }
    return level;
}

}  // namespace

// Each source is tested for null on its own, so one missing owner doesn't keep the others out of
// the report. The values are copied into the report piece by piece, and nothing here changes the
// game's state on purpose: it must run while the session's objects still hold their last values.
GameReport GameReport::Gather(const RunCensus& census)
{
    GameReport out;
    out.census = census.samples();
    if (const auto* p = PlayerControllerScript::instance) {
        const Engine::Vector3 pos = p->transform().position();
        // The values are matched to the struct's fields by position, so a reordered field in
        // Player must be reordered here as well; neighbouring floats would swap without a compile
        // error. The last two are placeholders for the board, filled in below if the hero has one.
        out.player = Player{static_cast<int>(p->PlayerLane), pos.x, pos.y, pos.z, p->runTime, p->m_fixedUpdate,
                            OutfitOf(p->gameObject()), {}, false};
        if (const auto* board = p->gameObject()->GetComponent<PlayerBoard>()) {
            out.player->board = board->m_Board() ? board->m_Board()->Id().value_or("") : "";
            // The board's id and its visibility are separate facts: a board can be fitted, and so
            // named above, while its object is missing or inactive and this stays false.
            out.player->boardShown = board->BoardObject && board->BoardObject->activeInHierarchy();
        }
    }
    if (const GameStats* s = PlayerHost::Current().PlayerGameStats()) {
        // Also matched by position. The first seven fields are all ints, so a changed order in
        // Stats would still compile and put counts under the wrong names.
        out.stats = Stats{s->jumps_in_run,        s->lane_change,         s->rolls_in_run(),
                          s->stumbles_in_run,     s->dodges_in_run,       s->bump_trains_in_run,
                          s->bump_signals_in_run, s->run_time(),          s->run_end_time};
    }
    if (const auto* a = GameAttribute::instance) {
        out.run = Run{a->distance, a->coin, a->isPlaying, a->GameResult};
    }
    if (const auto* ui = RunUIManager::instance) {
        out.runs = Runs{ui->runsStarted, ui->runsEnded, ui->lastDistance, ui->lastCoins,
                        static_cast<GameAttribute::Result>(ui->lastResult)};
        // The steps are copied out of the journal. An interface with nothing in its journal gives
        // a present but empty list, which differs from having no interface at all.
        out.interfaceSteps = std::vector<Json>(ui->journal().begin(), ui->journal().end());
        out.notice = ui->notice();
    }
    if (const auto* ui = RunUIManager::instance) {
        // The screen is recorded whenever the interface exists, showing or not. Without a panel
        // the status stays empty and the score 0, while the death count still comes from the
        // profile.
        ResultScreen screen{ui->isShowingResult(), "", 0, PlayerProfile::DeathsTotal()};
        if (const GameOverPanelScript* panel = ui->GameOverScreen.get()) {
            if (const Engine::UILabel* status = panel->StatusLabel.get()) {
                screen.status = status->text();
            }
            screen.score = panel->score;
        }
        out.resultScreen = screen;
    }
    if (const auto* chaser = RunnerScript::instance) {
        out.chaser = Chaser{chaser->gameObject()->activeInHierarchy(), chaser->transform().position().z,
                            chaser->isMoving, chaser->distanceFromTarget};
    }
    if (const GameManager* manager = GameManager::instance) {
        // Progress and level both hang on the run controller, so a gathered report has both or
        // neither.
        Progress progress;
        progress.multiplier = PlayerProfile::ScoreMultiplier();
        progress.setNumber = PlayerProfile::CurrentMissionSetNum();
        progress.setId = LocalStorage::Instance().GetString(LocalStorageKeys::CURRENT_MISSIONSET_ID).value_or("");
        progress.mission = manager->CurrentMission ? manager->CurrentMission->Id() : "";
        progress.mysteryBoxes = PlayerProfile::MysteryBox();
        const Json& record = PlayerProfile::CompletedMissions();
        // A record that isn't an object leaves the completed list empty instead of failing the
        // report.
        if (record.is_object()) {
            for (const auto& [id, marker] : record.items()) {
                // A marker that isn't a text is turned into its JSON text, so the number 1 becomes
                // "1" and true becomes "true". The map thus holds texts only, which the reader
                // insists on.
                progress.completed[id] = marker.is_string() ? marker.get<std::string>() : marker.dump();
            }
        }
        out.progress = std::move(progress);
        out.level = GatherLevel(*manager);
    }
    // A wiped profile starts again with a new installed_date, so a tester
    // compares it with the one the launch before reported.
    if (const GameInitializer* start = GameInitializer::Instance) {
        out.save.firstRun = start->IsFirstTime;
    }
    const LocalStorage& store = LocalStorage::Instance();
    // Asking for the key first keeps a save without a date apart from one with a stored number;
    // the field stays empty and is written as null.
    if (store.HasKey(GameInitializer::INSTALLED_DATE_KEY)) {
        out.save.installedDate = store.GetLong(GameInitializer::INSTALLED_DATE_KEY);
    }
    return out;
}

// ---- JSON form ------------------------------------------------------------

namespace {

// Calls fill only when there is a value; a default Json is null. That null keeps the key in the
// file, which matters because the reader treats an absent key as a fault for the sections that are
// required.
template <class T, class F>
Json SectionJson(const std::optional<T>& section, F&& fill)
{
    return section ? fill(*section) : Json();
}

template <class T>
Json OrNull(const std::optional<T>& value)
{
    return value ? Json(*value) : Json();
}

}  // namespace

// The keys and value types here must match those FromJson asks for. Census, player, stats, run,
// runs, interface, notice, chaser and save are written in every report, as null where that is
// allowed; result_screen, progress and level are left out when empty.
Json GameReport::ToJson() const
{
    Json out = Json::object();
    out["census"] = Json::array();
    for (const RunCensus::Sample& s : census) {
        out["census"].push_back({{"run", s.run}, {"objects", s.objects}, {"subscriptions", s.subscriptions}});
    }
    out["player"] = SectionJson(player, [](const Player& p) {
        return Json{{"lane", p.lane}, {"x", p.x}, {"y", p.y}, {"z", p.z}, {"run_time", p.runTime},
                    {"running", p.running}, {"outfit", p.outfit}, {"board", p.board},
                    {"board_shown", p.boardShown}};
    });
    out["stats"] = SectionJson(stats, [](const Stats& s) {
        return Json{{"jumps_in_run", s.jumpsInRun},
                    {"lane_change", s.laneChange},
                    {"rolls_in_run", s.rollsInRun},
                    {"stumbles_in_run", s.stumblesInRun},
                    {"dodges_in_run", s.dodgesInRun},
                    {"bump_trains_in_run", s.bumpTrainsInRun},
                    {"bump_signals_in_run", s.bumpSignalsInRun},
                    {"run_time", s.runTime},
                    {"run_end_time", s.runEndTime}};
    });
    out["run"] = SectionJson(run, [](const Run& r) {
        return Json{{"distance", r.distance}, {"coins", r.coins}, {"playing", r.playing},
                    {"result", static_cast<int>(r.result)}};
    });
    out["runs"] = SectionJson(runs, [](const Runs& r) {
        return Json{{"started", r.started}, {"ended", r.ended}, {"last_distance", r.lastDistance},
                    {"last_coins", r.lastCoins}, {"last_result", static_cast<int>(r.lastResult)}};
    });
    out["interface"] = SectionJson(interfaceSteps, [](const std::vector<Json>& steps) {
        // Starting from an explicit array makes an empty journal come out as [] and not null, so
        // it reads back as a present, empty list.
        Json all = Json::array();
        for (const Json& step : steps) {
            all.push_back(step);
        }
        return all;
    });
    out["notice"] = OrNull(notice);
    out["chaser"] = SectionJson(chaser, [](const Chaser& c) {
        return Json{{"active", c.active}, {"z", c.z}, {"moving", c.moving}, {"offset", c.offset}};
    });
    // Written only by a game that has the screen, so older readers see the
    // report they know.
    if (resultScreen) {
        out["result_screen"] = SectionJson(resultScreen, [](const ResultScreen& r) {
            return Json{{"showing", r.showing}, {"status", r.status}, {"score", r.score}, {"deaths", r.deaths}};
        });
    }
    // Also written only when there is one, for the same readers.
    if (progress) {
        out["progress"] = SectionJson(progress, [](const Progress& p) {
            // Must start as an object: with no completed missions a default Json would stay null,
            // and the reader's Map refuses anything but an object. The same holds for the floor
            // places below.
            Json completed = Json::object();
            for (const auto& [id, marker] : p.completed) {
                completed[id] = marker;
            }
            return Json{{"multiplier", p.multiplier}, {"set_number", p.setNumber}, {"set_id", p.setId},
                        {"mission", p.mission},       {"mystery_boxes", p.mysteryBoxes}, {"completed", completed}};
        });
    }
    if (level) {
        out["level"] = SectionJson(level, [](const Level& l) {
            Json places = Json::object();
            for (const auto& [place, pieces] : l.floorPlaces) {
                places[place] = pieces;
            }
            return Json{{"number", l.number},
                        {"environment", l.environment},
                        {"pool_environment", l.poolEnvironment},
                        {"floor_places", places},
                        {"enemy", l.enemy},
                        {"enemy_outfit", l.enemyOutfit}};
        });
    }
    // Save is an object in every report, and its two members carry the nulls instead.
    out["save"] = {{"first_run", OrNull(save.firstRun)}, {"installed_date", OrNull(save.installedDate)}};
    return out;
}

bool GameReport::WriteFile(const std::filesystem::path& path) const
{
    // Truncating drops an earlier report at this path, and binary mode keeps line ends the same on
    // every platform.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << Engine::JsonIO::Dump(ToJson(), 2) << '\n';
    // A file that couldn't be opened leaves the stream in a failed state, the writes above then do
    // nothing, and the caller gets false.
    return static_cast<bool>(file);
}

// ---- reading the JSON form back -------------------------------------------

namespace {

// Reads the members of one object; the first fault wins, named by its path,
// and later reads do nothing so a caller can read every field unconditionally.
class FieldReader {
public:
    // The object and the error text are held by reference, so both must outlive the reader.
    // Readers made for nested objects share the one error text, which is how a fault in one
    // section silences reads in the later ones. The prefix already ends in its dot, as in
    // "player.".
    FieldReader(const Json& object, std::string where, std::string& error)
        : object_(object), where_(std::move(where)), error_(error)
    {
    }

    // Looks without recording a fault, unlike Find, so it suits keys that may be absent.
    bool Has(const char* key) const { return object_.find(key) != object_.end(); }
    // Returns null both after an earlier fault and for a missing key, and in either case the error
    // text is set by then. A key that holds a JSON null is found, so callers that accept null must
    // test for it themselves.
    const Json* Find(const char* key)
    {
        if (!error_.empty()) {
            return nullptr;
        }
        const auto it = object_.find(key);
        if (it == object_.end()) {
            Fail(key, "missing");
            return nullptr;
        }
        return &*it;
    }
    // Overwrites whatever error is there, so call it only after Find has returned a value, which
    // proves that no fault came before. Prefix "player.", key "lane" and reason "missing" give
    // "player.lane: missing".
    void Fail(const char* key, const char* why) { error_ = where_ + key + ": " + why; }

    // On a fault the target keeps its old value, as it does in Float, Bool and Text.
    void Int(const char* key, int& out)
    {
        const std::optional<std::int64_t> v = Integer(key, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max());
        if (v) {
            out = static_cast<int>(*v);
        }
    }
    void Float(const char* key, float& out)
    {
        if (const Json* v = Find(key)) {
            // Whole numbers pass as well, so a distance written as 12 is accepted.
            if (!v->is_number()) {
                return Fail(key, "not a number");
            }
            out = v->get<float>();
        }
    }
    void Bool(const char* key, bool& out)
    {
        if (const Json* v = Find(key)) {
            if (!v->is_boolean()) {
                return Fail(key, "not a boolean");
            }
            out = v->get<bool>();
        }
    }
    void Text(const char* key, std::string& out)
    {
        if (const Json* v = Find(key)) {
            if (!v->is_string()) {
                return Fail(key, "not a text");
            }
            out = v->get<std::string>();
        }
    }
    // An object whose members are all whole numbers, or all texts.
    template <typename T>
    void Map(const char* key, std::map<std::string, T>& out)
    {
        static_assert(std::is_same_v<T, int> || std::is_same_v<T, std::string>);
        // One flag picks both the type test and the wording of the fault, so they stay in step for
        // the two types allowed above.
        constexpr bool whole = std::is_same_v<T, int>;
        if (const Json* v = Find(key)) {
            if (!v->is_object()) {
                return Fail(key, "not an object");
            }
            for (const auto& [name, value] : v->items()) {
                if (whole ? !value.is_number_integer() : !value.is_string()) {
                    // Set directly because the path is one part longer than Fail builds: a bad
                    // entry "x" in the floor places gives "level.floor_places.x: not a whole
                    // number". Entries read before it stay in the map, but the section is dropped
                    // once an error is set.
                    error_ = where_ + key + "." + name + (whole ? ": not a whole number" : ": not a text");
                    return;
                }
                out[name] = value.template get<T>();
            }
        }
    }
    void Result(const char* key, GameAttribute::Result& out)
    {
        // The first and last accepted results are the bounds, so a number outside them is refused
        // before the cast. A new enumerator above Caught would be refused too until this bound is
        // moved.
        const auto v = Integer(key, static_cast<int>(GameAttribute::Result::Null),
                               static_cast<int>(GameAttribute::Result::Caught));
        if (v) {
            out = static_cast<GameAttribute::Result>(*v);
        }
    }
    void OptionalBool(const char* key, std::optional<bool>& out)
    {
        // The key itself must be there; only its value may be null, which leaves the target empty
        // without a fault. This mirrors how OrNull writes an empty value.
        if (const Json* v = Find(key); v && !v->is_null()) {
            bool b = false;
            Bool(key, b);
            out = b;
        }
    }
    void OptionalLong(const char* key, std::optional<std::int64_t>& out)
    {
        if (const Json* v = Find(key); v && !v->is_null()) {
            out = Integer(key, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
        }
    }

private:
    // Shared by the whole-number reads. A number with a fraction part, even 3.0, is refused
    // because its JSON type is not integer. The upper bound is cast to unsigned for the first
    // test, so it must not be negative.
    std::optional<std::int64_t> Integer(const char* key, std::int64_t low, std::int64_t high)
    {
        const Json* v = Find(key);
        if (!v) {
            return std::nullopt;
        }
        // An unsigned past int64 would wrap in get<int64_t>.
        if (!v->is_number_integer() || (v->is_number_unsigned() && v->get<std::uint64_t>() >
                                                                       static_cast<std::uint64_t>(high))) {
            // For example, 9223372036854775808 is one past the largest int64; converted first, it
            // would become the smallest int64 and pass the full-range check of OptionalLong. For
            // an int field, 3000000000 already stops here too, when it is held as unsigned.
            Fail(key, "not a whole number in range");
            return std::nullopt;
        }
        const std::int64_t n = v->get<std::int64_t>();
        // Negative numbers skip the unsigned comparison above, so the lower bound is enforced
        // here.
        if (n < low || n > high) {
            Fail(key, "not a whole number in range");
            return std::nullopt;
        }
        return n;
    }

    const Json& object_;
    std::string where_;
    std::string& error_;
};

// A section is an object, or null when its owner was not alive.
template <class T, class F>
void ReadSection(FieldReader& root, const char* key, std::optional<T>& out, std::string& error, F&& fill)
{
    const Json* v = root.Find(key);
    // Two different outcomes share this exit: a missing key has already set the error inside Find,
    // while a null leaves the section empty and the report valid.
    if (!v || v->is_null()) {
        return;
    }
    if (!v->is_object()) {
        return root.Fail(key, "not an object or null");
    }
    // Filled as a local and moved out only if no fault turned up, so a half-read section never
    // reaches the caller's optional.
    T section;
    FieldReader fields(*v, std::string(key) + ".", error);
    fill(fields, section);
    if (error.empty()) {
        out = std::move(section);
    }
}

}  // namespace

// Reads run on without a check after each one, because a recorded fault turns the later ones into
// no-ops. When a report has several faults, the order of the reads below decides which is named.
GameReportResult GameReport::FromJson(const Json& json)
{
    GameReportResult parsed;
    std::string& error = parsed.error;
    if (!json.is_object()) {
        error = "the report is not an object";
        return parsed;
    }
    GameReport out;
    FieldReader root(json, "", error);

    if (const Json* census = root.Find("census")) {
        if (!census->is_array()) {
            root.Fail("census", "not an array");
        }
        // The error test does double duty: it skips the loop when census isn't an array, and it
        // stops after the first entry with a fault.
        for (std::size_t i = 0; error.empty() && i < census->size(); ++i) {
            const Json& entry = (*census)[i];
            const std::string where = "census[" + std::to_string(i) + "].";
            if (!entry.is_object()) {
                // Cuts the trailing dot off the prefix, so "census[2]." becomes "census[2]: not an
                // object".
                error = where.substr(0, where.size() - 1) + ": not an object";
                break;
            }
            RunCensus::Sample s;
            FieldReader fields(entry, where, error);
            fields.Int("run", s.run);
            fields.Int("objects", s.objects);
            fields.Int("subscriptions", s.subscriptions);
            // An entry with a faulty field is still added, but the error it left behind ends the
            // loop and keeps the whole report from being returned.
            out.census.push_back(s);
        }
    }
    ReadSection(root, "player", out.player, error, [](FieldReader& f, Player& p) {
        f.Int("lane", p.lane);
        f.Float("x", p.x);
        f.Float("y", p.y);
        f.Float("z", p.z);
        f.Float("run_time", p.runTime);
        f.Bool("running", p.running);
        f.Text("outfit", p.outfit);
        f.Text("board", p.board);
        f.Bool("board_shown", p.boardShown);
    });
    ReadSection(root, "stats", out.stats, error, [](FieldReader& f, Stats& s) {
        f.Int("jumps_in_run", s.jumpsInRun);
        f.Int("lane_change", s.laneChange);
        f.Int("rolls_in_run", s.rollsInRun);
        f.Int("stumbles_in_run", s.stumblesInRun);
        f.Int("dodges_in_run", s.dodgesInRun);
        f.Int("bump_trains_in_run", s.bumpTrainsInRun);
        f.Int("bump_signals_in_run", s.bumpSignalsInRun);
        f.Float("run_time", s.runTime);
        f.Float("run_end_time", s.runEndTime);
    });
    ReadSection(root, "run", out.run, error, [](FieldReader& f, Run& r) {
        f.Float("distance", r.distance);
        f.Float("coins", r.coins);
        f.Bool("playing", r.playing);
        f.Result("result", r.result);
    });
    ReadSection(root, "runs", out.runs, error, [](FieldReader& f, Runs& r) {
        f.Int("started", r.started);
        f.Int("ended", r.ended);
        f.Float("last_distance", r.lastDistance);
        f.Float("last_coins", r.lastCoins);
        f.Result("last_result", r.lastResult);
    });
    if (const Json* steps = root.Find("interface"); steps && !steps->is_null()) {
        if (!steps->is_array()) {
            root.Fail("interface", "not an array or null");
        } else {
            // The steps are taken as they are, with no check on their shape.
            out.interfaceSteps = std::vector<Json>(steps->begin(), steps->end());
        }
    }
    if (const Json* notice = root.Find("notice"); notice && !notice->is_null()) {
        if (!notice->is_string()) {
            root.Fail("notice", "not a text or null");
        } else {
            out.notice = notice->get<std::string>();
        }
    }
    // Reports from before the result screen have no such section.
    if (root.Has("result_screen")) {
        ReadSection(root, "result_screen", out.resultScreen, error, [](FieldReader& f, ResultScreen& r) {
            f.Bool("showing", r.showing);
            f.Text("status", r.status);
            f.Float("score", r.score);
            f.Int("deaths", r.deaths);
        });
    }
    // Progress and level are tested the same way, since ToJson leaves their keys out when they are
    // empty and ReadSection would report an absent key as missing. A null is accepted as well and
    // reads as empty.
    if (root.Has("progress")) {
        ReadSection(root, "progress", out.progress, error, [](FieldReader& f, Progress& p) {
            f.Int("multiplier", p.multiplier);
            f.Int("set_number", p.setNumber);
            f.Text("set_id", p.setId);
            f.Text("mission", p.mission);
            f.Int("mystery_boxes", p.mysteryBoxes);
            f.Map("completed", p.completed);
        });
    }
    if (root.Has("level")) {
        ReadSection(root, "level", out.level, error, [](FieldReader& f, Level& l) {
            f.Int("number", l.number);
            f.Text("environment", l.environment);
            f.Text("pool_environment", l.poolEnvironment);
            f.Map("floor_places", l.floorPlaces);
            f.Text("enemy", l.enemy);
            f.Text("enemy_outfit", l.enemyOutfit);
        });
    }
    // No Has test here: chaser is written in every report, as null without a chaser, so an absent
    // key is a fault.
    ReadSection(root, "chaser", out.chaser, error, [](FieldReader& f, Chaser& c) {
        f.Bool("active", c.active);
        f.Float("z", c.z);
        f.Bool("moving", c.moving);
        f.Float("offset", c.offset);
    });
    if (const Json* save = root.Find("save")) {
        // Null is refused here, unlike in the sections above, because ToJson writes save as an
        // object even when both members are empty.
        if (!save->is_object()) {
            root.Fail("save", "not an object");
        } else {
            FieldReader fields(*save, "save.", error);
            fields.OptionalBool("first_run", out.save.firstRun);
            fields.OptionalLong("installed_date", out.save.installedDate);
        }
    }
    // The value is set only when the error is empty, so a caller gets a whole report or a fault
    // text, not a partly filled report.
    if (error.empty()) {
        parsed.value = std::move(out);
    }
    return parsed;
}

GameReportResult GameReport::FromFile(const std::filesystem::path& path)
{
    const Engine::JsonResult json = Engine::JsonIO::ParseFile(path);
    if (!json) {
        // Only faults from reading or parsing the file get the path in front; those found by
        // FromJson name the field alone, so a caller that handles several files must add the path
        // itself.
        return {std::nullopt, path.string() + ": " + json.error};
    }
    return FromJson(*json.value);
}
