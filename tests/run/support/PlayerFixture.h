/*
 * Sets up the world that a player controller test runs in: a floor, a tuned GameAttribute and a
 * Player object whose controller talks to a recording host. SetUp installs the host before the
 * controller is added, so requests from the controller land in the recorder. A test then steps the
 * engine with Frames, FramesUntil or Tap and reads the counters and lists the host filled. Some
 * host fields work the other way round: the test sets them and the controller reads them back as
 * the state of cameras, board or tutorial. TearDown empties the world while the host is still
 * installed, and detaches it only afterwards.
 */
#pragma once
// A player on a long floor with a host that records what the controller asks
// of the run around it: a clean world and profile per test.

#include "run/controller/GameAttribute.h"
#include "run/player/PlayerControllerScript.h"
#include "run/player/PlayerHost.h"
#include "run/RunLinks.h"

#include "profile/GameStats.h"
#include "profile/support/ProfileFixture.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace TestSupport {

class RecordingPlayerHost : public PlayerHost {
public:
    GameStats stats{"test-session"};
    // Keys are the method names, except that SetShowSaveMe and SetShowSumGUI count without their
    // "Set" and ShowDizzyFX is split into "DizzyOn" and "DizzyOff".
    std::map<std::string, int> calls;
    std::vector<std::string> sounds;
    std::vector<float> boardJumps;
    std::vector<int> tutorialReports;
    Engine::Vector3 startPosition;
    Engine::Vector3 followCamera{0.0f, 6.0f, -8.0f};
    Engine::Vector3 mainCamera{0.0f, 6.0f, -10.0f};
    bool followCameraExists = false;
    bool cameraFollows = false;
    float recoverSpeedFactor = 1.0f;
    bool tutorialShowing = true;
    std::string tutorialAction;

    // Uses find rather than operator[], so asking about a call that never came gives 0 and adds no
    // entry.
    int Count(const std::string& call) const
    {
        auto it = calls.find(call);
        return it == calls.end() ? 0 : it->second;
    }
    // One-shot sounds and loops share one list, so a clip played both ways counts twice.
    int SoundCount(const std::string& clip) const
    {
        int n = 0;
        for (const auto& s : sounds) {
            n += s == clip ? 1 : 0;
        }
        return n;
    }

    GameStats* PlayerGameStats() override { return &stats; }
    Engine::Vector3 PlayerStartPosition() override { return startPosition; }
    void ShakeCamera(bool) override { ++calls["ShakeCamera"]; }
    void ShowGameOver() override { ++calls["ShowGameOver"]; }
    void ShowNextCharacter() override { ++calls["ShowNextCharacter"]; }
    void ClearFloorForJetPack() override { ++calls["ClearFloorForJetPack"]; }
    bool HasFollowCamera() override { return followCameraExists; }
    bool CameraShouldFollow() override { return cameraFollows; }
    // Writes the same field that CameraShouldFollow reads, so the controller gets back its own
    // last choice unless the test overwrites it.
    void SetCameraShouldFollow(bool follow) override { cameraFollows = follow; }
    void MoveBackCamera(float) override { ++calls["MoveBackCamera"]; }
    Engine::Vector3 FollowCameraPosition() override { return followCamera; }
    Engine::Vector3 MainCameraPosition() override { return mainCamera; }
    // Only a request to show counts. A hide adds 0, so it cannot be told from no call at all
    // through Count.
    void SetShowSaveMe(bool show) override { calls["ShowSaveMe"] += show ? 1 : 0; }
    void SetShowSumGUI(bool show) override { calls["ShowSumGUI"] += show ? 1 : 0; }
    void ShowDizzyFX(bool show) override { ++calls[show ? "DizzyOn" : "DizzyOff"]; }
    void SaveOnBoardActive() override { ++calls["SaveOnBoardActive"]; }
    void RestartTutorial() override { ++calls["RestartTutorial"]; }
    void InterfaceShowGameOver() override { ++calls["InterfaceShowGameOver"]; }
    void BoardShowCountDown(float) override { ++calls["BoardShowCountDown"]; }
    void BoardJump(float jumpValue) override { boardJumps.push_back(jumpValue); }
    float BoardRecoverSpeedFactor() override { return recoverSpeedFactor; }
    bool TutorialIsShowing() override { return tutorialShowing; }
    std::string TutorialAction() override { return tutorialAction; }
    void UpdateTutorialOnInput(int direction) override { tutorialReports.push_back(direction); }
    void PlaySound(std::string_view clip) override { sounds.emplace_back(clip); }
    void PlayLoopAudio(std::string_view clip) override { sounds.emplace_back(clip); }
};

class PlayerTest : public ProfileTest {
protected:
    using Swipe = PlayerControllerScript::SwipeDirection;
    using Lane = PlayerControllerScript::Lane;
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override
    {
        Engine::ResetWorld();
        Engine::MainThread::Adopt();
        RunLinks::ResetAll();
        PlayerHost::Install(&host);
        GameAttribute::Tuning tuning;
        tuning.PlayerInitialSpeed = 18.0f;
        tuning.MaxSpeed = 40.0f;
        tuning.JumpAmount = 18.0f;
        tuning.JetPackHeight = 12.0f;
        tuning.gravity = 60.0f;
        // Added before the player exists, so the tuned values are in place by the time the
        // controller is created.
        Engine::GameObject::Create("GameAttribute")->AddComponent<GameAttribute>(tuning);
        auto* floor = Engine::GameObject::Create("floor");
        floor->transform().SetPosition({0.0f, -0.5f, 900.0f});
        // One unit thick around y -0.5, so the top lies at y 0. With a length of 2000 around z 900
        // it reaches from -100 to 1900.
        floor->AddComponent<Engine::BoxCollider>()->size = {40.0f, 1.0f, 2000.0f};

        avatar = Engine::GameObject::Create("Player");
        auto* cc = avatar->AddComponent<Engine::CharacterController>();
        cc->center = {0.0f, 1.0f, 0.0f};
        model = Engine::GameObject::Create("Model", &avatar->transform());
        player = avatar->AddComponent<PlayerControllerScript>();
        // The model is handed over before the first frame is stepped, so the controller's first
        // update already has it.
        player->PlayerModel = model;
        Frames(1);
    }
    void TearDown() override
    {
        Engine::ResetWorld();
        PlayerHost::Install(nullptr);
        RunLinks::ResetAll();
    }

    // The hero's own animator controller on the model.
    Engine::Animator* AddHeroAnimator()
    {
        auto* body = Engine::GameObject::Create("Body", &model->transform());
        body->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        for (const char* part : {"Head", "ArmL", "ArmR", "LegL", "LegR"}) {
            Engine::GameObject::Create(part, &body->transform());
        }
        auto* animator = model->AddComponent<Engine::Animator>();
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and needs a
        // void function.
        EXPECT_TRUE(animator->LoadController("Hero"));
        player->playerAnimator = animator;
        return animator;
    }

    // A failed ASSERT here leaves only this helper; the calling test carries on.
    void Run()
    {
        player->StartRunning();
        ASSERT_TRUE(player->m_fixedUpdate);
    }

    static void Frames(int n) { Engine::StepFrames(n, kDt); }
    // Steps until the condition holds, at most maxSeconds; false when it never did.
    static bool FramesUntil(const std::function<bool()>& done, float maxSeconds)
    {
        // The condition is checked after each step, never before the first, so one that already
        // holds still costs a frame. A limit of 1 second allows about 60 steps.
        for (float t = 0.0f; t < maxSeconds; t += kDt) {
            Engine::Step(kDt);
            if (done()) {
                return true;
            }
        }
        return false;
    }

    // A key pressed for one frame and released.
    static void Tap(Engine::KeyCode key)
    {
        // The release is fed after the step, so the controller sees the key as down for exactly
        // this step and as up from the next one.
        Engine::Input::FeedKey(key, true);
        Engine::Step(kDt);
        Engine::Input::FeedKey(key, false);
    }

    static GameAttribute& Attr() { return *GameAttribute::instance; }
    Engine::Vector3 Position() const { return avatar->transform().position(); }
    bool Grounded() const { return player->characterController->isGrounded(); }

    RecordingPlayerHost host;
    Engine::GameObject* avatar = nullptr;
    Engine::GameObject* model = nullptr;
    PlayerControllerScript* player = nullptr;
};

}  // namespace TestSupport
