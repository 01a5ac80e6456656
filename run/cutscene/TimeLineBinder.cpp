/*
 * Finds a timeline by name prefix, binds its tracks to the characters present at that moment and
 * plays it on one director. The name overload of PlayTimeLine guards with isPlaying, picks the
 * asset and hands it to the asset overload, which does the binding and starts playback. Start must
 * have run, or director been set, before anything can play; StopTimeLine then frees the binder for
 * the next named request.
 */
#include "run/cutscene/TimeLineBinder.h"

#include "run/chase/EvaderController.h"
#include "run/chase/PlayerAnimation.h"
#include "run/RunLinks.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {

// A text shorter than the prefix is clamped by substr and compares unequal.
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

Engine::GameObject* PlayerObject()
{
    Engine::Component* c = RunLinks::player.owner();
    return c ? c->gameObject() : nullptr;
}

Engine::Animator* PlayerAnimator()
{
    Engine::GameObject* p = PlayerObject();
    return p ? p->GetComponentInChildren<Engine::Animator>(true) : nullptr;
}

Engine::GameObject* Named(Engine::GameObject* root, std::string_view name)
{
    if (!root) {
        return nullptr;
    }
    Engine::Transform* t = root->transform().Find(name);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

TimeLineBinder::~TimeLineBinder()
{
    // With two binders, destroying the older one must not clear the pointer to the newer.
    if (instance == this) {
        instance = nullptr;
    }
}

void TimeLineBinder::Start()
{
    instance = this;
    if (!director) {
        director = GetComponent<Engine::PlayableDirector>();
    }
}

void TimeLineBinder::OnDestroy()
{
    if (instance == this) {
        instance = nullptr;
    }
}

void TimeLineBinder::PlayTimeLine(std::string_view charShortName, std::string_view type, Engine::Animator* player,
                                  Engine::Animator* enemy, Engine::Animator* prop, bool shouldLoop)
{
    if (isPlaying) {
        return;
    }
    // Only the name overload checks and sets this flag; calling the asset overload directly
    // replaces what is on the director.
    isPlaying = true;
    // "Max" and "Idle" give "Max_Idle", which matches "Max_Idle_02"; the first match in list order
    // wins.
    const std::string prefix = std::string(charShortName) + "_" + std::string(type);
    std::shared_ptr<const Engine::TimelineAsset> found;
    for (const auto& asset : timelineAssets) {
        if (asset && StartsWith(asset->name, prefix)) {
            found = asset;
            break;
        }
    }
    // The shipped timelines are searched only when the list is empty; a filled list without a
    // match plays nothing.
    if (!found && timelineAssets.empty() && useShippedTimelines) {
        found = Engine::TimelineAsset::FindByPrefix(prefix);
    }
    if (found) {
        PlayTimeLine(found, player, enemy, prop, shouldLoop);
    }
}

void TimeLineBinder::PlayTimeLine(const std::shared_ptr<const Engine::TimelineAsset>& asset, Engine::Animator* player,
                                  Engine::Animator* enemy, Engine::Animator* prop, bool shouldLoop)
{
    Engine::PlayableDirector* d = director.get();
    if (!d || !asset) {
        return;
    }
    d->SetPlayableAsset(asset);
    d->SetExtrapolationMode(shouldLoop ? Engine::DirectorWrapMode::Loop : Engine::DirectorWrapMode::None);
    playDuration = static_cast<float>(asset->duration);
    EvaderController* evader = EvaderController::instance;
    for (const Engine::PlayableBinding& out : d->outputs()) {
        const std::string& name = out.streamName;
        if (name == "EnemyAnimationTrack") {
            Engine::Animator* a = enemy;
            // An animator passed by the caller wins over the evader's own.
            if (!a && evader && evader->playerAnimation) {
                a = evader->playerAnimation->PlayerAnimator();
            }
            d->SetGenericBinding(name, a);
        } else if (name == "PlayerAnimationTrack") {
            d->SetGenericBinding(name, player ? player : PlayerAnimator());
        } else if (name == "WeaponActivationTrack") {
            // Without a weapon the track's binding is left untouched, while the bag and prop
            // tracks are set even to null.
            if (Engine::GameObject* weapon = Named(PlayerObject(), "Weapon")) {
                d->SetGenericBinding(name, weapon);
            }
        } else if (name == "BagRotationTrack") {
            d->SetGenericBinding(name, evader ? evader->Bag.get() : nullptr);
        } else if (name == "PropTrack") {
            d->SetGenericBinding(name, prop);
        } else if (name == "Sound FX Track") {
            if (Engine::Component* sound = RunLinks::sound.owner()) {
                d->SetGenericBinding(name, sound);
            }
        }
    }
    // Started last, so playback begins with the wrap mode and bindings in place.
    d->Play();
}

void TimeLineBinder::StopTimeLine()
{
    if (Engine::PlayableDirector* d = director.get()) {
        isPlaying = false;
        d->Stop();
    }
}
