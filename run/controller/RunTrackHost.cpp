/*
 * Answers the track generator from three singletons looked up afresh on each call:
 * PlayerControllerScript for the jet-pack landing, GameAttribute for speeds, flags and result,
 * GameManager for environment, level and mission. Plain values fall back to the TrackHost base
 * when their object is missing, while the checks that combine several flags simply turn false.
 * Nothing is cached, so two calls may differ if an instance comes or goes between them.
 */
#include "run/controller/RunTrackHost.h"

#include "run/controller/GameAttribute.h"
#include "run/controller/GameManager.h"
#include "run/player/PlayerControllerScript.h"

float RunTrackHost::JetPackClearPosition()
{
    const PlayerControllerScript* p = PlayerControllerScript::instance;
    return p ? p->JetPackClearPosition() : TrackHost::JetPackClearPosition();
}

bool RunTrackHost::DidClearForJetPack()
{
    const PlayerControllerScript* p = PlayerControllerScript::instance;
    return p ? p->didClearForJetPack : TrackHost::DidClearForJetPack();
}

// Without a player controller the value is dropped, not kept for one that appears later.
void RunTrackHost::SetDidClearForJetPack(bool done)
{
    if (PlayerControllerScript* p = PlayerControllerScript::instance) {
        p->didClearForJetPack = done;
    }
}

bool RunTrackHost::HasRunState() { return GameAttribute::instance != nullptr; }

bool RunTrackHost::IsJetPackOn()
{
    const GameAttribute* a = GameAttribute::instance;
    return a ? a->isJetPackOn : TrackHost::IsJetPackOn();
}

bool RunTrackHost::SkipPatternItems()
{
    const GameAttribute* a = GameAttribute::instance;
    // Needs a result other than Null, so it does not hold while IsRunLive does.
    return a && a->canHitDerrin && a->GameResult != GameAttribute::Result::Null;
}

bool RunTrackHost::IsRunLive()
{
    const GameAttribute* a = GameAttribute::instance;
    // A run whose result is set is no longer live, even if isPlaying is still true.
    return a && a->isPlaying && !a->isPaused && a->GameResult == GameAttribute::Result::Null;
}

float RunTrackHost::PlayerSpeed()
{
    const GameAttribute* a = GameAttribute::instance;
    return a ? a->PlayerSpeed : TrackHost::PlayerSpeed();
}

float RunTrackHost::PlayerVerticalSpeed()
{
    const GameAttribute* a = GameAttribute::instance;
    return a ? a->PlayerVerticalSpeed : TrackHost::PlayerVerticalSpeed();
}

// A scene that leaves these at 0 keeps the generator's own defaults, which
// place coin arcs where a jump really goes.
float RunTrackHost::Gravity()
{
    const GameAttribute* a = GameAttribute::instance;
    // Negative counts as unset too: -5 gives the base value, 20 gives 20.
    return (a && a->gravity > 0.0f) ? a->gravity : TrackHost::Gravity();
}

float RunTrackHost::JetPackHeight()
{
    const GameAttribute* a = GameAttribute::instance;
    return (a && a->JetPackHeight > 0.0f) ? a->JetPackHeight : TrackHost::JetPackHeight();
}

bool RunTrackHost::HasGameManager() { return GameManager::instance != nullptr; }

std::string RunTrackHost::EnvType()
{
    const GameManager* gm = GameManager::instance;
    return gm ? gm->EnvType : TrackHost::EnvType();
}

int RunTrackHost::Level()
{
    const GameManager* gm = GameManager::instance;
    return gm ? gm->Level : TrackHost::Level();
}

std::optional<std::vector<std::string>> RunTrackHost::MissionItemTypes()
{
    // Drop items come with the missions subsystem; until then none.
    return TrackHost::MissionItemTypes();
}

bool RunTrackHost::HasCurrentMission()
{
    const GameManager* gm = GameManager::instance;
    return gm && gm->CurrentMission != nullptr;
}

bool RunTrackHost::IsWordChallenge()
{
    const GameManager* gm = GameManager::instance;
    // The mission is tested as well, since a controller may have none.
    return gm && gm->CurrentMission && gm->CurrentMission->IsWordChallenge();
}
