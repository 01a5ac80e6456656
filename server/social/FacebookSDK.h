#pragma once
// The game's one wrapper over the social network's SDK: login with the read
// permission, the player's profile, the friends list, the share dialog, and
// the broker topics of a completed connection and a logout. The SDK keeps
// the session and its access token; the save keeps only the user id and the
// failure count, and the token is never written there nor to the log.
// Every caller of a login in flight hears its result; a failed friends
// request is asked again a few times, a pause apart, then answered with
// nothing. Main thread only; failures arrive as false or nothing.

#include "server/social/FacebookFriend.h"

#include "platform/json/Json.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class FacebookSDK {
public:
    using AuthCallback = std::function<void(bool loggedIn)>;
    using ProfileCallback = std::function<void(const std::optional<Engine::Json>& profile)>;
    // The friends request's "data" list, or nothing.
    using FriendsCallback = std::function<void(const std::optional<Engine::Json>& friends)>;
    using ShareCallback = std::function<void(bool shared)>;
    using FriendListCallback = std::function<void(const std::optional<std::vector<FacebookFriend>>& friends)>;

    static constexpr std::string_view kPermission = "public_profile";
    static constexpr std::string_view kProfileQuery = "/me?fields=first_name,last_name,email,gender";
    static constexpr std::string_view kFriendsQuery = "me/friends?fields=name,picture,id&limit=100";
    static constexpr std::string_view kUserIdKey = "facebook_user_id";
    static constexpr std::string_view kFailedKey = "facebook_failed";
    // Older saves kept the token here; it is removed, never read.
    static constexpr std::string_view kLegacyTokenKey = "facebook_access_token";
    static constexpr int kFriendsTries = 3;
    static constexpr float kFriendsRetryPause = 2.0f;
    static constexpr std::string_view kShareTitle = "Kodran 3d Run";
    static constexpr std::string_view kShareDescription = "Play with Dalmi Fesk ";
    static constexpr std::string_view kShareReferrer = "&referrer=utm_source%3Dfacebook%26utm_medium%3Dshare";

    // Made on first use: the SDK is initialised, and a player who connected
    // before (a stored user id) is logged in again.
    static FacebookSDK& Instance();
    static void ResetForTests();

    // Build settings: the game's store page (its address carries a query
    // already) and the picture of a shared link.
    static inline std::string storePageUrl = "https://play.google.com/store/apps/details?id=com.kodran.run";
    static inline std::string sharePictureUrl = "https://kodran.example/share/run.png";

    // Runs an action after a pause; the game's jobs when unset.
    static inline std::function<void(float seconds, std::function<void()>)> later;

    bool IsLoggedIn() const;
    // The SDK's token while logged in, else empty.
    std::string AccessToken() const;
    std::string UserId() const;
    std::string Name() const;
    std::string FirstName() const;
    const std::optional<Engine::Json>& UserProfile() const { return profile_; }
    int FacebookFailureCount() const;

    void Login(AuthCallback authCallback = {});
    void Logout();
    void ActivateApp();
    void DeactivateApp() {}
    void LoadUserProfile(ProfileCallback callback = {});
    void GetFriends(FriendsCallback callback);
    // The friends without the game, in the list's order; nothing when the
    // list could not be read. Nothing at all while logged out.
    void GetFriendsToInvite(FriendListCallback callback);
    void ShowShareDialog(ShareCallback callback);
    void ShowShareDialog(std::string_view name, std::string_view link, std::string_view pictureURL,
                         std::string_view description, ShareCallback callback);

private:
    FacebookSDK() = default;
    void Start();
    void Init(bool shouldLogin);
    void TryFBLogin();
    void OnLogin(const std::string& error);
    void AuthSuccess();
    void AuthFailure(const std::string& error);
    void AnswerLogins(bool loggedIn);
    void AskFriends(int triesLeft);

    std::optional<Engine::Json> profile_;
    // Everybody waiting on the login in flight, in the order they asked.
    std::vector<AuthCallback> waitingLogins_;
    ProfileCallback profileReceived_;
    FriendsCallback friendsFetched_;
    ShareCallback shareCallback_;
};
