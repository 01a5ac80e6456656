/*
 * Builds the avatar address, keeps records over parts of one player document and fills that
 * document from the local profile. The accessors make a part at its first use and return the same
 * object afterwards. CopyFromProfile writes through those accessors, so code holding a reference
 * from them sees the new values. Owned items take another path: they are gathered in a separate
 * array that is handed back. The unlocked lists are plain string copies, loaded once and then
 * extended by the two Add methods.
 */
#include "server/Player.h"

#include "server/ServerSettings.h"

#include "profile/GameElementManager.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include <algorithm>
#include <cctype>

namespace Orvel::Api {

namespace {

// An owned-outright item never expires: that is the only expiry the client sends.
constexpr std::int64_t kNeverExpires = -1;

// At this multiplier every mission counts as done, whatever the record holds.
constexpr std::int32_t kAllMissionsMultiplier = 30;

// Keeps the order of first insertion. The comparison is exact, so adding "a" to a list of "a" and
// "b" changes nothing, while "A" becomes a third entry.
void AddOnce(std::vector<std::string>& list, std::string_view id)
{
    if (std::find(list.begin(), list.end(), id) == list.end()) {
        list.emplace_back(id);
    }
}

}  // namespace

// A missing name counts as empty: with suffix 12 the result is "#12", with suffix 0 it is empty.
std::string Player::FullName() const { return Keys::FormatName(PlayerName().value_or(""), PlayerNameSuffix()); }

std::string Player::AvatarURL() const
{
    const std::string id = FacebookId().value_or("");
    if (id.empty()) {
        return {};
    }
    // The id comes from outside and lands in a path: only unreserved
    // characters pass, so an odd id cannot point the address elsewhere.
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string segment;
    for (const char c : id) {
        // The cast must come first: a plain char may be negative, and std::isalnum is undefined
        // for negative values other than EOF. It also keeps the hex index below within 0 to 15.
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
            segment += c;
        } else {
            segment += '%';
            // The high four bits give the first digit and the low four the second: '/' is 0x2F, so
            // it becomes "%2F".
            segment += hex[u >> 4];
            segment += hex[u & 15];
        }
    }
    return ServerSettings::Current().graphApiHost + "/" + segment + "/picture";
}

Api::Wallet& Player::Wallet() const
{
    if (!wallet_) {
        // The optional counts as filled even when the document has no wallet object, so the lookup
        // is not repeated if one is added later. The reference returned points into this Player
        // and must not outlive it.
        wallet_.emplace(Get<Core::DocRef>(Keys::Wallet));
    }
    return *wallet_;
}

Api::GameData& Player::GameData() const
{
    if (!gameData_) {
        gameData_.emplace(Get<Core::DocRef>(Keys::GameData));
    }
    return *gameData_;
}

Api::ItemsEquipped& Player::Equipped() const
{
    if (!equipped_) {
        equipped_.emplace(Get<Core::DocRef>(Keys::ItemsEquipped));
    }
    return *equipped_;
}

Player::ItemsOwnedCollection& Player::ItemsOwned() const
{
    if (!itemsOwned_) {
        itemsOwned_ = std::make_shared<ItemsOwnedCollection>(
            Get<Core::ArrayRef>(Keys::ItemsOwned),
            [](Core::DocRef doc) { return std::make_shared<ItemOwned>(std::move(doc)); });
    }
    return *itemsOwned_;
}

const std::vector<std::string>& Player::UnlockedContent() const
{
    // The optional, not the list's size, marks the list as loaded; an empty list is therefore kept
    // too and not read again.
    if (!unlockedContent_) {
        unlockedContent_ = GetStringList(Keys::UnlockedContent);
    }
    return *unlockedContent_;
}

const std::vector<std::string>& Player::GameFeaturesUnlocked() const
{
    if (!featuresUnlocked_) {
        featuresUnlocked_ = GetStringList(Keys::GameFeaturesUnlocked);
    }
    return *featuresUnlocked_;
}

void Player::AddUnlockedContent(std::string_view id)
{
    // Called for its effect: it fills the optional that the next line dereferences, and brings in
    // the ids already in the document so the new one joins them.
    UnlockedContent();
    AddOnce(*unlockedContent_, id);
}

void Player::AddGameFeatureUnlocked(std::string_view id)
{
    GameFeaturesUnlocked();
    AddOnce(*featuresUnlocked_, id);
}

Core::ArrayRef Player::CopyFromProfile()
{
    SetPlayerName(PlayerProfile::PlayerName());

    Api::Wallet& w = Wallet();
    w.SetCoins(PlayerProfile::Coins());
    w.SetMirsels(PlayerProfile::Mirsels());
    w.SetHeadStarts(PlayerProfile::HeadStarts());
    w.SetFrisbees(PlayerProfile::Frisbees());
    w.SetScoreBoosts(PlayerProfile::ScoreBoosters());
    w.SetMysteryBoxes(PlayerProfile::MysteryBox());
    w.SetHats(PlayerProfile::Hats());
    w.SetBats(PlayerProfile::Bats());
    w.SetSmileys(PlayerProfile::Smileys());
    w.SetNotes(PlayerProfile::Notes());
    w.SetBinoculars(PlayerProfile::Binoculars());
    w.SetBalls(PlayerProfile::Balls());

    // Starts from an empty array instead of the old list, so an item no longer in the profile
    // drops out.
    Core::ArrayRef owned = Core::ArrayRef::Make(Core::Json::array());
    for (const std::string& id : PlayerProfile::UnlockedItems()) {
        const auto element = GameElementManager::GetGameElementById(id);
        // An id the element manager does not know, or one without a type, is still listed, with an
        // empty type.
        const std::string type = element ? element->Type().value_or("") : std::string();
        owned.Append(ItemOwned::GetItemOwnedDoc(id, type, kNeverExpires));
    }
    ItemsOwned().UpdateRaw(owned);

    Api::GameData& gd = GameData();
    gd.SetTotalScore(PlayerProfile::MaxDistance());
    gd.SetTotalDeaths(PlayerProfile::DeathsTotal());
    gd.SetGroup(PlayerProfile::GroupId());
    gd.SetTotalRuns(PlayerProfile::RunsTotal());
    const auto& missionCount = ProfileServices::Get().missionCount;
    // Below 30 the recorded count is used: multiplier 29 with 12 missions done gives 12. From 30
    // on the total comes from the missionCount hook, and an unset hook gives 0, not the recorded
    // count.
    gd.SetTotalMissions(PlayerProfile::ScoreMultiplier() >= kAllMissionsMultiplier
                            ? (missionCount ? missionCount() : 0)
                            : PlayerProfile::CompletedMissionCount());
    gd.SetTotalChallenges(PlayerProfile::ChallengesCompleted());
    gd.SetCurrentMultiplier(PlayerProfile::ScoreMultiplier());
    gd.SetCoinsInSession(PlayerProfile::SessionCoins());
    gd.SetCoinsEarnedInGame(PlayerProfile::CoinsEarnedInGame());
    gd.SetVideosStarted(PlayerProfile::VideoStarted());
    gd.SetVideosCompleted(PlayerProfile::VideoCompleted());
    gd.SetZaprStarted(PlayerProfile::ZaprStarted());
    gd.SetZaprCompleted(PlayerProfile::ZaprCompleted());
    gd.SetIronSourceStarted(PlayerProfile::IronSourceStarted());
    gd.SetIronSourceCompleted(PlayerProfile::IronSourceCompleted());
    gd.SetPokktStarted(PlayerProfile::PokktStarted());
    gd.SetPokktCompleted(PlayerProfile::PokktCompleted());
    gd.SetAppNextStarted(PlayerProfile::AppNextStarted());
    gd.SetAppNextCompleted(PlayerProfile::AppNextCompleted());
    gd.SetOmbrelStarted(PlayerProfile::OmbrelStarted());
    gd.SetOmbrelCompleted(PlayerProfile::OmbrelCompleted());
    gd.SetVungleStarted(PlayerProfile::VungleStarted());
    gd.SetVungleCompleted(PlayerProfile::VungleCompleted());
    gd.SetAdcolonyStarted(PlayerProfile::AdColonyStarted());
    gd.SetAdcolonyCompleted(PlayerProfile::AdColonyCompleted());
    gd.SetTryouts(PlayerProfile::Tryouts());
    gd.SetRewMulEvtCount(PlayerProfile::RewMulEvtCount());
    gd.SetMulEvtCount(PlayerProfile::MultiplierEvtCount());
    gd.SetInterstitialCount(PlayerProfile::Interstial());
    gd.SetDailyRewardCount(PlayerProfile::DailyRewardCount());
    gd.SetZaprInterstitialCount(PlayerProfile::ZaprInterstitial());
    gd.SetAppnextInterstitialCount(PlayerProfile::AppnextInterstitial());
    gd.SetDFPTPInterstitialCount(PlayerProfile::DFPTPInterstitial());
    gd.SetDFPInterstitialCount(PlayerProfile::DFPInterstitial());
    gd.SetInterStarted(PlayerProfile::InterStarted());
    gd.SetInterCompleted(PlayerProfile::InterCompleted());

    Api::ItemsEquipped& eq = Equipped();
    const auto outfit = PlayerProfile::CurrentOutfitId();
    const auto board = PlayerProfile::CurrentBoardId();
    // A missing id is passed on as nullopt, so an earlier value is not silently left standing as
    // the current choice. The views do not own their text; what `outfit` and `board` refer to must
    // live until the setters return.
    eq.SetCharacter(outfit ? std::optional<std::string_view>(*outfit) : std::nullopt);
    eq.SetBoardId(board ? std::optional<std::string_view>(*board) : std::nullopt);
    return owned;
}

}  // namespace Orvel::Api
