/*
 * Gathers the tweens that are set into the list a sequence plays.
 */
#include "ui/frontend/TweenGroups.h"

void TweenGroups::Initalize()
{
    tweenList.clear();
    for (auto* t : {tweenScale.get(), tweenPosition.get(), tweenAlpha.get()}) {
        if (t) {
            tweenList.emplace_back(t);
        }
    }
}
