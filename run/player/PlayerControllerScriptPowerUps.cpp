// The avatar's power-ups and the board: their starts, their one countdown,
// and each power-up's ending, shared by the countdown and its Stop call.

#include "run/player/PlayerControllerScript.h"

#include "framework/messaging/MessageBroker.h"
#include "framework/messaging/Messages.h"
#include "profile/GameStats.h"
#include "profile/Pickup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

using Engine::Time;

// --- Power-ups and the board --------------------------------------------------

float PlayerControllerScript::UpgradeDuration(std::string_view pickupId)
{
    // Goes from the id to the pickup and on to its current level; if either is missing the result
    // is 0, and a countdown started with that ends almost at once.
    if (const auto pickup = PickupManager::GetPickupForId(pickupId)) {
        if (const auto level = pickup->CurrentLevel()) {
            return level->Duration();
        }
    }
    return 0.0f;
}

void PlayerControllerScript::StartDoubleJump(float DoubleJumpDuration)
{
    // A new start replaces the time that is left instead of adding to it: with 3 s left, a start
    // of 10 gives 10. The countdown is restarted and not doubled, since two of them would both
    // take the frame time off the same field.
    DoubleJumpTime = DoubleJumpDuration;
    Run().isDoubleJumpOn = true;
    Restart("CheckIfDoubleJumpDone");
}

void PlayerControllerScript::EndDoubleJump() { Run().isDoubleJumpOn = false; }

void PlayerControllerScript::StartSprint(float SprintDuration, float SprintSpeed)
{
    Run().PlayerSpeed = SprintSpeed;
    Run().isSprintOn = true;
    SprintTime = SprintDuration;
    Restart("CheckIfSprintDone");
}

void PlayerControllerScript::EndSprint()
{
    // The flag goes first, so the speed is recomputed with the sprint already over.
    Run().isSprintOn = false;
    Run().RestoreSpeedAfterSprint();
}

void PlayerControllerScript::StartScoreMultiply(float duration, float ScoreMultiplyValue)
{
    // The countdown lowers ScoreMultiplyTime alone; the total keeps the full length.
    ScoreMultiplyTime = ScoreMultiplyTotalTime = duration;
    Run().ScoreMultiplyValue = ScoreMultiplyValue;
    Host().ShowMultiplierBlinking(true);
    Restart("CheckIfScoreMultiplyDone");
}

void PlayerControllerScript::EndScoreMultiply()
{
    Run().ScoreMultiplyValue = 1.0f;
    Run().isScoreMultiplyOn = false;
    Host().ShowMultiplierBlinking(false);
}

void PlayerControllerScript::StopScoreMultiplier()
{
    // The factor is back at 1 before the multiplier is updated, so the update no longer includes
    // it. The countdown is stopped last, so the ending does not run a second time later.
    Run().ScoreMultiplyValue = 1.0f;
    Run().UpdateMulitplier();
    EndScoreMultiply();
    StopCoroutine("CheckIfScoreMultiplyDone");
}

void PlayerControllerScript::StartMagnet(float MagnetDuration)
{
    // A second magnet extends the first: with 4 s left of 10, another 10 gives 14 left of 20. The
    // animation and the objects are already on, so only the times change, and the restarted
    // countdown goes on from the new value.
    if (Run().isMagnetOn) {
        MagnetTime += MagnetDuration;
        MagnetTotalTime += MagnetDuration;
    } else {
        SetBool("IsMagnetOn", true);
        Run().isMagnetOn = true;
        MagnetTime = MagnetTotalTime = MagnetDuration;
        SetActive(MagnetCollider, true);
        SetActive(Magnet, true);
    }
    Restart("CheckIfMagnetDone");
}

void PlayerControllerScript::UpdateMagnetTime(float duration)
{
    // Adds time and switches nothing on. A running countdown reads the field anew each frame, so
    // it picks up the extra time without a restart.
    MagnetTime += duration;
    MagnetTotalTime += duration;
}

void PlayerControllerScript::EndMagnet()
{
    Run().isMagnetOn = false;
    SetActive(MagnetCollider, false);
    SetActive(Magnet, false);
    SetBool("IsMagnetOn", false);
}

void PlayerControllerScript::StopMagnet()
{
    // The routine must be stopped along with the ending, or it would run down and end a magnet
    // that is already off. The time left over does no harm: with the flag cleared, the next start
    // overwrites it.
    EndMagnet();
    StopCoroutine("CheckIfMagnetDone");
}

void PlayerControllerScript::InitializeJetPack(float duration)
{
    PlayerHost& host = Host();
    // Sets up a flight but does not start its countdown. The jump state is cleared and the chaser
    // stops following before the flying animation begins.
    isJumping = false;
    m_detectJump = false;
    didClearForJetPack = false;
    if (RunLinks::chaser) {
        RunLinks::chaser->StopFollowing();
    }
    SetBool("IsFlying", true);
    Trigger("StartFlying");
    host.PlayLoopAudio("Rocket");
    Run().isJetPackOn = true;
    JetPackTime = JetPackTotalTime = duration;
    SetActive(JetPack, true);
    host.ShowBoard(false);
    // The start and the distance are set before the floor is cleared, so JetPackClearPosition
    // already describes this flight: from z = 200 with a distance of 300 it gives 200 + 10 + 300 =
    // 510.
    StartZPosOnJetPack = Position().z;
    TotalJetPackDist = Run().JetPackDistance(JetPackTotalTime);
    host.ClearFloorForJetPack();
}

void PlayerControllerScript::StartJetPack(float duration)
{
    // A second jetpack during a flight extends it and restarts the countdown. A new flight stays
    // at its full time until StartJetPackCounter is called.
    if (Run().isJetPackOn) {
        UpdateHeadStart(duration);
    } else {
        InitializeJetPack(duration);
    }
}

void PlayerControllerScript::StartHeadStart(float duration)
{
    // Marks the flight as a head start, so that its ending announces it; unlike StartJetPack, this
    // also starts the countdown itself.
    Run().isHeadStartOn = true;
    InitializeJetPack(duration);
    StartJetPackCounter();
}

void PlayerControllerScript::UpdateHeadStart(float duration)
{
    // With 2 s left of 10, another 5 gives 7 left of 15. The distance is worked out again for all
    // 15 s from the unchanged start, so the clear position moves forward and the longer stretch
    // needs clearing again.
    JetPackTime += duration;
    JetPackTotalTime += duration;
    TotalJetPackDist = Run().JetPackDistance(JetPackTotalTime);
    didClearForJetPack = false;
    Host().ClearFloorForJetPack();
    StartJetPackCounter();
}

void PlayerControllerScript::StartJetPackCounter()
{
    Restart("CheckIfJetPackDone");
}

void PlayerControllerScript::JetPackDone()
{
    PlayerHost& host = Host();
    GameAttribute& run = Run();
    host.StopLoopSound();
    SetActive(JetPack, false);
    // The flag is cleared before the speed is restored below, so the new speed is worked out
    // without the flight.
    run.isJetPackOn = false;
    host.SetCameraShouldFollow(true);
    if (run.isHeadStartOn) {
        run.isHeadStartOn = false;
        Orvel::MessageBroker::Publish(Orvel::Messages::InGameHeadStartDone);
    }
    Run().RestoreSpeedAfterSprint();
    SetBool("IsFlying", false);
    // A ride that was on before the flight comes back with its sound, board and animation. Its
    // time stood still meanwhile, see CountDown.
    if (run.isBoardOn) {
        host.PlayLoopAudio(host.BoardRunningSound());
        host.ShowBoard(true);
        host.BoardStartFrisbee();
        Trigger("StartFrisbee");
        SetBool("IsFrisbeeOn", true);
    }
}

void PlayerControllerScript::StopRocketPowers()
{
    // Clears the flags and stops the countdown without running JetPackDone, so no head start
    // message is published and a hidden board is not shown again.
    Run().isHeadStartOn = false;
    Run().isJetPackOn = false;
    StopCoroutine("CheckIfJetPackDone");
}

void PlayerControllerScript::StartScoreBoost(float value)
{
    Run().isScoreBoostOn = true;
    // Boosts add up: 1 followed by 2 raises the value by 3.
    Run().ScoreBoostValue += value;
}

void PlayerControllerScript::UpdateScoreBoostBy(float value) { Run().ScoreBoostValue += value; }

void PlayerControllerScript::StartBoard(float duration)
{
    GameAttribute& run = Run();
    // isBoardOn covers the ride itself, while isBoardStarted lasts on through the cooldown after
    // it. Testing the second one refuses a new board both during a ride and while the last one
    // cools down.
    if (run.isJetPackOn || run.isBoardStarted) {
        return;
    }
    PlayerHost& host = Host();
    StopCoroutine("CheckIfBoardDone");
    host.PlaySound("Power");
    SetBool("IsFrisbeeOn", true);
    Trigger("StartFrisbee");
    run.isBoardOn = true;
    run.isBoardStarted = true;
    Run().RestoreSpeedAfterSprint();
    host.ShowBoard(true);
    host.StartBoardTrail(true);
    BoardTime = BoardTotalTime = duration;
    // Cleared for each ride; if it is still false at the end, BoardDone counts the ride as one
    // without a crash.
    didCrashBoard = false;
    Restart("CheckIfBoardDone");
}

void PlayerControllerScript::BoardDone()
{
    PlayerHost& host = Host();
    SetBool("IsFrisbeeOn", false);
    if (!didCrashBoard) {
        if (GameStats* stats = host.PlayerGameStats()) {
            stats->UpdateBoardsNotCrashedBy(1);
        }
    }
    // The speed is recomputed while the ride still counts; the next grounded
    // frame recomputes it without the board.
    Run().RestoreSpeedAfterSprint();
    host.ResetBoardTapCount();
    host.ShowBoard(false);
    host.StopLoopSound();
    Run().isBoardOn = false;
    host.StartBoardTrail(false);
    // An earlier pending call is dropped first, so that it cannot cut this cooldown short. The
    // counter and the delayed call use the same length: a factor of 3 gives 8 s.
    CancelInvoke("StopBoardCoolDown");
    const float cooldown = host.BoardRecoverSpeedFactor() + 5.0f;
    host.BoardShowCountDown(cooldown);
    Invoke("StopBoardCoolDown", cooldown);
}

void PlayerControllerScript::StopBoardCoolDown()
{
    PlayerHost& host = Host();
    // From here on StartBoard accepts a new ride. ResumeGameAfterDeath also calls this directly,
    // without a finished ride before it, so the board, its sound and its animation are switched
    // off here too.
    Run().isBoardStarted = false;
    host.BoardHideCounter();
    SetBool("IsFrisbeeOn", false);
    host.StopLoopSound();
    host.ShowBoard(false);
    Run().RestoreSpeedAfterSprint();
}

void PlayerControllerScript::StopPowers()
{
    // Ends the magnet, the flight and the score multiplier; double jump, sprint and the board are
    // not touched.
    StopMagnet();
    StopRocketPowers();
    StopScoreMultiplier();
}

Engine::Routine PlayerControllerScript::CountDown(PowerUp powerUp)
{
    // The routine holds a pointer to the field, not a copy of its value, so time added or zeroed
    // elsewhere takes effect on the next frame.
    float* time = nullptr;
    switch (powerUp) {
    case PowerUp::DoubleJump: time = &DoubleJumpTime; break;
    case PowerUp::Sprint: time = &SprintTime; break;
    case PowerUp::ScoreMultiply: time = &ScoreMultiplyTime; break;
    case PowerUp::Magnet: time = &MagnetTime; break;
    case PowerUp::JetPack: time = &JetPackTime; break;
    case PowerUp::Board: time = &BoardTime; break;
    }
    // A flight runs while its time is still at 0, so it always ends below it.
    const bool endsBelowZero = powerUp == PowerUp::JetPack;
    // With 0.02 s left and frames of 0.016 s, the time goes to 0.004, then to -0.012, and the loop
    // ends. A time of 0 at the start ends at once, except for a flight, which takes one step
    // first.
    while (*time > 0.0f || (endsBelowZero && *time == 0.0f)) {
        // A flight holds the ride: the board is hidden under the jetpack.
        if (powerUp != PowerUp::Board || !Run().isJetPackOn) {
            *time -= Time::deltaTime;
        }
        co_await Engine::NextFrame{};
    }
    // Reached only when the time runs out. Stopping the routine from outside skips this line,
    // which is why StopMagnet and StopScoreMultiplier call the ending themselves.
    EndPowerUp(powerUp);
}

void PlayerControllerScript::EndPowerUp(PowerUp powerUp)
{
    switch (powerUp) {
    case PowerUp::DoubleJump: EndDoubleJump(); break;
    case PowerUp::Sprint: EndSprint(); break;
    case PowerUp::ScoreMultiply: EndScoreMultiply(); break;
    case PowerUp::Magnet: EndMagnet(); break;
    case PowerUp::JetPack: JetPackDone(); break;
    case PowerUp::Board: BoardDone(); break;
    }
}
