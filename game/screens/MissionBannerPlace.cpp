/*
 * Re-anchors the banner's holder late in the frame, and only when the wanted band differs from the
 * last one used.
 */
#include "game/screens/MissionBannerPlace.h"

#include "platform/widgets/UIWidget.h"

void MissionBannerPlace::LateUpdate()
{
    const bool onResult = result && result->activeInHierarchy();
    Engine::GameObject* band = onResult ? resultBand.get() : runBand.get();
    auto* holder = GetComponent<Engine::UIWidget>();
    if (!band || !holder || band == placedBy_) {
        return;
    }
    placedBy_ = band;
    // Both edges hang on the band's mid height, one unit below and one above, so the holder
    // follows the band's centre.
    holder->bottomAnchor.Set(band, 0.5f, -1);
    holder->topAnchor.Set(band, 0.5f, 1);
    holder->UpdateAnchors();
}
