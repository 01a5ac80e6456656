/*
 * Runs the splash frame by frame on an emptied world and checks what it does with the save, the
 * tips, the progress bar and the hand-over to the main scene. Each test prepares the save file,
 * tip data or services first, then builds the splash with MakeSplash and steps frames, because the
 * splash does its work as frames pass. The main scene is a stub that counts how often it was
 * built, which tells the tests that the hand-over took place. Save files and static state outlast
 * a test, so the fixture's destructor removes or resets them.
 */
#include "ui/frontend/splash/SplashScript.h"

#include "ui/frontend/GameMessages.h"
#include "ui/frontend/splash/LoadingTips.h"

#include "framework/storage/LocalStorage.h"
#include "framework/storage/LocalStorageKeys.h"
#include "framework/storage/ROTSecuredLocalStorage.h"
#include "framework/storage/StorageSettings.h"
#include "framework/support/FrameworkFixtures.h"
#include "platform/engine/Application.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RandomStreams.h"
#include "platform/engine/SceneManager.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UISprite.h"
#include "profile/PlayerProfile.h"
#include "profile/support/ProfileFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

using Engine::Json;
using Keys = LocalStorageKeys;

namespace {

// Sixty frames make one second, so the frame counts below turn into times: 90 frames are 1.5 s and
// 300 are 5 s.
constexpr float kFrame = 1.0f / 60.0f;

std::filesystem::path SavePath()
{
    return Engine::Application::persistentDataPath() / std::string(StorageSettings::kSaveFileName);
}

// The name begins with the save's own name, which is why the prefix match in the destructor
// removes the backup too.
std::filesystem::path BackupPath() { return SavePath().string() + ".bak"; }

// The splash on a blank world, with a main scene that only says it was built.
class SplashTest : public TestSupport::ProfileTest {
protected:
    SplashTest()
    {
        Engine::ResetWorld();
        Engine::MainThread::Adopt();
        Engine::SceneManager::Reset();
        // The callback captures this fixture, so the destructor clears the registry before the
        // fixture is gone.
        Engine::SceneManager::RegisterScene(std::string(SplashScript::kMainScene), [this] { ++mainBuilt; });
        SplashScript::ResetServices();
        SplashScript::quickStart = false;
        // Called for its side effect: taking the notice clears one that is still pending, so the
        // tests start with none.
        SplashScript::TakeSaveResetNotice();
    }
    ~SplashTest() override
    {
        Engine::ResetWorld();
        Engine::SceneManager::Reset();
        Engine::SceneManager::ClearRegistry();
        SplashScript::ResetServices();
        SplashScript::TakeSaveResetNotice();
        LoadingTips::Instance()->Clear();
        // The next test starts from a store that reads no damaged file.
        LocalStorage::ResetInstance();
        std::error_code ec;
        // With the error code overload a missing folder gives an empty loop instead of an
        // exception, which must not leave a destructor.
        for (const auto& entry : std::filesystem::directory_iterator(SavePath().parent_path(), ec)) {
            if (entry.path().filename().string().starts_with(std::string(StorageSettings::kSaveFileName))) {
                // One test leaves a folder with content in the save's place. A plain remove fails
                // on that, so the whole tree is removed.
                std::filesystem::remove_all(entry.path(), ec);
            }
        }
        LocalStorage::ResetInstance();
    }

    // Builds a label, a bar and the splash on one root. The label starts as "before" so that a
    // test can tell an untouched label from one that shows a tip. The raw pointers kept in label
    // and bar belong to this scene and must not be used once the main scene has replaced it.
    SplashScript* MakeSplash()
    {
        Engine::GameObject* root = Engine::GameObject::Create("Splash");
        label = Engine::GameObject::Create("Tip", &root->transform())->AddComponent<Engine::UILabel>();
        label->SetText("before");
        Engine::GameObject* track = Engine::GameObject::Create("Bar", &root->transform());
        auto* fill = Engine::GameObject::Create("Fill", &track->transform())->AddComponent<Engine::UISprite>();
        fill->type = Engine::UISprite::Type::Filled;
        bar = track->AddComponent<Engine::UIProgressBar>();
        bar->foregroundWidget = fill;
        bar->SetValue(0.0f);
        auto* splash = root->AddComponent<SplashScript>();
        splash->LoadingLabel = label;
        splash->ProgressSlider = bar;
        // Tips change once a second here, so several changes fit into a short run of frames.
        splash->m_MessageChangeInterval = 1.0f;
        return splash;
    }

    // Saves a played profile twice, so the backup holds the first save.
    static void PlayedSave(int coins)
    {
        PlayerProfile::Initialize();
        // The coins go in before the distance, and that order matters: the backup holds the
        // earlier save, so a test that falls back on it can expect the coins but not the distance.
        Store().SetInt(Keys::COINS_KEY, coins);
        Store().SetInt(Keys::MAXDIST_KEY, 321);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test would
        // go on without the reset below.
        ASSERT_TRUE(Store().ValidateStorage());
        LocalStorage::ResetInstance();
        // As on a later launch: the device's identifier was made before, so
        // a digest that does not match is not put down to a new identifier.
        Engine::DeviceInfo::ResetCache();
    }

    // Changes the coins inside the file and leaves the stored digest as it was, so the two no
    // longer agree. ROT47 moves a character 47 places within a ring of 94, so applying it twice
    // gives the text back: "A" becomes "p" and "p" becomes "A". That is why one function both
    // decodes and encodes here.
    static void TamperWithSave(int coins)
    {
        Json doc = Json::parse(ROTSecuredLocalStorage::ROT47(TestSupport::ReadFile(SavePath())));
        doc[std::string(Keys::COINS_KEY)] = coins;
        TestSupport::WriteFile(SavePath(), ROTSecuredLocalStorage::ROT47(doc.dump()));
    }

    int mainBuilt = 0;
    Engine::UILabel* label = nullptr;
    Engine::UIProgressBar* bar = nullptr;
};

TEST_F(SplashTest, AFirstRunWritesTheStartingProfileWithoutCheckingTheSave)
{
    Store().DeleteAll();
    ASSERT_TRUE(PlayerProfile::IsFirstTime());
    // Whatever the flags were, the partner popups count as shown.
    PlayerProfile::SetDidShowVelvo(false);
    TestSupport::LogCapture log;
    SplashScript* splash = MakeSplash();
    // The saved state is settled within the first frame, so the save tests need to step only once
    // before they read it.
    Engine::StepFrames(1, kFrame);
    EXPECT_EQ(splash->savedState(), SplashScript::SavedState::FirstRun);
    EXPECT_FALSE(PlayerProfile::IsFirstTime());
    EXPECT_TRUE(PlayerProfile::DidShowVelvo());
    EXPECT_TRUE(PlayerProfile::DidShowVelvoCPI());
    EXPECT_FALSE(log.Contains("Hash Mismatch"));
    EXPECT_FALSE(SplashScript::HasSaveResetNotice());
}

TEST_F(SplashTest, ALaterRunKeepsAGoodSave)
{
    PlayedSave(77);
    SplashScript* splash = MakeSplash();
    Engine::StepFrames(1, kFrame);
    EXPECT_EQ(splash->savedState(), SplashScript::SavedState::Loaded);
    EXPECT_EQ(Store().GetInt(Keys::COINS_KEY), 77);
    EXPECT_FALSE(SplashScript::HasSaveResetNotice());
}

TEST_F(SplashTest, ATamperedSaveIsWipedLoggedAndThePlayerIsTold)
{
    PlayedSave(77);
    TamperWithSave(999999);
    // Leaves the tampered file as the only copy, so there is no good save to fall back on.
    std::filesystem::remove(BackupPath());
    TestSupport::LogCapture log;
    SplashScript* splash = MakeSplash();
    Engine::StepFrames(1, kFrame);
    EXPECT_EQ(splash->savedState(), SplashScript::SavedState::Reset);
    // Compares with the forged amount and not with zero, because a fresh profile may start with
    // coins of its own.
    EXPECT_NE(Store().GetInt(Keys::COINS_KEY), 999999);
    EXPECT_EQ(Store().GetInt(Keys::MAXDIST_KEY), 0) << "every key went";
    EXPECT_TRUE(Store().ValidateStorage()) << "the fresh profile carries its own digest";
    EXPECT_TRUE(log.Contains("starts afresh"));
    // The notice holds the tip's place for the whole splash.
    const std::string notice = GameMessages::Get(SplashScript::kSaveResetMessage);
    EXPECT_NE(notice, SplashScript::kSaveResetMessage) << "the text exists";
    EXPECT_EQ(label->text(), notice);
    // These 150 frames are 2.5 s. The first tip is due after 0.1 s and later ones each second, so
    // several changes would have replaced the notice if it did not hold its place, and the load at
    // 3 s has not begun.
    Engine::StepFrames(150, kFrame);
    EXPECT_EQ(label->text(), notice);
    // Whoever shows the popup takes the notice once.
    EXPECT_TRUE(SplashScript::TakeSaveResetNotice());
    EXPECT_FALSE(SplashScript::TakeSaveResetNotice());
}

TEST_F(SplashTest, ASaveThatCannotBeReadIsRestoredFromItsBackupNotWiped)
{
    PlayedSave(77);
    const std::string good = TestSupport::ReadFile(SavePath());
    // Half of the encoded text decodes to JSON that breaks off, so this save fails to parse,
    // unlike the tampered one, which parses but has the wrong digest.
    TestSupport::WriteFile(SavePath(), good.substr(0, good.size() / 2));
    SplashScript* splash = MakeSplash();
    Engine::StepFrames(1, kFrame);
    EXPECT_EQ(splash->savedState(), SplashScript::SavedState::Loaded);
    // The backup is the save before the last write: the coins, not the distance.
    EXPECT_EQ(Store().GetInt(Keys::COINS_KEY), 77);
    EXPECT_FALSE(SplashScript::HasSaveResetNotice());
}

TEST_F(SplashTest, ASaveTheFileSystemRefusesIsReadFromItsBackupAndNeverOverwritten)
{
    PlayedSave(77);
    // A folder in the save's place: it exists but cannot be read.
    std::filesystem::remove(SavePath());
    // The inner folder keeps the outer one from being empty, so a simple remove or a rename over
    // it fails as well.
    std::filesystem::create_directories(SavePath() / "inside");
    TestSupport::LogCapture log;
    SplashScript* splash = MakeSplash();
    Engine::StepFrames(1, kFrame);
    EXPECT_EQ(splash->savedState(), SplashScript::SavedState::Loaded);
    EXPECT_EQ(Store().GetInt(Keys::COINS_KEY), 77);
    EXPECT_FALSE(log.Contains("starts afresh"));
    EXPECT_FALSE(SplashScript::HasSaveResetNotice());
    // Changes a value so that the store has a reason to write, which is the moment the folder
    // could be lost.
    Store().SetInt(Keys::COINS_KEY, 5);
    EXPECT_TRUE(std::filesystem::is_directory(SavePath() / "inside")) << "nothing replaced it";
}

TEST_F(SplashTest, TheFirstTipComesAfterATenthOfASecondAndTheLoadAfterThreeSeconds)
{
    TestSupport::TempDataRoot data;
    data.AddResource("jsons/tips", R"({"tips":[{"msg":"one"},{"msg":"two"}]})");
    // Drops tips that are already loaded, so the list comes from the resource added above.
    LoadingTips::Instance()->Clear();
    SplashScript* splash = MakeSplash();
    // Five frames are 0.083 s, just short of the tenth of a second, and three more make 0.133 s. A
    // further 170 bring the total to 178 frames or 2.97 s, and the last five to 183 frames or 3.05
    // s, so both limits are checked from either side.
    Engine::StepFrames(5, kFrame);
    EXPECT_EQ(label->text(), "before");
    Engine::StepFrames(3, kFrame);
    EXPECT_TRUE(label->text() == "one" || label->text() == "two") << label->text();
    Engine::StepFrames(170, kFrame);  // just short of 3 s
    EXPECT_EQ(splash->m_AsyncOperation, nullptr);
    Engine::StepFrames(5, kFrame);
    EXPECT_NE(splash->m_AsyncOperation, nullptr);
}

TEST_F(SplashTest, EachChangePicksAnyTipAtRandomAndSkipsOneWithoutAMessage)
{
    TestSupport::TempDataRoot data;
    data.AddResource("jsons/tips", R"({"tips":[{"msg":"one"},{"msg":"two"},{"msg":"three"},{"nomsg":1}]})");
    LoadingTips::Instance()->Clear();
    SplashScript* splash = MakeSplash();
    Engine::StepFrames(1, kFrame);
    // The entry without a message stays in the list and can be picked, which the counts below
    // depend on.
    ASSERT_EQ(splash->SplashTips.size(), 4u);
    // A fixed seed makes the 400 picks the same on each run. The label still says "before" here,
    // so a seed whose first pick is the entry without a message would count "before" as a fourth
    // text.
    Engine::RandomStreams::SetLaunchSeed(3);
    std::map<std::string, int> shown;
    std::string before = label->text();
    int kept = 0;
    for (int i = 0; i < 400; ++i) {
        splash->ChangeMessage();
        ++shown[label->text()];
        kept += label->text() == before ? 1 : 0;
        before = label->text();
    }
    EXPECT_EQ(shown.size(), 3u) << "every real tip, and only those";
    for (const auto& [text, times] : shown) {
        // Each of the four entries comes up about 100 times in 400. A pick without a message
        // counts again for the tip still on show, so a text averages about 133, and 60 leaves wide
        // room for chance.
        EXPECT_GT(times, 60) << text;
    }
    // Picks are independent: a tip may follow itself (and the empty one keeps the last).
    EXPECT_GT(kept, 0);
}

TEST_F(SplashTest, NoTipsLeaveTheLabelAloneAndTheGameStillLoads)
{
    TestSupport::TempDataRoot data;
    data.AddResource("jsons/tips", R"({"tips":[]})");
    LoadingTips::Instance()->Clear();
    MakeSplash();
    // Five seconds reach well past the three-second wait, so the load has time to start and
    // finish.
    Engine::StepFrames(300, kFrame);
    EXPECT_EQ(mainBuilt, 1);
}

TEST_F(SplashTest, TheMainSceneHoldsAtNinetyPerCentUntilTheSplashLetsItIn)
{
    SplashScript* splash = MakeSplash();
    Engine::StepFrames(1, kFrame);
    splash->StartLoadingProject();
    // Keeps its own handle on the operation, because the splash and its field are gone by the time
    // isDone is checked at the end.
    auto op = splash->m_AsyncOperation;
    ASSERT_NE(op, nullptr);
    splash->StartLoadingProject();
    EXPECT_EQ(splash->m_AsyncOperation, op) << "a second call starts nothing";

    // Held: the splash has not had a frame to see 0.9 yet.
    EXPECT_FALSE(op->allowSceneActivation);
    int fullJumps = 0;
    float last = 0.0f;
    Engine::UIProgressBar* watched = bar;
    // Counts steps from below full to full. Going from 0.9 to 1.0 counts once, and a repeated 1.0
    // does not, as last is then 1.0 already. The callback refers to locals of this test, so they
    // have to outlive the bar.
    Engine::EventDelegate::Add(bar->onChange, [&fullJumps, &last, watched] {
        if (watched->value() >= 1.0f && last < 1.0f) {
            ++fullJumps;
            EXPECT_GE(last, 0.0f);
        }
        EXPECT_GE(watched->value(), last) << "the bar never goes back";
        last = watched->value();
    });
    // The main scene replaces the splash's: the splash goes with it.
    const Engine::ObjectRef<SplashScript> alive(splash);
    // The frame limit ends the loop if the main scene is never built, so the test fails on the
    // checks below instead of hanging.
    for (int frame = 0; mainBuilt == 0 && frame < 200; ++frame) {
        Engine::StepFrames(1, kFrame);
        // The reference is tested before it is followed, since the step just taken may have
        // destroyed the splash. Once isDone is set the splash may let the scene in, so the checks
        // for the held state stop there.
        if (alive && !alive->isDone) {
            EXPECT_LE(op->progress, 0.9f);
            EXPECT_FALSE(op->allowSceneActivation);
            EXPECT_EQ(mainBuilt, 0) << "nothing activates before the splash allows it";
        }
    }
    EXPECT_EQ(mainBuilt, 1);
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(alive);
    EXPECT_EQ(fullJumps, 1);
}

// The bar moves all the way to the home: the wait before the load fills its
// first part, so it never sits empty while the splash is at work.
TEST_F(SplashTest, TheBarFillsSteadilyFromTheFirstFrameToTheHandOver)
{
    SplashScript* splash = MakeSplash();
    const Engine::ObjectRef<SplashScript> alive(splash);
    Engine::UIProgressBar* watched = bar;
    float last = 0.0f;
    float midWait = -1.0f;
    float atLoad = -1.0f;
    // Frames count from 1, so the number equals the steps already taken and frame 90 falls at 1.5
    // s, the middle of the three-second wait.
    for (int frame = 1; mainBuilt == 0 && frame < 600; ++frame) {
        Engine::StepFrames(1, kFrame);
        // The bar went with the splash, so the loop has to stop before it reads either of them.
        if (!alive) {
            break;
        }
        const float value = watched->value();
        ASSERT_GE(value, last) << "frame " << frame << ": the bar never goes back";
        last = value;
        if (frame == 90) {
            midWait = value;
        }
        // A negative value means not yet taken, so only the first frame with an operation sets
        // atLoad. That is the bar's value where the wait ends and the load takes over.
        if (atLoad < 0.0f && splash->m_AsyncOperation) {
            atLoad = value;
        }
    }
    EXPECT_GT(midWait, 0.15f) << "half way through the wait";
    EXPECT_LT(midWait, atLoad);
    EXPECT_LT(atLoad, 1.0f) << "the load fills the rest";
    EXPECT_EQ(mainBuilt, 1);
}

TEST_F(SplashTest, QuickStartLoadsOnTheFirstFrame)
{
    // The flag is set before the splash is built. Two frames are only 0.033 s, so an operation
    // that exists by then cannot have come from the usual wait of three seconds.
    SplashScript::quickStart = true;
    SplashScript* splash = MakeSplash();
    Engine::StepFrames(2, kFrame);
    EXPECT_NE(splash->m_AsyncOperation, nullptr);
    SplashScript::quickStart = false;
}

TEST_F(SplashTest, TheBackgroundSyncStartsOnceAndItsAnswerChangesNothing)
{
    int syncs = 0;
    SplashScript::services().syncData = [&](std::function<void(bool)> done) {
        ++syncs;
        done(false);
    };
    MakeSplash();
    Engine::StepFrames(300, kFrame);
    EXPECT_EQ(syncs, 1);
    // The game still loads, and only once, although the sync reported false.
    EXPECT_EQ(mainBuilt, 1);
}

}  // namespace
