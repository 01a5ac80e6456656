/*
 * Runs a panel of three tabs, weekly, all-time and friends, that share one table. Opening it ends
 * in a tap on the weekly tab; a tap shows the tab's cached page or requests one, and the reply
 * goes through PageArrived, PopulateTable and UpdateTable. The list then calls back with row
 * indexes to fill cells, hand over avatars and report clicks, and RowAt resolves these against the
 * page on show. Downloaded pictures belong to the rows and are released by DropPages, one closing
 * after their page was dropped.
 */
#include "ui/frontend/leaderboard/LeaderboardScript.h"

#include "ui/frontend/PopupManager.h"
#include "ui/frontend/home/LabelButton.h"
#include "ui/frontend/leaderboard/LeaderboardServices.h"
#include "ui/frontend/lists/InfiniteItemStyleValue1.h"
#include "ui/frontend/lists/InfiniteListPopulator.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "framework/util/ComponentExtensions.h"
#include "framework/util/Util.h"
#include "profile/PlayerProfile.h"
#include "run/controller/GameManager.h"
#include "server/QuormKodranTarvoApi.h"
#include "server/social/FacebookPictureDownloader.h"

#include "platform/widgets/EventDelegate.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UITexture.h"

#include <algorithm>
#include <any>

namespace {

using Orvel::Api::QuormKodranTarvoApi;

void SetActive(const Engine::ObjectRef<Engine::GameObject>& go, bool value)
{
    if (Engine::GameObject* o = go.get()) {
        o->SetActive(value);
    }
}

void Bind(Engine::GameObject* go, std::function<void()> action)
{
    if (auto* button = go ? go->GetComponent<Engine::UIButton>() : nullptr) {
        Engine::EventDelegate::Add(button->onClick, std::move(action));
    }
}

LabelButton* TabLook(Engine::GameObject* go) { return go ? go->GetComponent<LabelButton>() : nullptr; }

void ShowLoading(std::string_view text)
{
    if (PopupManager* popups = PopupManager::Instance) {
        popups->ShowLoading(text);
    }
}

void HideLoading()
{
    if (PopupManager* popups = PopupManager::Instance) {
        popups->HideLoading();
    }
}

std::string ScoreText(std::int64_t score) { return "Score : " + std::to_string(score); }

// Where the game reads its state: the run controller, when there is one.
GameState CurrentState()
{
    return GameManager::instance ? GameManager::instance->m_GameState : GameState::Menu;
}

void ChangeState(GameState state)
{
    if (GameManager* manager = GameManager::instance) {
        manager->ChangeGameState(state);
    }
}

// No id is passed for the player's own look, and also for another player's row that carries no
// outfit.
void ShowOutfit(const std::optional<std::string>& outfitId)
{
    if (const auto& show = LeaderboardServices::Get().showOutfit) {
        show(outfitId);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// showing and closing
// ---------------------------------------------------------------------------

void LeaderboardScript::Awake() { RegisterMethod("TimeOutLoading", [this] { TimeOutLoading(); }); }

void LeaderboardScript::Start()
{
    started_ = true;
    for (Engine::GameObject* tab : {WeeklyButton.get(), AllTimeButton.get(), FriendsButton.get()}) {
        // The handler keeps a reference and resolves it at the tap; if that yields null, TabOf
        // answers None and the tap is ignored.
        Engine::ObjectRef<Engine::GameObject> ref(tab);
        Bind(tab, [this, ref] { LeaderboardButtonTapped(ref.get()); });
    }
    Bind(CloseButton.get(), [this] { CloseButtonTapped(); });
}

void LeaderboardScript::OnEnable()
{
    // Must be read before the change to Leaderboard below, or CloseButtonTapped would put the game
    // back into Leaderboard instead of the state it came from.
    OldState = CurrentState();
    QuormKodranTarvoApi::LeaderboardUpdateStats();
    const LeaderboardServices& services = LeaderboardServices::Get();
    if (services.updateFog) {
        services.updateFog(true);
    }
    ChangeState(GameState::Leaderboard);
    if (!PlayerProfile::FacebookId().empty() && services.refreshPlayerPicture) {
        services.refreshPlayerPicture();
    }
    SetActive(Status, false);
    ShowLeaderboard();
}

void LeaderboardScript::OnDisable()
{
    // Dropping the cached pages here means each tab asks the server again at the next opening. The
    // cancel after it stops a loading timeout that is still pending.
    DropPages();
    CancelInvoke();
    const LeaderboardServices& services = LeaderboardServices::Get();
    if (services.updateFog) {
        services.updateFog(false);
    }
}

void LeaderboardScript::CloseButtonTapped()
{
    // The earlier game state is put back here, not in OnDisable, which only undoes the fog and the
    // pages.
    ChangeState(OldState);
    Orvel::MessageBroker::Publish(Orvel::Messages::LeaderboardCloseTap);
    HideLoading();
    if (InfiniteListPopulator* list = TableList.get()) {
        list->gameObject()->SetActive(false);
    }
    gameObject()->SetActive(false);
}

void LeaderboardScript::DropPages()
{
    // The cells still show these rows' pictures until the next opening
    // fills them again, so the pictures go one closing later.
    for (const Page& page : retired_) {
        for (const Row& row : page->Items().GetEnumerator()) {
            if (row && row->DownloadTexture) {
                Engine::Textures::Release(row->DownloadTexture);
                row->DownloadTexture = {};
            }
        }
    }
    retired_.clear();
    // The page on show is normally also held by one of the three tab slots, so the search keeps it
    // from being listed twice. With the slots empty, RowAt returns null until a new page arrives.
    for (Page* slot : {&CurrentWeeklyLeaderboard, &CurrentGlobalLeaderboard, &CurrentFriendsLeaderboard,
                       &CurrentLeaderboard}) {
        if (*slot && std::find(retired_.begin(), retired_.end(), *slot) == retired_.end()) {
            retired_.push_back(*slot);
        }
        slot->reset();
    }
}

void LeaderboardScript::ShowLeaderboard()
{
    // This runs at every opening, but the handlers must be added once, or a single click would be
    // handled several times. The flag is set only when a list was there, so a missing list is
    // tried again next time.
    if (!isDelegateAdded) {
        if (InfiniteListPopulator* list = TableList.get()) {
            list->InfiniteItemIsClickedEvent.Add([this](int index) { ItemClicked(index); });
            list->PopulateItemEvent.Add([this](Engine::Transform* row, int index) { PopulateItem(row, index); });
            list->InfiniteItemAvatarLoadedEvent.Add(
                [this](int index, const std::string& url, Engine::TextureRef texture) {
                    AvatarLoaded(index, url, texture);
                });
            isDelegateAdded = true;
        }
    }
    if (Engine::UILabel* name = NameLabel.get()) {
        name->SetText(PlayerProfile::PlayerName());
    }
    if (Engine::UILabel* score = ScoreLabel.get()) {
        score->SetText(ScoreText(PlayerProfile::MaxDistance()));
    }
    ShowOutfit(std::nullopt);
    ShowPicture(OwnPictureOrDefault());
    // Remembers whose details the header shows. PopulateTable compares it with the player's id
    // before it touches the picture.
    currentPlayerId = PlayerProfile::PlayerId();
    LeaderboardButtonTapped(WeeklyButton.get());
}

// ---------------------------------------------------------------------------
// tabs and pages
// ---------------------------------------------------------------------------

LeaderboardScript::Tab LeaderboardScript::TabOf(const Engine::GameObject* button) const
{
    // Tested first because an unassigned tab reference also yields null, and a null button would
    // then match it.
    if (button == nullptr) {
        return Tab::None;
    }
    if (button == WeeklyButton.get()) {
        return Tab::Weekly;
    }
    if (button == AllTimeButton.get()) {
        return Tab::AllTime;
    }
    return button == FriendsButton.get() ? Tab::Friends : Tab::None;
}

// Returns a reference so that PageArrived can replace the cached page in place. The default branch
// serves Friends; None would land there too, but LeaderboardButtonTapped turns it away before a
// slot is looked up.
LeaderboardScript::Page& LeaderboardScript::Slot(Tab tab)
{
    switch (tab) {
    case Tab::Weekly: return CurrentWeeklyLeaderboard;
    case Tab::AllTime: return CurrentGlobalLeaderboard;
    default: return CurrentFriendsLeaderboard;
    }
}

void LeaderboardScript::ResetButtons()
{
    for (Engine::GameObject* tab : {WeeklyButton.get(), AllTimeButton.get(), FriendsButton.get()}) {
        if (LabelButton* look = TabLook(tab)) {
            look->SetUnSelected();
        }
    }
}

void LeaderboardScript::LeaderboardButtonTapped(Engine::GameObject* button)
{
    const Tab tab = TabOf(button);
    if (tab == Tab::None) {
        return;
    }
    ResetButtons();
    CurrentLeaderboardButton = button;
    SetActive(FacebookConnectObject, false);
    if (LabelButton* look = TabLook(button)) {
        look->SetSelected();
    }
    // Restarts the timeout for this tap. Without the cancel, a timer left from an earlier tab
    // could hide this tab's loading notice too soon.
    CancelInvoke("TimeOutLoading");
    Invoke("TimeOutLoading", kLoadingTimeOut);

    // Comes before the cache lookup, so without a connection the tap ends with the status text
    // even if this tab's page is already held.
    if (!LeaderboardServices::Get().InternetReachable()) {
        if (Engine::UILabel* status = StatusLabel.get()) {
            status->SetText(std::string(kOffline));
        }
        SetActive(Status, true);
        return;
    }
    SetActive(Status, false);
    if (InfiniteListPopulator* list = TableList.get()) {
        list->gameObject()->SetActive(false);
    }
    // The friends tab needs a login: without one it offers the connect object and requests
    // nothing.
    if (tab == Tab::Friends && !LeaderboardServices::Get().FacebookLoggedIn()) {
        SetActive(FacebookConnectObject, true);
        return;
    }
    ShowLoading(tab == Tab::Weekly    ? kWeeklyLoading
                : tab == Tab::AllTime ? kAllTimeLoading
                                      : kFriendsLoading);
    // A page is reused for as long as the panel stays open. UpdateTable takes the loading notice
    // down again on this path as well.
    if (const Page cached = Slot(tab)) {
        PopulateTable(cached);
        return;
    }
    Request(tab);
}

void LeaderboardScript::Request(Tab tab)
{
    // A reply that comes after the tap on another tab still fills the table
    // and is kept for its own tab; one after the panel went is kept for the next opening.
    auto done = Orvel::ComponentExtensions::VerifyCallback(
        this, std::function<void(Page)>([this, tab](Page page) { PageArrived(tab, std::move(page)); }));
    const LeaderboardServices& services = LeaderboardServices::Get();
    switch (tab) {
    case Tab::Weekly: services.RequestWeekly(1, kPageSize, done); break;
    case Tab::AllTime: services.RequestAllTime(1, kPageSize, done); break;
    default: services.RequestFriends(1, kPageSize, done); break;
    }
}

void LeaderboardScript::PageArrived(Tab tab, Page page)
{
    // A missing or empty page changes nothing: the slot keeps what it had, and the loading notice
    // stays until the timeout hides it.
    if (!page || page->Items().Count() == 0) {
        return;
    }
    Page& slot = Slot(tab);
    if (slot && slot != page && slot != CurrentLeaderboard) {
        retired_.push_back(slot);
    }
    slot = page;
    PopulateTable(std::move(page));
}

void LeaderboardScript::TimeOutLoading() { HideLoading(); }

void LeaderboardScript::PopulateTable(Page page)
{
    // The player's picture may have become available since the panel opened, so it is set again,
    // but only while the header still shows the player. After a click on someone else's row the
    // ids differ and that row's picture stays.
    if (currentPlayerId == PlayerProfile::PlayerId() && LeaderboardServices::Get().FacebookLoggedIn()) {
        ShowPicture(OwnPictureOrDefault());
    }
    CurrentLeaderboard = std::move(page);
    UpdateTable();
}

void LeaderboardScript::UpdateTable()
{
    HideLoading();
    InfiniteListPopulator* list = TableList.get();
    if (list) {
        list->gameObject()->SetActive(true);
    }
    if (!CurrentLeaderboard) {
        return;
    }
    LeaderBoardList.clear();
    std::vector<InfiniteListPopulator::Row> rows;
    int own = 0;
    for (const Row& row : CurrentLeaderboard->Items().GetEnumerator()) {
        // The position is counted from one so that zero can mean the player is not on this page:
        // with two rows already listed, an own row gives 3.
        if (row && row->IsCurrentPlayer()) {
            own = static_cast<int>(LeaderBoardList.size()) + 1;
        }
        // Each list entry carries only its index, taken before the push so that it equals the
        // row's place in LeaderBoardList; the fifth row gets 4. Null rows keep their place too, or
        // later indexes would point at the wrong player.
        rows.emplace_back(static_cast<int>(LeaderBoardList.size()));
        LeaderBoardList.push_back(row);
    }
    // Ranks and counts only: which page a player saw, never who else is on it.
    Engine::Debug::Log("[Leaderboard] page of " + std::to_string(LeaderBoardList.size()) + " rows, own row " +
                       (own > 0 ? std::to_string(own) : std::string("none")));
    // Comes after LeaderBoardList is complete, because PopulateItem looks its rows up there.
    if (list) {
        list->InitTableView(rows, nullptr, 0);
    }
}

// ---------------------------------------------------------------------------
// rows
// ---------------------------------------------------------------------------

LeaderboardScript::Row LeaderboardScript::RowAt(int index) const
{
    // Callbacks may bring an index from a page that is gone. DropPages resets CurrentLeaderboard
    // but leaves LeaderBoardList filled, so the page test is what rejects those. A null entry
    // within range is returned as it is, so callers check the result.
    if (!CurrentLeaderboard || index < 0 || index >= static_cast<int>(LeaderBoardList.size())) {
        return nullptr;
    }
    return LeaderBoardList[static_cast<std::size_t>(index)];
}

void LeaderboardScript::PopulateItem(Engine::Transform* row, int index)
{
    const Row item = RowAt(index);
    auto* cell = row ? row->gameObject()->GetComponent<InfiniteItemStyleValue1>() : nullptr;
    if (!item || !cell) {
        return;
    }
    // The cell receives the address along with the picture. AvatarLoaded rebuilds it the same way,
    // with an empty id when there is none, to match a finished download to its row.
    const std::string url = FacebookPictureDownloader::AvatarURL(item->FacebookId().value_or(""));
    const bool own = item->IsCurrentPlayer();
    const Engine::TextureRef picture = own ? OwnPictureOrDefault() : item->DownloadTexture;
    cell->SetDetails(url, picture, item->PlayerName().value_or(""), std::to_string(item->Score()),
                     std::to_string(item->Rank()), own);
}

void LeaderboardScript::AvatarLoaded(int index, const std::string& avatarURL, Engine::TextureRef texture)
{
    // Takes over the texture: it is either stored on the row or released here. The index alone is
    // not enough, since the table may have changed during the download: index 3 asked for on the
    // weekly page may now be another player on the all-time page, and the differing address shows
    // it.
    const Row item = RowAt(index);
    if (!item || avatarURL.empty() || avatarURL != FacebookPictureDownloader::AvatarURL(item->FacebookId().value_or(""))) {
        if (texture) {
            Engine::Textures::Release(texture);
        }
        return;
    }
    // The same texture may be delivered twice; releasing it then would leave the row holding a
    // freed picture.
    if (item->DownloadTexture && item->DownloadTexture != texture) {
        Engine::Textures::Release(item->DownloadTexture);
    }
    item->DownloadTexture = texture;
}

void LeaderboardScript::ItemClicked(int index)
{
    const Row item = RowAt(index);
    if (!item) {
        return;
    }
    if (Engine::UILabel* name = NameLabel.get()) {
        name->SetText(item->PlayerName().value_or(""));
    }
    if (Engine::UILabel* score = ScoreLabel.get()) {
        score->SetText(ScoreText(item->Score()));
    }
    const bool own = item->IsCurrentPlayer();
    if (own) {
        ShowOutfit(std::nullopt);
    } else {
        const auto outfit = item->ItemOutfit();
        ShowOutfit(outfit ? outfit->Id() : std::optional<std::string>{});
    }
    // The player's own row prefers the profile picture and otherwise uses the row's download. If
    // that is empty as well, ShowPicture falls back to the default avatar.
    const Engine::TextureRef ownPicture = LeaderboardServices::Get().PlayerPicture();
    ShowPicture(own && ownPicture ? ownPicture : item->DownloadTexture);
    currentPlayerId = item->Id().value_or("");
}

// ---------------------------------------------------------------------------
// Facebook, pictures and the model
// ---------------------------------------------------------------------------

void LeaderboardScript::HandleFacebookConnection(bool /*isConnected*/)
{
    HideLoading();
    // Whatever the connect said: the server learns the new identity first.
    auto updated = Orvel::ComponentExtensions::VerifyCallback(this, std::function<void(bool)>([this](bool ok) {
        // If the update fails, no friends page is requested and the table stays as it was. On
        // success the reply takes the same path as a tab request, so it also replaces the cached
        // friends page.
        if (!ok) {
            return;
        }
        auto done = Orvel::ComponentExtensions::VerifyCallback(
            this, std::function<void(Page)>([this](Page page) { PageArrived(Tab::Friends, std::move(page)); }));
        LeaderboardServices::Get().RequestFriends(1, kPageSize, done);
    }));
    QuormKodranTarvoApi::PlayerUpdate(updated);
}

Engine::TextureRef LeaderboardScript::OwnPictureOrDefault() const
{
    const LeaderboardServices& services = LeaderboardServices::Get();
    const Engine::TextureRef own = services.PlayerPicture();
    return own ? own : services.DefaultAvatar();
}

void LeaderboardScript::ShowPicture(Engine::TextureRef picture)
{
    if (Engine::UITexture* image = SelectedPlayerImage.get()) {
        image->SetMainTexture(picture ? picture : LeaderboardServices::Get().DefaultAvatar());
    }
}

// The match is exact; any other name, an empty one included, gets the common scale.
float LeaderboardScript::ModelScale(std::string_view outfitShortName)
{
    // That outfit's figure is drawn larger than the rest.
    return outfitShortName == "QV" ? 60.0f : playerScale;
}
