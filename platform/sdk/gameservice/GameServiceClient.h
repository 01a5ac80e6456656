#pragma once
// Stands in for the game service's device plugin: sign-in with its three
// events (signed in with the user id, sign-in failed with an error, signed
// out), the signed-in query, the local player's id and name, and the
// achievements (view, increment, unlock, reveal), which it records. Events
// come through `post` (the game's main thread), else at once. Main thread
// only. Failure: a refused sign-in is the failed event; nothing throws.

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk {

class GameServiceClient {
public:
    struct Behaviour {
        bool acceptSignIn = true;
        std::string playerId = "g07118462339857015331";
        std::string playerName = "Kodran";
        std::string failure = "Sign-in cancelled";
    };
    struct LocalPlayer {
        std::string id;
        std::string name;
    };
    using SignedIn = std::function<void(const std::string& userId)>;
    using SignInFailed = std::function<void(const std::string& error)>;
    using SignedOut = std::function<void()>;
    using ListenerId = int;

    static GameServiceClient& Instance();
    static void ResetForTests();

    Behaviour behaviour;
    std::function<void(std::function<void()>)> post;

    ListenerId Listen(SignedIn signedIn, SignInFailed failed, SignedOut signedOut);
    void Unlisten(ListenerId id);

    bool IsSignedIn() const { return signedIn_; }
    void SignIn();
    void SignOut();
    std::optional<LocalPlayer> Player() const;

    void ShowAchievements() { ++achievementViews_; }
    void IncrementAchievement(std::string_view id, int steps) { steps_[std::string(id)] += steps; }
    void UnlockAchievement(std::string_view id) { unlocked_.insert(std::string(id)); }
    void RevealAchievement(std::string_view id) { revealed_.insert(std::string(id)); }

    // What the service was asked, for tests.
    int achievementViews() const { return achievementViews_; }
    int signInRequests() const { return signInRequests_; }
    int stepsOf(std::string_view id) const;
    bool isUnlocked(std::string_view id) const { return unlocked_.contains(std::string(id)); }

private:
    struct Listener {
        ListenerId id;
        SignedIn signedIn;
        SignInFailed failed;
        SignedOut signedOut;
    };
    void Answer(std::function<void()> answer);

    bool signedIn_ = false;
    int achievementViews_ = 0;
    int signInRequests_ = 0;
    ListenerId lastId_ = 0;
    std::vector<Listener> listeners_;
    std::map<std::string, int> steps_;
    std::set<std::string> unlocked_;
    std::set<std::string> revealed_;
};

}  // namespace Sdk
