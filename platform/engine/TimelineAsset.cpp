/*
 * Turns timeline JSON into checked, time-sorted assets, and keeps two process-wide tables: assets
 * by name and custom track kinds by type name. Load and FindByPrefix work through the asset table,
 * which Register can also fill directly with assets built in code. Custom kinds meet their tracks
 * late: parsing stores only the kind's name, and FindTrackType resolves it on demand. Neither
 * table has a lock, so calls that touch them must not overlap across threads.
 */
#include "platform/engine/TimelineAsset.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonAsset.h"
#include "platform/engine/Resources.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace Engine {

namespace {

constexpr std::size_t kMaxItems = 1024;
// Upper limit for each single time read by Seconds: 86400 seconds, itself still accepted.
constexpr double kMaxSeconds = 24.0 * 3600.0;

std::map<std::string, std::shared_ptr<const TimelineAsset>, std::less<>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const TimelineAsset>, std::less<>> cache;
    return cache;
}

// Writes out only on success, so the caller's initial value serves as the default. A missing
// optional key returns true with that default kept; a value of the wrong type, negative,
// non-finite or above kMaxSeconds returns false even when the key is optional.
bool Seconds(const Json& obj, const char* key, double& out, bool required)
{
    const auto it = obj.find(key);
    if (it == obj.end()) {
        return !required;
    }
    if (!it->is_number()) {
        return false;
    }
    const double d = it->get<double>();
    if (!std::isfinite(d) || d < 0.0 || d > kMaxSeconds) {
        return false;
    }
    out = d;
    return true;
}

// A missing key and a value that is not a string both read as empty, so callers test for emptiness
// to enforce required fields.
std::string Text(const Json& obj, const char* key)
{
    const auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// FromJson compares the "type" field with these strings, so changing one changes which files are
// accepted. RegisterTrackType also reserves them.
const char* TimelineAsset::TypeName(TimelineTrackType type)
{
    switch (type) {
    case TimelineTrackType::Animation:
        return "animation";
    case TimelineTrackType::Activation:
        return "activation";
    case TimelineTrackType::Audio:
        return "audio";
    case TimelineTrackType::Signal:
        return "signal";
    case TimelineTrackType::Custom:
        return "custom";
    }
    return "?";
}

// Names need not be unique; the first match in file order wins. The pointer goes into the asset's
// own vector, so it lasts no longer than the asset or the next change to tracks.
const TimelineTrack* TimelineAsset::FindTrack(std::string_view trackName) const
{
    for (const auto& t : tracks) {
        if (t.name == trackName) {
            return &t;
        }
    }
    return nullptr;
}

// Stops at the first problem and returns null, with the reason in error if one was given; on
// success error is left untouched. A file without "tracks" is valid and gives an asset with no
// tracks.
std::shared_ptr<TimelineAsset> TimelineAsset::FromJson(const Json& json, std::string name, std::string* error)
{
    auto fail = [&](std::string why) -> std::shared_ptr<TimelineAsset> {
        if (error) {
            *error = std::move(why);
        }
        return nullptr;
    };
    if (!json.is_object()) {
        return fail("not an object");
    }
    auto asset = std::make_shared<TimelineAsset>();
    asset->name = std::move(name);
    // Latest moment reached by a clip or marker on any track, used as the duration when the file
    // gives none.
    double end = 0.0;
    const auto tracks = json.find("tracks");
    if (tracks != json.end()) {
        // A list of more than kMaxItems entries fails with the same message as a value that is no
        // list.
        if (!tracks->is_array() || tracks->size() > kMaxItems) {
            return fail("tracks must be a list");
        }
        for (const Json& tj : *tracks) {
            if (!tj.is_object()) {
                return fail("a track must be an object");
            }
            TimelineTrack track;
            track.name = Text(tj, "name");
            if (track.name.empty()) {
                return fail("a track needs a name");
            }
            const std::string type = Text(tj, "type");
            bool known = false;
            // Custom is left out of this list because it also needs a trackType, handled below.
            for (auto t : {TimelineTrackType::Animation, TimelineTrackType::Activation, TimelineTrackType::Audio,
                           TimelineTrackType::Signal}) {
                if (type == TypeName(t)) {
                    track.type = t;
                    known = true;
                }
            }
            if (!known && type == TypeName(TimelineTrackType::Custom)) {
                // Only named here, and looked up when played: files are read
                // before the game has registered its kinds.
                track.type = TimelineTrackType::Custom;
                track.customType = Text(tj, "trackType");
                if (track.customType.empty()) {
                    return fail("custom track '" + track.name + "' names no trackType");
                }
                known = true;
            }
            if (!known) {
                return fail("track '" + track.name + "' has an unknown type '" + type + "'");
            }
            track.muted = tj.value("muted", false);
            if (auto pp = tj.find("postPlayback"); pp != tj.end()) {
                static const std::pair<std::string_view, ActivationPostPlayback> kModes[] = {
                    {"LeaveAsIs", ActivationPostPlayback::LeaveAsIs}, {"Active", ActivationPostPlayback::Active},
                    {"Inactive", ActivationPostPlayback::Inactive}, {"Revert", ActivationPostPlayback::Revert}};
                // Reused for the mode lookup; the track type has already been accepted by this
                // point. A value that is not a string matches no mode and fails like an unknown
                // name.
                known = false;
                for (const auto& [n, m] : kModes) {
                    if (pp->is_string() && pp->get<std::string>() == n) {
                        track.postPlayback = m;
                        known = true;
                    }
                }
                if (!known) {
                    return fail("track '" + track.name + "' has an unknown postPlayback");
                }
            }
            if (auto cs = tj.find("clips"); cs != tj.end()) {
                if (!cs->is_array() || cs->size() > kMaxItems) {
                    return fail("track '" + track.name + "': clips must be a list");
                }
                for (const Json& cj : *cs) {
                    TimelineClip clip;
                    // The object check must come first, since Seconds looks up keys in what it is
                    // given. Start may be 0, but a duration of 0 is refused.
                    if (!cj.is_object() || !Seconds(cj, "start", clip.start, true) ||
                        !Seconds(cj, "duration", clip.duration, true) || clip.duration <= 0.0) {
                        return fail("track '" + track.name + "': a clip needs a start and a positive duration");
                    }
                    clip.name = Text(cj, "name");
                    clip.state = Text(cj, "state");
                    clip.clip = Text(cj, "clip");
                    double blend = 0.0;
                    // The result is ignored on purpose: a missing or unusable blend leaves 0 and
                    // does not reject the clip.
                    Seconds(cj, "blend", blend, false);
                    clip.blend = static_cast<float>(blend);
                    // Equal emptiness means both are set or both are missing, so this demands
                    // exactly one: state "Run" alone passes, while state "Run" with clip "run"
                    // fails.
                    if (track.type == TimelineTrackType::Animation && clip.state.empty() == clip.clip.empty()) {
                        return fail("track '" + track.name + "': an animation clip names a state or a clip");
                    }
                    if (track.type == TimelineTrackType::Audio && clip.clip.empty()) {
                        return fail("track '" + track.name + "': an audio clip names its sound in \"clip\"");
                    }
                    if (track.type == TimelineTrackType::Custom) {
                        // The whole JSON object is kept, so a custom kind can read fields this
                        // parser does not know.
                        clip.data = cj;
                    }
                    if (clip.name.empty()) {
                        // Clips on activation or custom tracks may have neither, and then the name
                        // stays empty.
                        clip.name = !clip.state.empty() ? clip.state : clip.clip;
                    }
                    end = std::max(end, clip.end());
                    track.clips.push_back(std::move(clip));
                }
                // Files may list clips in any order. The stable sort keeps file order among clips
                // with the same start; markers below are treated alike.
                std::stable_sort(track.clips.begin(), track.clips.end(),
                                 [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
            }
            if (auto ms = tj.find("markers"); ms != tj.end()) {
                if (!ms->is_array() || ms->size() > kMaxItems) {
                    return fail("track '" + track.name + "': markers must be a list");
                }
                for (const Json& mj : *ms) {
                    TimelineMarker m;
                    if (!mj.is_object() || !Seconds(mj, "time", m.time, true)) {
                        return fail("track '" + track.name + "': a marker needs a time");
                    }
                    m.method = Text(mj, "method");
                    m.parameter = Text(mj, "parameter");
                    if (m.method.empty()) {
                        return fail("track '" + track.name + "': a marker needs a method");
                    }
                    end = std::max(end, m.time);
                    track.markers.push_back(std::move(m));
                }
                std::stable_sort(track.markers.begin(), track.markers.end(),
                                 [](const TimelineMarker& a, const TimelineMarker& b) { return a.time < b.time; });
            }
            asset->tracks.push_back(std::move(track));
        }
    }
    // Set before the read so that it survives when "duration" is absent. With the last clip ending
    // at 5 and a marker at 6 the duration is 6; a "duration" of 4 in the file overrides that, even
    // though it is shorter.
    asset->duration = end;
    if (!Seconds(json, "duration", asset->duration, false)) {
        return fail("duration must be a number of seconds");
    }
    return asset;
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(std::string_view name)
{
    return LoadJsonAsset<TimelineAsset>(Cache(), "Timelines", name, "[Timeline]");
}

// Lists the .json files directly in the folder, without extension and in sorted order. The
// error_code overloads keep file system errors from throwing: a missing folder gives an empty
// list, and an error midway ends the walk with the names found so far.
std::vector<std::string> TimelineAsset::ListNames()
{
    std::set<std::string> names;
    std::error_code ec;
    const auto folder = Application::dataRoot() / "Timelines";
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json") {
            names.insert(it->path().stem().string());
        }
    }
    return {names.begin(), names.end()};
}

// Joins file names with cached ones, so assets added through Register are found without a file,
// and a name in both places is tried once. Matches are tried in alphabetical order and one that
// fails to load is passed over, so with prefix "intro" a broken "intro_a" gives way to "intro_b".
std::shared_ptr<const TimelineAsset> TimelineAsset::FindByPrefix(std::string_view prefix)
{
    std::set<std::string> names;
    for (auto& n : ListNames()) {
        names.insert(std::move(n));
    }
    for (const auto& [n, asset] : Cache()) {
        names.insert(n);
    }
    for (const auto& n : names) {
        if (n.starts_with(prefix) && Resources::IsSafeName("Timelines/" + n)) {
            if (auto asset = Load(n)) {
                return asset;
            }
        }
    }
    return nullptr;
}

void TimelineAsset::Register(std::shared_ptr<const TimelineAsset> asset)
{
    if (asset) {
        // Replaces an asset already cached under this name; holders of the old pointer keep it
        // alive. The std::move is only a cast, and asset is emptied inside the assignment, after
        // its name has served as the key.
        Cache()[asset->name] = std::move(asset);
    }
}

void TimelineAsset::ClearCache() { Cache().clear(); }

namespace {

std::map<std::string, std::shared_ptr<const TrackAsset>, std::less<>>& TrackTypes()
{
    static std::map<std::string, std::shared_ptr<const TrackAsset>, std::less<>> types;
    return types;
}

}  // namespace

// Returns false silently for null or an unnamed kind, and with a logged error for a built-in name.
// Registering the same name again replaces the earlier kind.
bool TimelineAsset::RegisterTrackType(std::shared_ptr<const TrackAsset> type)
{
    if (!type || type->TypeName().empty()) {
        return false;
    }
    for (auto t : {TimelineTrackType::Animation, TimelineTrackType::Activation, TimelineTrackType::Audio,
                   TimelineTrackType::Signal, TimelineTrackType::Custom}) {
        if (type->TypeName() == TypeName(t)) {
            Debug::LogError("[Timeline] the track type '" + std::string(type->TypeName()) + "' is built in");
            return false;
        }
    }
    std::string name(type->TypeName());
    TrackTypes()[std::move(name)] = std::move(type);
    return true;
}

// Null when the kind is not registered. FromJson does not check this, so a parsed custom track can
// still name a kind that yields null here.
std::shared_ptr<const TrackAsset> TimelineAsset::FindTrackType(std::string_view typeName)
{
    const auto it = TrackTypes().find(typeName);
    return it == TrackTypes().end() ? nullptr : it->second;
}

}  // namespace Engine
