#include "run/track/TrackGeneratorLink.h"

#include "platform/engine/GameObject.h"
#include "run/track/LevelDesigner.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The first track of a launch takes about this many coins and the pieces of
// the first floor group, and the first piece of a kind reads its pictures;
// made with the scene, the frame that starts the first run only takes them
// from the pool.
constexpr int kWarmCoins = 150;

// How many pieces of each kind the first group lays, at least one of each.
std::vector<int> FirstGroupPieces(const LevelDesigner& d)
{
    std::vector<int> counts(d.FloorTemplateList.size(), 1);
    if (d.FloorPatternList.empty()) {
        return counts;
    }
    std::vector<int> inGroup(counts.size(), 0);
    for (int value : d.FloorPatternList.front().FloorSlot) {
        if (value >= 1 && value <= static_cast<int>(inGroup.size())) {
            ++inGroup[static_cast<std::size_t>(value - 1)];
        }
    }
    for (std::size_t k = 0; k < counts.size(); ++k) {
        counts[k] = std::max(counts[k], inGroup[k]);
    }
    return counts;
}

}  // namespace

void TrackGeneratorLink::Awake()
{
    if (LevelDesigner* d = designer()) {
        d->SetHost(&host_);
        d->WarmPool(LevelDesigner::kCoinName, kWarmCoins);
        const std::vector<int> pieces = FirstGroupPieces(*d);
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            d->WarmPool(d->FloorTemplateList[k], pieces[k]);
        }
    }
    RunLinks::track.Set(this, this);
}

void TrackGeneratorLink::OnDestroy()
{
    RunLinks::track.Clear(this);
    if (LevelDesigner* d = designer()) {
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
