#pragma once
// The leaderboard panel: one page of the weekly, all-time or friends board
// in a recycled list, the selected player's name, score and picture, and a
// connect panel in place of the friends page while Facebook is not logged
// in. Pages are kept per tab for one opening only (every opening asks
// again); a page that is null or has no rows changes nothing. The own row
// is the one carrying the player's id: a namesake on the board is somebody
// else. Main thread only; replies arrive through the facade's callbacks.

#include "run/controller/GameState.h"
#include "server/Leaderboard.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Textures.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class GameObject;
class Transform;
class UILabel;
class UITexture;
}  // namespace Engine

class InfiniteListPopulator;

class LeaderboardScript : public Engine::Component {
public:
    using Page = std::shared_ptr<Orvel::Api::Leaderboard>;
    using Row = std::shared_ptr<Orvel::Api::LeaderboardItem>;

    static constexpr int kPageSize = 50;
    static constexpr float kLoadingTimeOut = 2.0f;
    static constexpr float playerScale = 70.0f;
    static constexpr std::string_view kWeeklyLoading = "Loading Weekly Leaderboard...";
    static constexpr std::string_view kAllTimeLoading = "Loading All-Time Leaderboard...";
    static constexpr std::string_view kFriendsLoading = "Loading Friends Leaderboard...";
    static constexpr std::string_view kOffline = "No leaderboard found.\nPlease check internet connection.";

    // --- set by the scene
    Engine::ObjectRef<Engine::GameObject> WeeklyButton, AllTimeButton, FriendsButton, CloseButton;
    Engine::ObjectRef<InfiniteListPopulator> TableList;
    Engine::ObjectRef<Engine::UILabel> NameLabel, ScoreLabel, StatusLabel;
    Engine::ObjectRef<Engine::UITexture> SelectedPlayerImage;
    Engine::ObjectRef<Engine::GameObject> FacebookConnectObject, Status;

    // --- the page cache of this opening; each slot holds a page with rows or nothing
    Page CurrentWeeklyLeaderboard, CurrentGlobalLeaderboard, CurrentFriendsLeaderboard;
    Page CurrentLeaderboard;  // the one in the table

    std::vector<Row> LeaderBoardList;
    std::string currentPlayerId;
    Engine::ObjectRef<Engine::GameObject> CurrentLeaderboardButton;
    GameState OldState = GameState::Menu;
    bool isDelegateAdded = false;

    // --- taps
    void LeaderboardButtonTapped(Engine::GameObject* button);
    void CloseButtonTapped();
    // The connect panel's end, connected or not.
    void HandleFacebookConnection(bool isConnected);

    // --- the list's handlers
    void PopulateItem(Engine::Transform* row, int index);
    void ItemClicked(int index);
    void AvatarLoaded(int index, const std::string& avatarURL, Engine::TextureRef texture);

    void TimeOutLoading();
    void PopulateTable(Page page);
    void UpdateTable();
    void ShowLeaderboard();
    // The scale of the 3D model wearing this outfit.
    static float ModelScale(std::string_view outfitShortName);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    std::string TypeName() const override { return "LeaderboardScript"; }

private:
    enum class Tab { Weekly, AllTime, Friends, None };
    Tab TabOf(const Engine::GameObject* button) const;
    void Request(Tab tab);
    void PageArrived(Tab tab, Page page);
    Page& Slot(Tab tab);
    Row RowAt(int index) const;
    void ShowPicture(Engine::TextureRef picture);
    Engine::TextureRef OwnPictureOrDefault() const;
    void ResetButtons();
    void DropPages();

    bool started_ = false;
    // Pages dropped at a closing whose rows still hold downloaded pictures.
    std::vector<Page> retired_;
};
