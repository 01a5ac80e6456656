/*
 * Passes the track calls made through RunLinks on to the LevelDesigner of the same object, looked
 * up afresh on each call. Awake gives the designer its host before it publishes the link, so a
 * caller never reaches a designer without one; OnDestroy goes the other way round. With no
 * designer, the commands do nothing.
 */
#include "run/TrackGeneratorLink.h"

#include "platform/engine/GameObject.h"
#include "run/LevelDesigner.h"

void TrackGeneratorLink::Awake()
{
    if (LevelDesigner* d = designer()) {
        d->SetHost(&host_);
    }
    RunLinks::track.Set(this, this);
}

void TrackGeneratorLink::OnDestroy()
{
    RunLinks::track.Clear(this);
    if (LevelDesigner* d = designer()) {
        // The host is a member of this component, so the designer must not keep its address.
        d->SetHost(nullptr);
    }
}

LevelDesigner* TrackGeneratorLink::designer() const { return GetComponent<LevelDesigner>(); }

void TrackGeneratorLink::InitializeCollections()
{
    if (LevelDesigner* d = designer()) {
        d->InitializeCollections();
    }
}

void TrackGeneratorLink::ClearScene()
{
    if (LevelDesigner* d = designer()) {
        d->ClearScene();
    }
}

void TrackGeneratorLink::Reset()
{
    if (LevelDesigner* d = designer()) {
        d->Reset();
    }
}

void TrackGeneratorLink::ResumeGame()
{
    if (LevelDesigner* d = designer()) {
        d->ResumeGame();
    }
}

bool TrackGeneratorLink::isLoadingComplete() const
{
    const LevelDesigner* d = designer();
    // Without a designer nothing is left to load, so the answer is true.
    return !d || d->isLoadingComplete;
}

void TrackGeneratorLink::SetLoadingComplete(bool value)
{
    if (LevelDesigner* d = designer()) {
        d->isLoadingComplete = value;
    }
}

void TrackGeneratorLink::ClearFloorsAfterHorizon()
{
    if (LevelDesigner* d = designer()) {
        d->ClearFloorsAfterHorizon();
    }
}

void TrackGeneratorLink::ClearFloorForJetPack()
{
    if (LevelDesigner* d = designer()) {
        d->ClearFloorForJetPack();
    }
}
