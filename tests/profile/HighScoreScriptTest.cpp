/*
 * Tests the toast that shows the next score to beat, first alone and then driven by the target
 * that picks whom to show. The fixture replaces the outside services with lambdas over its own
 * members, so a test decides how far the player has run, what the server answers and when a
 * picture arrives. The target takes a challenger from the fetched list and hands the toast the
 * address and the remaining distance, and the toast counts that down until it slides away.
 * Services, profile and local storage are static state and are reset around the tests.
 */
#include "profile/HighScoreScript.h"
#include "profile/HighScoreServices.h"
#include "profile/HighScoreTarget.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include "framework/storage/LocalStorage.h"

#include "platform/render/Textures.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UITexture.h"
#include "platform/widgets/UIWidget.h"

#include "support/EngineFixture.h"

#include <gmock/gmock.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using Engine::TextureRef;
using Engine::Vector3;

namespace {

// The Facebook picture downloads as the toast sees them: a callback per
// address (a later one replaces it), delivered when the test says so.
struct ScriptedPictures {
    // A detached address stays here with an empty callback, which lets a test tell "detached" from
    // "never asked for".
    std::map<std::string, HighScoreServices::PictureCallback> pending;
    std::vector<std::string> requested;
    std::vector<std::string> detached;

    void Wire(HighScoreServices& s)
    {
        s.downloadPicture = [this](std::string_view url, HighScoreServices::PictureCallback cb) {
            requested.emplace_back(url);
            // An empty address is recorded as requested but gets no callback, as no picture will
            // ever be delivered for it.
            if (!url.empty()) {
                pending[std::string(url)] = std::move(cb);
            }
        };
        s.removePictureCallback = [this](std::string_view url) {
            detached.emplace_back(url);
            if (auto it = pending.find(std::string(url)); it != pending.end()) {
                it->second = nullptr;
            }
        };
    }
    // Answers a download even if its callback was detached meanwhile, the
    // way a stale answer would come from a downloader that kept it.
    void Deliver(const std::string& url, TextureRef picture, HighScoreServices::PictureCallback stale = nullptr)
    {
        // A stale callback is called directly, past the pending map, so detaching cannot stop it
        // and the toast has to refuse the picture itself.
        if (stale) {
            stale(picture);
        } else if (auto it = pending.find(url); it != pending.end() && it->second) {
            it->second(picture);
        }
    }
};

// A square of one colour with size * size pixels. Tests compare the texture references, so each
// call gives a picture that differs from the others.
TextureRef Picture(int size, Engine::Color32 c) { return Engine::Textures::Create(size, size, std::vector<Engine::Color32>(size * size, c)); }

class HighScoreTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        LocalStorage::Instance().DeleteAll();
        PlayerProfile::ResetStaticState();
        ProfileServices::Reset();
        // The resets come before the wiring below, since a later one would throw the test's
        // lambdas away again.
        HighScoreServices::Reset();
        placeholder = Picture(2, {9, 9, 9, 255});
        auto& s = HighScoreServices::Get();
        pictures.Wire(s);
        s.defaultAvatar = [this] { return placeholder; };
        // Reads the member when called, so a test can change distance between two steps without
        // wiring the service again.
        s.runDistance = [this] { return distance; };
        s.fetchChallengers = [this](std::function<void(std::optional<HighScoreServices::FriendList>)> done) {
            ++fetches;
            // Answers within the call, so the list is there as soon as the fetch returns. An empty
            // optional stands for a server that did not answer, which is different from a list
            // with nobody in it.
            done(serverFriends);
        };
        ProfileServices::Get().allowsInfiniteRun = [this] { return endless; };

        auto* panel = Engine::GameObject::Create("HighScorePanel");
        // The fade is observed on this widget: Alpha() looks for it on the panel itself, not on
        // the avatar or label below it.
        panel->AddComponent<Engine::UIWidget>();
        slide = panel->AddComponent<Engine::TweenPosition>();
        slide->duration = 0.25f;
        fade = panel->AddComponent<Engine::TweenAlpha>();
        fade->from = 1.0f;
        fade->to = 0.0f;
        fade->duration = 0.25f;
        auto* avatar = Engine::GameObject::Create("Avatar", &panel->transform());
        auto* label = Engine::GameObject::Create("Score", &panel->transform());
        // The toast's references can be set only after it is added, and the frame at the end runs
        // once they are all in place.
        toast = panel->AddComponent<HighScoreScript>();
        toast->FBImage = avatar->AddComponent<Engine::UITexture>();
        toast->ScoreLabel = label->AddComponent<Engine::UILabel>();
        toast->tweenPosition = slide;
        toast->tweenAlpha = fade;
        Frames(1);
    }
    void TearDown() override
    {
        // The base is torn down while the services are still wired, so whatever that sets off in
        // the toast, such as detaching a download, still finds them.
        EngineFixture::TearDown();
        HighScoreServices::Reset();
        ProfileServices::Reset();
        PlayerProfile::ResetStaticState();
    }

    std::string Label() const { return toast->ScoreLabel->text(); }
    TextureRef Avatar() const { return toast->FBImage->mainTexture(); }
    Vector3 Place() const { return toast->transform().localPosition(); }
    float Alpha() const { return toast->GetComponent<Engine::UIWidget>()->alpha(); }

    ScriptedPictures pictures;
    TextureRef placeholder;
    float distance = 0.0f;
    bool endless = true;
    int fetches = 0;
    std::optional<HighScoreServices::FriendList> serverFriends;
    HighScoreScript* toast = nullptr;
    Engine::TweenPosition* slide = nullptr;
    Engine::TweenAlpha* fade = nullptr;
};

}  // namespace

TEST_F(HighScoreTest, AFriendsScoreSlidesInWithThePlaceholderUntilThePictureArrives)
{
    toast->SetScoreDetails("http://pics/ann", 120.0f);
    EXPECT_EQ(Label(), "120");
    EXPECT_TRUE(toast->isShowing);
    EXPECT_EQ(toast->AvatarURL, "http://pics/ann");
    EXPECT_EQ(Avatar(), placeholder);
    EXPECT_THAT(pictures.requested, ::testing::ElementsAre("http://pics/ann"));
    // No frame has passed yet, so the panel must already have been moved to the start of its slide
    // and not still stand where it was last seen.
    EXPECT_EQ(Place(), toast->startTweenFrom);
    EXPECT_TRUE(slide->enabled());
    EXPECT_EQ(slide->to, toast->startTweenTo);

    Frames(30);
    EXPECT_EQ(Place(), toast->startTweenTo);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);

    // An empty picture leaves the placeholder in place and does not use up the callback: the real
    // picture delivered next is still accepted.
    pictures.Deliver("http://pics/ann", TextureRef{});  // no internet
    EXPECT_EQ(Avatar(), placeholder);
    const TextureRef ann = Picture(4, {200, 10, 10, 255});
    pictures.Deliver("http://pics/ann", ann);
    EXPECT_EQ(Avatar(), ann);
}

TEST_F(HighScoreTest, TheCountDownShowsWholeMetresAndTheToastLeavesOnce)
{
    toast->SetScoreDetails("", 10.0f);
    Frames(30);
    // The label cuts off the fraction: 10 - 3.7 = 6.3 shows 6. After 6.0 more, 0.3 is left, which
    // shows 0 although the toast has to stay. The last 0.5 takes the score to -0.2, and then it
    // leaves while the label stops at 0.
    toast->UpdateScoreBy(3.7f);
    EXPECT_EQ(Label(), "6");
    toast->UpdateScoreBy(6.0f);
    EXPECT_EQ(Label(), "0");
    EXPECT_TRUE(toast->isShowing) << "0.3 m left";
    toast->UpdateScoreBy(0.5f);
    EXPECT_EQ(Label(), "0");
    EXPECT_FALSE(toast->isShowing);
    // The tween that brought the panel in is used again for the way out, so both of its ends must
    // be set anew.
    EXPECT_EQ(slide->from, toast->startTweenTo);
    EXPECT_EQ(slide->to, toast->endTweenTo);
    EXPECT_TRUE(fade->enabled());

    Frames(30);
    EXPECT_EQ(Place(), toast->endTweenTo);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);

    // Gone: more distance changes nothing and starts no tween again.
    const float score = toast->Score;
    toast->UpdateScoreBy(5.0f);
    EXPECT_FLOAT_EQ(toast->Score, score);
    EXPECT_EQ(Label(), "0");
    EXPECT_FALSE(slide->enabled());
    EXPECT_FALSE(fade->enabled());
}

TEST_F(HighScoreTest, ANegativeScoreShowsZeroAndLeavesOnTheNextStep)
{
    // Setting a score does not check whether it has been passed. That happens in the update, so
    // even a step of 0 metres makes the toast leave.
    toast->SetScoreDetails("", -4.0f);
    EXPECT_EQ(Label(), "0");
    EXPECT_TRUE(toast->isShowing);
    toast->UpdateScoreBy(0.0f);
    EXPECT_FALSE(toast->isShowing);
}

TEST_F(HighScoreTest, APictureForAReplacedFriendNeverReplacesTheNewOne)
{
    toast->SetScoreDetails("http://pics/ann", 120.0f);
    // Copied before the next friend is set, because detaching empties the entry in the map.
    HighScoreServices::PictureCallback annsAnswer = pictures.pending["http://pics/ann"];
    toast->SetScoreDetails("http://pics/bob", 300.0f);
    EXPECT_THAT(pictures.detached, ::testing::ElementsAre("http://pics/ann"));
    EXPECT_EQ(pictures.pending["http://pics/ann"], nullptr);

    // The first friend's answer arrives while the second one's is still open. The placeholder must
    // stay, or the new score would appear beside the wrong face.
    pictures.Deliver("http://pics/ann", Picture(4, {1, 2, 3, 255}), annsAnswer);
    EXPECT_EQ(Avatar(), placeholder);
    const TextureRef bob = Picture(4, {4, 5, 6, 255});
    pictures.Deliver("http://pics/bob", bob);
    EXPECT_EQ(Avatar(), bob);
}

TEST_F(HighScoreTest, ADisabledToastDetachesItsDownloadAndTakesNoPicture)
{
    toast->SetScoreDetails("http://pics/ann", 120.0f);
    HighScoreServices::PictureCallback answer = pictures.pending["http://pics/ann"];
    // Switching the object off must detach the download at once. The late answer below then shows
    // that a disabled toast also ignores a callback it can no longer take back.
    toast->gameObject()->SetActive(false);
    EXPECT_THAT(pictures.detached, ::testing::ElementsAre("http://pics/ann"));
    pictures.Deliver("http://pics/ann", Picture(4, {1, 2, 3, 255}), answer);
    EXPECT_EQ(Avatar(), placeholder);
}

TEST_F(HighScoreTest, FriendsAreOfferedInTheServersOrderEachOnceAndTheToastCountsTheRunDown)
{
    serverFriends = HighScoreServices::FriendList{{"Ann", 120, "http://pics/ann"}, {"Bob", 300, "http://pics/bob"}};
    HighScoreTarget target;
    target.HighScorePanel = toast;
    // The reset fetches the list but picks nobody; there is no current target until the first call
    // of SetNextHighScore().
    target.ResetHighScoreItem();
    EXPECT_EQ(fetches, 1);
    EXPECT_FALSE(target.CurrentHighScoreItem());

    // The player starts moving: Ann, 120 m ahead.
    target.SetNextHighScore();
    ASSERT_TRUE(target.CurrentHighScoreItem());
    EXPECT_EQ(target.CurrentHighScoreItem()->name, "Ann");
    EXPECT_EQ(toast->AvatarURL, "http://pics/ann");
    EXPECT_EQ(Label(), "120");

    // Twelve steps of 10 m use up the 120 exactly, so the toast has to leave at 0 and not only
    // below it.
    for (int frame = 0; frame < 12; ++frame) {  // 10 m a frame
        distance += 10.0f;
        target.UpdateScoreBy(10.0f);
    }
    EXPECT_FALSE(toast->isShowing) << "passed Ann";
    target.UpdateScoreBy(10.0f);
    EXPECT_FALSE(toast->isShowing) << "and she does not come back";

    // A revive keeps Ann; the next start offers Bob, less the whole metres run.
    target.ShowCurrentHighScore();
    EXPECT_EQ(toast->AvatarURL, "http://pics/ann");
    // The distance is cut to whole metres before it is taken off: 300 - 130 = 170. Rounding 130.6
    // would give 169.
    distance = 130.6f;
    target.SetNextHighScore();
    EXPECT_EQ(target.CurrentHighScoreItem()->name, "Bob");
    EXPECT_FLOAT_EQ(toast->Score, 170.0f);

    // Nobody is left: nothing more is shown.
    target.SetNextHighScore();
    EXPECT_FALSE(target.CurrentHighScoreItem());
    EXPECT_EQ(toast->AvatarURL, "http://pics/bob");
    EXPECT_EQ(target.challengerIndex(), 2);
}

TEST_F(HighScoreTest, WithoutFriendsThePlayersOwnBestIsTheTargetWhileTheRunIsBelowIt)
{
    PlayerProfile::SetMaxDistance(500);
    PlayerProfile::SetFullName("Me");
    // The server did answer, with nobody in the list. That makes the player's own best the target:
    // 500 - 100 = 400 metres to go.
    serverFriends = HighScoreServices::FriendList{};
    HighScoreTarget target;
    target.HighScorePanel = toast;
    target.ResetHighScoreItem();

    distance = 100.0f;
    target.SetNextHighScore();
    ASSERT_TRUE(target.CurrentHighScoreItem());
    EXPECT_EQ(target.CurrentHighScoreItem()->name, "Me");
    EXPECT_EQ(Label(), "400");
    EXPECT_TRUE(pictures.requested.back().empty()) << "the placeholder picture";

    // Having equalled the best is enough to end it: at 500 of 500 nothing lies ahead, so there is
    // no target.
    distance = 500.0f;
    target.SetNextHighScore();
    EXPECT_FALSE(target.CurrentHighScoreItem());
}

TEST_F(HighScoreTest, OutsideEndlessRunsNothingIsShownAndAFailedFetchKeepsTheFriends)
{
    serverFriends = HighScoreServices::FriendList{{"Ann", 120, "http://pics/ann"}};
    HighScoreTarget target;
    target.HighScorePanel = toast;
    target.ResetHighScoreItem();

    // The kind of run decides what is shown, not what is picked: the friend becomes the target,
    // but the toast stays hidden and no picture is requested.
    endless = false;
    target.SetNextHighScore();
    EXPECT_TRUE(target.CurrentHighScoreItem()) << "still the target";
    EXPECT_TRUE(pictures.requested.empty());
    EXPECT_FALSE(toast->isShowing);

    // A failed fetch must not wipe the list from the first one. The index still returns to 0, so
    // the same friend is offered again instead of nobody.
    serverFriends.reset();  // the server does not answer
    target.ResetHighScoreItem();
    EXPECT_EQ(target.Challengers().size(), 1u);
    EXPECT_EQ(target.challengerIndex(), 0);
    endless = true;
    target.SetNextHighScore();
    EXPECT_EQ(toast->AvatarURL, "http://pics/ann") << "offered again after the reset";
}
