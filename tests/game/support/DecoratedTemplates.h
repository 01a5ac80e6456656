#pragma once
// A world with the track's item and floor templates registered with their
// decorators, as the game registers them; taken down again afterwards.

#include "game/wiring/TrackWiring.h"
#include "game/templates/TrackTemplates.h"
#include "platform/engine/Templates.h"
#include "support/EngineFixture.h"

class DecoratedTemplatesTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Engine::Templates::Clear();
        TrackWiring::RegisterDecoratedTemplates();
    }
    void TearDown() override
    {
        TrackTemplates::SetItemDecorator({});
        TrackTemplates::SetFloorDecorator({});
        Engine::Templates::Clear();
        EngineFixture::TearDown();
    }
};
