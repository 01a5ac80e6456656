/*
 * Runs login, profile, friends and sharing through the SDK client, whose answers come back as
 * callbacks. Each login route ends in OnLogin, which asks the client for the outcome; success
 * loads the profile first, then answers the waiting callers and publishes the connection. The
 * callbacks reach the object through Slot() and test it, since it may be gone by the time an
 * answer comes. The profile, the waiting logins and one callback each for profile, friends and
 * share are the state that lasts between calls.
 */
#include "server/social/FacebookSDK.h"

#include "framework/util/Util.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "framework/startup/Etcetera.h"
#include "framework/storage/LocalStorage.h"
#include "framework/util/Job.h"
#include "framework/util/Util.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Routine.h"
#include "platform/sdk/social/SocialClient.h"

#include <memory>

namespace {

Sdk::SocialClient& Client() { return Sdk::SocialClient::Instance(); }

std::unique_ptr<FacebookSDK>& Slot()
{
    static std::unique_ptr<FacebookSDK> instance;
    return instance;
}

// Both parameters are taken by value, so they live in the coroutine's own frame and are still
// there after the wait, when the caller's variables are gone.
Engine::Routine Pause(float seconds, std::function<void()> then)
{
    co_await Engine::WaitForSecondsRealtime{seconds};
    then();
}

void Later(float seconds, std::function<void()> action)
{
    if (FacebookSDK::later) {
        FacebookSDK::later(seconds, std::move(action));
    } else {
        Orvel::Job::Create(Pause(seconds, std::move(action)));
    }
}

// One answer for each way a member can be unusable: no profile, a profile that is no object, a
// missing key or a value that is no string all give an empty string. An "id" stored as the number
// 7 therefore reads as empty.
std::string Member(const std::optional<Engine::Json>& profile, const char* key)
{
    if (!profile || !profile->is_object()) {
        return {};
    }
    const auto it = profile->find(key);
    return it != profile->end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

FacebookSDK& FacebookSDK::Instance()
{
    // The constructor is private, so the object is made with new inside this member;
    // std::make_unique could not reach it.
    if (!Slot()) {
        // In place before it starts: the SDK may answer within the start.
        Slot().reset(new FacebookSDK());
        Slot()->Start();
    }
    return *Slot();
}

void FacebookSDK::ResetForTests()
{
    Slot().reset();
    later = nullptr;
}

void FacebookSDK::Start()
{
    LocalStorage& store = LocalStorage::Instance();
    if (store.HasKey(kLegacyTokenKey)) {
        store.DeleteKey(kLegacyTokenKey);
    }
    // The stored user id is the sign of an earlier connection: LoadUserProfile writes it and
    // Logout deletes it, so a player who logged out is not logged in again at the next start.
    Init(store.HasKey(kUserIdKey));
}

// ---------------------------------------------------------------------------
// login
// ---------------------------------------------------------------------------

void FacebookSDK::Init(bool shouldLogin)
{
    if (Client().IsInitialized()) {
        Client().ActivateApp();
        if (Client().IsLoggedIn()) {
            OnLogin({});
        } else if (shouldLogin) {
            TryFBLogin();
        }
        return;
    }
    // Stays empty when no login is wanted; the client is then initialised and nothing follows.
    std::function<void()> done;
    if (shouldLogin) {
        done = [] {
            if (Slot()) {
                Slot()->TryFBLogin();
            }
        };
    }
    Client().Init(std::move(done), [](bool shown) {
        Engine::Debug::Log(std::string("[FacebookSDK] the game is ") + (shown ? "shown" : "hidden"));
    });
}

void FacebookSDK::TryFBLogin()
{
    if (Client().IsLoggedIn()) {
        OnLogin({});
        return;
    }
    // No caller is queued for this login, so its result reaches only the later steps: the broker
    // topic on success, the failure count otherwise.
    Client().LogInWithReadPermissions({std::string(kPermission)}, [](const Sdk::SocialClient::LoginResult& result) {
        if (Slot()) {
            Slot()->OnLogin(result.error);
        }
    });
}

void FacebookSDK::Login(AuthCallback authCallback)
{
    // Lowered again in AuthSuccess or AuthFailure.
    Etcetera::m_IsShowingNativePopup = true;
    // A second tap while the first login is open waits on the same answer.
    waitingLogins_.push_back(std::move(authCallback));
    // An empty callback is queued too, because the length of the list is what marks a login in
    // flight: the first call makes it 1 and opens the dialog, the second makes it 2 and only
    // waits.
    if (waitingLogins_.size() > 1) {
        return;
    }
    Client().LogInWithReadPermissions({std::string(kPermission)}, [](const Sdk::SocialClient::LoginResult& result) {
        if (Slot()) {
            Slot()->OnLogin(result.error);
        }
    });
}

void FacebookSDK::OnLogin(const std::string& error)
{
    // The client's state decides, not the error text. A login that ends without a session and
    // without an error is still a failure, merely one with nothing to log.
    if (Client().IsLoggedIn()) {
        AuthSuccess();
    } else {
        AuthFailure(error);
    }
}

void FacebookSDK::AuthSuccess()
{
    Etcetera::m_IsShowingNativePopup = false;
    // The profile passed in is ignored: a failed profile request still counts as a successful
    // login, because the session exists. Waiting callers hear first, the broker's subscribers
    // after them.
    LoadUserProfile([](const std::optional<Engine::Json>&) {
        if (!Slot()) {
            return;
        }
        Slot()->AnswerLogins(true);
        Orvel::MessageBroker::Publish(Orvel::Messages::AppFacebookConnected);
    });
}

void FacebookSDK::AuthFailure(const std::string& error)
{
    Etcetera::m_IsShowingNativePopup = false;
    if (!error.empty()) {
        Engine::Debug::Log("[FacebookSDK] Login failed - " + error);
    }
    LocalStorage::Instance().Increment(kFailedKey);
    AnswerLogins(false);
}

void FacebookSDK::AnswerLogins(bool loggedIn)
{
    std::vector<AuthCallback> waiting;
    // The list is emptied before anyone is called. A callback that calls Login again then finds an
    // empty list and opens a new login, and it cannot change the vector being walked.
    waiting.swap(waitingLogins_);
    for (const AuthCallback& callback : waiting) {
        if (callback) {
            callback(loggedIn);
        }
    }
}

void FacebookSDK::Logout()
{
    LocalStorage& store = LocalStorage::Instance();
    // Without this UserId would go on answering with the stored id after the profile is dropped.
    store.DeleteKey(kUserIdKey);
    store.DeleteKey(kLegacyTokenKey);
    profile_.reset();
    Client().LogOut();
    Orvel::MessageBroker::Publish(Orvel::Messages::AppFacebookLoggedOut);
}

void FacebookSDK::ActivateApp()
{
    // Initialisation is tested first, so the login state is not asked of a client that has not
    // started.
    if (Client().IsInitialized() && Client().IsLoggedIn()) {
        Client().ActivateApp();
    }
}

// ---------------------------------------------------------------------------
// state
// ---------------------------------------------------------------------------

bool FacebookSDK::IsLoggedIn() const { return Client().IsLoggedIn(); }

std::string FacebookSDK::AccessToken() const { return Client().IsLoggedIn() ? Client().CurrentAccessToken() : ""; }

std::string FacebookSDK::UserId() const
{
    // The loaded profile wins; the stored id covers the time before a profile arrives, or after a
    // request for it failed.
    if (std::string id = Member(profile_, "id"); !id.empty()) {
        return id;
    }
    return LocalStorage::Instance().GetStringOrDefault(kUserIdKey);
}

std::string FacebookSDK::Name() const { return Member(profile_, "name"); }

std::string FacebookSDK::FirstName() const { return Member(profile_, "first_name"); }

int FacebookSDK::FacebookFailureCount() const { return LocalStorage::Instance().GetIntOrDefault(kFailedKey); }

// ---------------------------------------------------------------------------
// requests
// ---------------------------------------------------------------------------

void FacebookSDK::LoadUserProfile(ProfileCallback callback)
{
    profileReceived_ = std::move(callback);
    if (!Client().IsLoggedIn()) {
        return;
    }
    Client().Api(kProfileQuery, [](const Sdk::SocialClient::GraphResult& result) {
        FacebookSDK* self = Slot().get();
        if (self == nullptr) {
            return;
        }
        // An answer without an error but also without a dictionary is treated as a failure. That
        // path drops the profile but leaves the stored user id, so the next start still tries to
        // log in.
        if (result.error.empty() && result.dictionary) {
            self->profile_ = result.dictionary;
            if (const std::string id = self->UserId(); !id.empty()) {
                LocalStorage::Instance().SetString(kUserIdKey, id);
            }
        } else {
            self->profile_.reset();
            Engine::Debug::LogWarning("[FacebookSDK] LoadUserProfile Error - " + result.error);
        }
        // Called through a copy, since the callback may itself load the profile and so replace the
        // member while it runs.
        if (const ProfileCallback received = self->profileReceived_) {
            received(self->profile_);
        }
    });
}

void FacebookSDK::GetFriends(FriendsCallback callback)
{
    if (!Client().IsLoggedIn()) {
        return;
    }
    friendsFetched_ = std::move(callback);
    AskFriends(kFriendsTries);
}

void FacebookSDK::GetFriendsToInvite(FriendListCallback callback)
{
    GetFriends([callback = std::move(callback)](const std::optional<Engine::Json>& friends) {
        if (!callback) {
            return;
        }
        // A missing list and one that cannot be parsed both end as nullopt, which differs from an
        // empty vector: that one means every listed friend already has the game.
        const auto all = friends ? FacebookFriend::GetFriendsFromJson(*friends) : std::nullopt;
        if (!all) {
            callback(std::nullopt);
            return;
        }
        callback(Orvel::Util::FilterList(*all, [](const FacebookFriend& f) { return !f.IsApplicationInstalled; }));
    });
}

// The counter travels through the lambdas instead of a member. With kFriendsTries at 3, requests
// go out with 3, 2 and 1 left, with a pause of 2 seconds before the second and the third; an error
// at 1 gives nullopt.
void FacebookSDK::AskFriends(int triesLeft)
{
    Client().Api(kFriendsQuery, [triesLeft](const Sdk::SocialClient::GraphResult& result) {
        FacebookSDK* self = Slot().get();
        if (self == nullptr) {
            return;
        }
        if (result.error.empty()) {
            // An answer without an error is final even when "data" is missing or no array: the
            // callback gets nullopt and nothing is asked again.
            std::optional<Engine::Json> friends;
            if (result.dictionary && result.dictionary->contains("data") && (*result.dictionary)["data"].is_array()) {
                friends = (*result.dictionary)["data"];
            }
            if (const FriendsCallback fetched = self->friendsFetched_) {
                fetched(friends);
            }
            return;
        }
        if (triesLeft > 1) {
            Engine::Debug::Log("[FacebookSDK] Problem getting friends, trying again...");
            Later(kFriendsRetryPause, [triesLeft] {
                // Checked anew, as the player may have logged out during the pause; the retries
                // then stop.
                if (Slot() && Slot()->IsLoggedIn()) {
                    Slot()->AskFriends(triesLeft - 1);
                }
            });
            return;
        }
        Engine::Debug::LogWarning("[FacebookSDK] the friends list could not be fetched");
        if (const FriendsCallback fetched = self->friendsFetched_) {
            fetched(std::nullopt);
        }
    });
}

void FacebookSDK::ShowShareDialog(ShareCallback callback)
{
    // The referrer starts with "&" because the store address already has its "?id=" part. Its
    // inner "=" and "&" are written %3D and %26, so both utm pairs stay inside the one referrer
    // value.
    ShowShareDialog(kShareTitle, storePageUrl + std::string(kShareReferrer), sharePictureUrl, kShareDescription,
                    std::move(callback));
}

void FacebookSDK::ShowShareDialog(std::string_view name, std::string_view link, std::string_view pictureURL,
                                  std::string_view description, ShareCallback callback)
{
    shareCallback_ = std::move(callback);
    std::optional<std::string> picture;
    // An empty address is passed on as no picture at all.
    if (!pictureURL.empty()) {
        picture = std::string(pictureURL);
    }
    Client().ShareLink(link, name, description, picture, [](const Sdk::SocialClient::ShareResult& result) {
        if (Slot() && Slot()->shareCallback_) {
            const ShareCallback done = Slot()->shareCallback_;
            done(result.error.empty());
        }
    });
}
