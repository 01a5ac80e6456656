/*
 * Wraps the facade's ad show so that the game's sound is paused only while an answer is
 * outstanding.
 */
#include "ads/local/QuietShow.h"

#include "platform/engine/AudioListener.h"

#include <memory>

namespace Orvel::Ads {

void ShowAdQuietly(AdManager::ResultCallback callback, std::string_view via)
{
    // Shared with the callback, which may outlive this call. If the answer has already come,
    // pausing afterwards would leave the sound off with nothing to restore it.
    auto answered = std::make_shared<bool>(false);
    AdManager::ShowAd(
        [answered, callback = std::move(callback)](bool status) {
            *answered = true;
            Engine::AudioListener::pause = false;
            if (callback) {
                callback(status);
            }
        },
        via);
    if (!*answered) {
        Engine::AudioListener::pause = true;
    }
}

}  // namespace Orvel::Ads
