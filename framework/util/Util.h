#pragma once
// The framework's static helpers: JSON documents in and out of text, files
// and built-in resources; digests, clock and text conversions; the list
// operations every catalogue uses; HTTP requests and reachability; logging,
// device and screen facts. Each group has its own source file.
//
// Members may be called from any thread unless their section says otherwise.
// Failures are values: a reader gives "nothing" (an empty document) or an
// error text, a writer gives false; no member throws.

#include "framework/util/Checked.h"
#include "framework/util/DateTime.h"
#include "framework/util/InvariantText.h"
#include "framework/util/RandomConcerns.h"
#include "platform/engine/Color.h"
#include "platform/engine/HttpRequest.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/RandomStreams.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/json/Json.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {
class Object;
class UISprite;
}

namespace Orvel {

class Job;

class Util {
public:
    using Json = Engine::Json;
    using TextTransform = std::function<std::string(std::string_view)>;

    // A document read: `document` when one was read, otherwise "nothing",
    // and `error` set when the text was there but wrong (malformed where the
    // reader reports it, or not a JSON object).
    struct DocResult {
        std::optional<Json> document;
        std::string error;
        bool failed() const { return !error.empty(); }
        explicit operator bool() const { return document.has_value(); }
    };

    // ---- JSON, files and resources ---------------------------------------

    // The default encoder and decoder of the document files: unchanged text.
    static std::string JSON_ENCODER_DECODER(std::string_view text);
    // A fixed sub-folder of the persistent data folder.
    static std::filesystem::path FileUpdateLocation();

    static std::optional<std::string> ReadTextFromResource(std::string_view name);
    // Malformed text is an error here; empty text or a bare null is nothing.
    static DocResult DeSerializeJSON(std::string_view text);
    // Malformed resource text is nothing (no error); a non-object is an error.
    static DocResult DeSerializeJsonDocFromResource(std::string_view name);
    static DocResult DeSerializeJsonDocFromFile(const std::filesystem::path& path);
    // An empty `decoder` means no decoding step.
    static DocResult DeSerializeJsonDocFromFile(const std::filesystem::path& path, const TextTransform& decoder);
    // The file is replaced atomically (temporary file, then rename), so a
    // reader never sees half a document.
    static bool SerializeJsonDocToFile(const std::filesystem::path& path, const Json* document);
    static bool SerializeJsonDocToFile(const std::filesystem::path& path, const Json* document,
                                       const TextTransform& encoder);
    // The configuration loading rule: the non-empty cached copy in the
    // persistent data folder, else the built-in resource of the same name. A
    // cached copy that cannot be used (not JSON, not an object, too big) is
    // logged and removed, and the built-in resource serves instead.
    static std::optional<Json> DeSerializeJsonDocFromCacheOrResource(std::string_view resourceName);

    // ---- Digests, time and text -----------------------------------------

    // SHA-1 over the text's characters as ASCII (each non-ASCII character
    // becomes "?"), as 40 lower-case hexadecimal digits.
    static std::string SHA1Encode(std::string_view text);
    // The configuration digest the game and its server share (wire/): the
    // value normalised, as compact JSON, hashed over its UTF-8 bytes; nothing
    // for an absent value. The key takes no part.
    static std::optional<std::string> SortAndGenerateHash(const Json* value, std::string_view key = {});
    // Objects get their members ordered by lower-cased name (see
    // CanonicalNameLess); arrays keep their order.
    static Json NormalizeJSONValue(const Json& value);
    // The text that the digest hashes: the wire's compact JSON.
    static std::string CanonicalJson(const Json& value);
    // The member order of the canonical form, on names already lower-cased:
    // punctuation before digits before letters before anything outside
    // ASCII; byte order within each class.
    static bool CanonicalNameLess(std::string_view a, std::string_view b);

    static std::string ROT47Str(std::string_view text);

    static std::int64_t CurrentUTCTimestamp();
    // Looks at the clock reading only, not at the marker.
    static std::int64_t ToUnixTimestamp(const DateTime& time);
    static DateTime FromUnixTimestamp(std::int64_t seconds);
    static double GetTimeZone();
    static void GetTimeComponents(std::int64_t duration, int& days, int& hours, int& minutes, int& seconds);

    // key:value pairs joined by commas, every trailing comma removed.
    template <class Map>
    static std::string ConvertToString(const Map& map)
    {
        std::string out;
        for (const auto& [key, value] : map) {
            out += InvariantText::Of(key);
            out += ':';
            out += InvariantText::Of(value);
            out += ',';
        }
        while (!out.empty() && out.back() == ',') {
            out.pop_back();
        }
        return out;
    }

    static std::optional<std::string> ToTitleCase(const std::optional<std::string>& word);

    // Keys by their text form, in the source's order; the first key of a
    // text form wins.
    template <class Map>
    static auto ConvertToGenericDictionary(const Map& map)
    {
        using Value = std::remove_cvref_t<decltype(std::begin(map)->second)>;
        std::vector<std::pair<std::string, Value>> out;
        for (const auto& [key, value] : map) {
            std::string text = InvariantText::Of(key);
            const bool seen = std::any_of(out.begin(), out.end(), [&](const auto& e) { return e.first == text; });
            if (!seen) {
                out.emplace_back(std::move(text), value);
            }
        }
        return out;
    }

    // Sorts `values` in place; an empty list is an argument error.
    static Checked<int> Median(std::vector<int>& values);

    template <class T>
    static constexpr bool IsNumber(const T&)
    {
        using V = std::remove_cvref_t<T>;
        return std::is_arithmetic_v<V> && !std::is_same_v<V, bool> && !std::is_same_v<V, char> &&
               !std::is_same_v<V, wchar_t> && !std::is_same_v<V, char8_t> && !std::is_same_v<V, char16_t> &&
               !std::is_same_v<V, char32_t>;
    }
    static bool IsNumber(const Json& value) { return value.is_number(); }

    // Not a primality test: the in-run prompts are paced by exactly this
    // sequence (3 is never tried as a divisor).
    static bool IsPrime(int n);
    static int GetRequestNumber();
    static std::string GetFBAvatarURL(std::string_view facebookUserId);

    // ---- HTTP and reachability -------------------------------------------
    // Main thread. Each request is a routine that does nothing until run (as
    // a rule as a job); its callback comes once, from the routine's last step,
    // with the finished exchange (valid until the callback returns; its error
    // text is empty exactly on success) or with nothing when a server GET is
    // held back. Failures of the network are values, never of the routine.
    //
    // Reachability: an exchange that gets no answer (refused, unresolved,
    // timed out) marks the server unreachable and any successful reply marks
    // it reachable again; an error status says the server is there and leaves
    // the flag alone. While it is down, server GETs call back with nothing at
    // once; file:// reads (the game's own cached files) never look at it, and
    // POSTs are always attempted, so the next one can bring it back.

    using RequestCallback = std::function<void(const Engine::HttpResponse*)>;
    using PingCallback = std::function<void(float elapsedSeconds)>;

    static Engine::Routine ExecuteGetCommand(std::string url, RequestCallback callback);
    // Sent as "application/x-www-form-urlencoded" whatever the body is: the
    // game server reads its JSON bodies under that content type.
    static Engine::Routine ExecutePostCommand(std::string url, std::string body, RequestCallback callback);
    static Engine::Routine ExecutePostCommandWithBasicAuth(std::string url, std::string user, std::string password,
                                                           std::string body, RequestCallback callback);
    // Reports the time waited, counted in steps of 0.1 s of game time: under
    // the time-out when an answer came, the time-out (or a step past it) when
    // none did. An HTTP answer of any status stands in for the echo.
    static Engine::Routine ExecutePingCommand(std::string address, float timeout, PingCallback callback);
    // Pings the ping address for ever (until its job is killed), setting the
    // flag from each answer: again after 20 s when reachable, after 5 s when not.
    static Engine::Routine TestInternetConnection();
    // Leaves a running, unpaused check alone; otherwise starts a fresh one.
    static void StartInternetReachabilityCheck();
    static void StopInternetReachabilityCheck();
    static std::shared_ptr<Job> InternetReachabilityJob();

    static bool IsInternetReachable();
    static void IsInternetReachable(bool reachable);

    // Settings. Every request carries the time-out (30 s unless set; a value
    // that is not positive restores that).
    static std::chrono::milliseconds RequestTimeout();
    static void SetRequestTimeout(std::chrono::milliseconds timeout);
    static std::string PingAddress();
    static void SetPingAddress(std::string address);
    // "Basic " and the Base64 form of "user:password".
    static std::string BasicAuthorization(std::string_view user, std::string_view password);

    // ---- Logging ----------------------------------------------------------
    // Any thread. The switched members write only while the remote game
    // settings' "log" member is true; the profile installs that test at
    // start-up, and until then (or with no settings item) it reads as off.

    using LogSwitch = std::function<bool()>;
    static void SetLogSwitch(LogSwitch isLogEnabled);
    static bool IsLogEnabled();

    static void Log(std::string_view message);
    static void LogError(std::string_view message);
    // The engine's log has no column for the context; it is taken for the
    // call sites' sake.
    static void Log(std::string_view message, const Engine::Object* context);
    // The one switched debug channel; written at error level on purpose, so a
    // release build with the switch on still shows it.
    static void LogDebugMsg(std::string_view message);

    // ---- Device and screen ------------------------------------------------
    // Main thread.

    static std::string DeviceId();
    static std::string DeviceModel();
    static constexpr bool IsIPhoneX() { return false; }
    static constexpr bool IsIpad() { return false; }
    // Whether the device can launch the application with that package name;
    // false when the question cannot be asked.
    static bool IsAppInstalled(std::string_view packageName);

    // The UI toolkit's virtual screen is 720 units high; its width follows
    // the screen's aspect ratio.
    static constexpr float kUiScreenHeight = 720.0f;
    static float uiScreenWidth();
    static float uiScreenHeight() { return kUiScreenHeight; }
    static int GetActualPanelWidth(int width);
    static Engine::Vector2 GetScale(int width);

    // Both set the sprite by name and size it to its picture; an absent
    // sprite or an empty name changes nothing. WithScale then scales x and y
    // (z kept) unless the scale is 0; WithHeight scales all three axes so the
    // sprite stands `height` units high, unless the height is 0.
    static void SetSpriteWithScale(Engine::UISprite* sprite, std::string_view name, float scale);
    static void SetSpriteWithHeight(Engine::UISprite* sprite, std::string_view name, float height);

    static Engine::Vector3 UpdateVector3(Engine::Vector3 ignored, float x, float y, float z);
    static Engine::Vector4 UpdateVector4(Engine::Vector4 ignored, float x, float y, float z, float w);
    // "RRGGBB"; extra characters are ignored. Empty gives opaque white; a
    // shorter or non-hexadecimal code is a format error.
    static Checked<Engine::Color> GetColorByCode(std::string_view code);

    // The arc of a jump, for laying a curve of coins over it.
    static float AngleOfProjectile(float vx, float vy);
    static Engine::Vector2 GetTrajectoryCoordinate(float x, float vx, float vy, float g);
    static int GetNumCoins(float vx);
    static int GetIntervalLength(float vx, float vy, float g);

    // ---- Lists ------------------------------------------------------------
    // Generic over any range; results are new vectors and inputs are never
    // changed (except by AddElementToArray). An absent sequence is an empty
    // range here.

    template <class Seq>
    using ElementOf = std::remove_cvref_t<std::ranges::range_value_t<Seq>>;

    template <std::ranges::input_range Seq, class Pred>
    static std::vector<ElementOf<Seq>> FilterList(const Seq& seq, Pred&& pred)
    {
        std::vector<ElementOf<Seq>> out;
        for (const auto& e : seq) {
            if (pred(e)) {
                out.push_back(e);
            }
        }
        return out;
    }

    template <std::ranges::input_range Seq, class Pred>
    static int Count(const Seq& seq, Pred&& pred)
    {
        int n = 0;
        for (const auto& e : seq) {
            if (pred(e)) {
                ++n;
            }
        }
        return n;
    }

    template <std::ranges::input_range Seq, class Pred>
    static int IndexOf(const Seq& list, Pred&& pred)
    {
        int i = 0;
        for (const auto& e : list) {
            if (pred(e)) {
                return i;
            }
            ++i;
        }
        return -1;
    }

    template <std::ranges::input_range Seq, class Pred>
    static ElementOf<Seq> FirstOrDefault(const Seq& seq, Pred&& pred)
    {
        for (const auto& e : seq) {
            if (pred(e)) {
                return e;
            }
        }
        return ElementOf<Seq>{};
    }

    template <std::ranges::input_range Seq>
    static ElementOf<Seq> FirstOrDefault(const Seq& seq)
    {
        for (const auto& e : seq) {
            return e;
        }
        return ElementOf<Seq>{};
    }

    template <std::ranges::input_range Seq, class Pred>
    static bool Any(const Seq& seq, Pred&& pred)
    {
        for (const auto& e : seq) {
            if (pred(e)) {
                return true;
            }
        }
        return false;
    }

    template <std::ranges::input_range Seq, class Pred>
    static bool All(const Seq& seq, Pred&& pred)
    {
        for (const auto& e : seq) {
            if (!pred(e)) {
                return false;
            }
        }
        return true;
    }

    template <std::ranges::input_range Seq, class V>
    static bool Contains(const Seq& seq, const V& value)
    {
        for (const auto& e : seq) {
            if (e == value) {
                return true;
            }
        }
        return false;
    }

    template <std::ranges::input_range Seq, class Sel>
    static auto Select(const Seq& seq, Sel&& selector)
    {
        using R = std::remove_cvref_t<std::invoke_result_t<Sel&, const ElementOf<Seq>&>>;
        std::vector<R> out;
        for (const auto& e : seq) {
            out.push_back(selector(e));
        }
        return out;
    }

    template <std::ranges::input_range Seq, class Sel>
    static auto SelectMany(const Seq& seq, Sel&& selector)
    {
        using Inner = std::remove_cvref_t<std::invoke_result_t<Sel&, const ElementOf<Seq>&>>;
        std::vector<ElementOf<Inner>> out;
        for (const auto& e : seq) {
            const auto inner = selector(e);
            for (const auto& x : inner) {
                out.push_back(x);
            }
        }
        return out;
    }

    template <std::ranges::input_range Seq>
    static std::vector<ElementOf<Seq>> UniqueList(const Seq& list)
    {
        std::vector<ElementOf<Seq>> out;
        for (const auto& e : list) {
            if (std::find(out.begin(), out.end(), e) == out.end()) {
                out.push_back(e);
            }
        }
        return out;
    }

    // Fisher-Yates from the end, drawing from `random`: a concern's own
    // stream, so a seeded launch shuffles alike. Main thread, as the
    // streams are.
    template <std::ranges::input_range Seq>
    static std::vector<ElementOf<Seq>> Shuffle(const Seq& list, Engine::SystemRandom& random)
    {
        std::vector<ElementOf<Seq>> copy(std::ranges::begin(list), std::ranges::end(list));
        std::size_t n = copy.size();
        while (n > 1) {
            const auto j = static_cast<std::size_t>(random.Next(static_cast<int>(n)));
            --n;
            using std::swap;
            swap(copy[j], copy[n]);
        }
        return copy;
    }
    // The same from the shuffles' own stream, for callers without a concern.
    template <std::ranges::input_range Seq>
    static std::vector<ElementOf<Seq>> Shuffle(const Seq& list)
    {
        return Shuffle(list, Engine::RandomStreams::Of(RandomConcerns::Shuffle));
    }

    template <std::ranges::input_range Seq, class Action>
    static void ForEach(const Seq& seq, Action&& action)
    {
        for (const auto& e : seq) {
            action(e);
        }
    }

    template <class T>
    static void AddElementToArray(std::vector<T>& array, T element)
    {
        array.push_back(std::move(element));
    }

    // The natural order of keys: a float NaN sorts before every number and
    // equals another NaN; false sorts before true.
    template <class K>
    static int CompareKeys(const K& a, const K& b)
    {
        if constexpr (std::is_floating_point_v<K>) {
            if (std::isnan(a) || std::isnan(b)) {
                return std::isnan(a) ? (std::isnan(b) ? 0 : -1) : 1;
            }
        }
        if (a < b) {
            return -1;
        }
        if (b < a) {
            return 1;
        }
        return 0;
    }

    // The earliest element with the greatest key; nothing for an empty
    // sequence. The selector runs once per element.
    template <std::ranges::input_range Seq, class KeySel>
    static std::optional<ElementOf<Seq>> MaxBy(const Seq& seq, KeySel&& key)
    {
        return MaxBy(seq, key, [](const auto& a, const auto& b) { return CompareKeys(a, b); });
    }

    template <std::ranges::input_range Seq, class KeySel, class KeyCompare>
    static std::optional<ElementOf<Seq>> MaxBy(const Seq& seq, KeySel&& key, KeyCompare&& compare)
    {
        std::optional<ElementOf<Seq>> best;
        using K = std::remove_cvref_t<std::invoke_result_t<KeySel&, const ElementOf<Seq>&>>;
        std::optional<K> bestKey;
        for (const auto& e : seq) {
            K k = key(e);
            if (!best || compare(k, *bestKey) > 0) {
                best = e;
                bestKey = std::move(k);
            }
        }
        return best;
    }

    template <class T>
    using Comparison = std::function<int(const T&, const T&)>;

    template <class T, class KeySel>
    static Comparison<T> GetComparisonAscending(KeySel key)
    {
        return [key](const T& a, const T& b) { return CompareKeys(key(a), key(b)); };
    }

    template <class T, class KeySel>
    static Comparison<T> GetComparisonDescending(KeySel key)
    {
        return [key](const T& a, const T& b) { return CompareKeys(key(b), key(a)); };
    }

    // Sorts by a three-way comparison. Stable, so a comparison that is not a
    // strict order cannot send the sort out of bounds.
    template <class T, class Compare>
    static void Sort(std::vector<T>& list, Compare&& compare)
    {
        std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) { return compare(a, b) < 0; });
    }
};

}  // namespace Orvel
