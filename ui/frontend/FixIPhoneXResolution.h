#pragma once
// Holds the reduced viewport a notched screen would use; nothing in the game
// reads it, and no device the game runs on has that notch. Main thread.
// Failure: none.

#include "framework/util/Util.h"
#include "platform/engine/Component.h"
#include "platform/engine/Rect.h"

class FixIPhoneXResolution : public Engine::Component {
public:
    Engine::Rect ScaledViewPort{0.035f, 0.02f, 0.93f, 0.98f};

    static bool HasNotch() { return Orvel::Util::IsIPhoneX(); }

    std::string TypeName() const override { return "FixIPhoneXResolution"; }
};
