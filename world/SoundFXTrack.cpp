/*
 * Connects the timeline's track registry to SoundFXClip, which parses the clips and reports
 * errors.
 */
#include "world/SoundFXTrack.h"

#include "world/SoundFXClip.h"

std::shared_ptr<const Engine::PlayableAsset> SoundFXTrack::CreateClip(const Engine::Json& clip,
                                                                      std::string* error) const
{
    return SoundFXClip::FromJson(clip, error);
}

void SoundFXTrack::Register()
{
    // The first registered instance stays, so repeated calls are harmless.
    if (!Engine::TimelineAsset::FindTrackType(kTypeName)) {
        Engine::TimelineAsset::RegisterTrackType(std::make_shared<SoundFXTrack>());
    }
}
