/*
 * Uses items directly, with no runner steered into them, and reads the outcome from the run's
 * attributes, the objects' active flags and the mixer's voice count. Both tests build the run, let
 * one frame pass and reset the game before the first item is used. The sound test puts its own
 * silent mixer in place before the run is built, and takes it away again at the end.
 */
#include "game/ItemContact.h"

#include "game/SoundWiring.h"
#include "run/TrackItem.h"
#include "run/support/RunFixture.h"

#include "platform/engine/Audio.h"
#include "platform/engine/SilentAudioMixer.h"

#include <gtest/gtest.h>

namespace {

class ItemContactTest : public RunTestSupport::RunTest {
protected:
    // The contact does not find its TrackItem here, so the two are linked by hand. The item starts
    // active, which lets a later inactive flag be put down to UseItem.
    ItemContact* Item(TrackItem::ItemType kind)
    {
        Engine::GameObject* go = Engine::GameObject::Create("item");
        auto* item = go->AddComponent<TrackItem>();
        item->itemType = kind;
        item->isItemActive = true;
        auto* contact = go->AddComponent<ItemContact>();
        contact->item = item;
        return contact;
    }
};

}  // namespace

TEST_F(ItemContactTest, ACoinCountsAndGoesAndAFrontCrashIsACatch)
{
    GameAttribute::Tuning one;
    one.CharacterInitalLife = 1;
    MakeRun(one);
    Frames(1);
    manager->ResetGame(false);

    ItemContact* coin = Item(TrackItem::ItemType::Coin);
    EXPECT_EQ(TrackItemContact::On(coin->gameObject()), coin);
    coin->UseItem();
    EXPECT_EQ(attributes->coin, 1.0f);
    EXPECT_FALSE(coin->IsItemActive());
    EXPECT_FALSE(coin->gameObject()->activeSelf());
    EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Null);

    for (auto kind : {TrackItem::ItemType::Obstacle, TrackItem::ItemType::StaticTrain}) {
        // Both fields are cleared for each kind; otherwise the Caught left by the obstacle would
        // let the train pass without doing anything.
        attributes->GameResult = GameAttribute::Result::Null;
        attributes->ShouldCatch = false;
        ItemContact* obstacle = Item(kind);
        obstacle->UseItem();
        EXPECT_EQ(attributes->GameResult, GameAttribute::Result::Caught) << static_cast<int>(kind);
        // The obstacle stays where it stands.
        EXPECT_TRUE(obstacle->gameObject()->activeSelf());
    }
    EXPECT_EQ(attributes->coin, 1.0f);
}

TEST_F(ItemContactTest, PickupsAndHitsAreHeard)
{
    auto owned = std::make_unique<Engine::SilentAudioMixer>();
    // The plain pointer has to be taken before the move below, which leaves `owned` empty.
    Engine::SilentAudioMixer* mixer = owned.get();
    Engine::Audio::SetMixer(std::move(owned));
    MakeRun();
    SoundManager* sound = SoundWiring::Build()->GetComponent<SoundManager>();
    Frames(1);
    manager->ResetGame(false);

    struct Case {
        TrackItem::ItemType kind;
        const char* clip;  // null: silent
    };
    for (const Case& c : {Case{TrackItem::ItemType::Coin, "coin"}, Case{TrackItem::ItemType::Magnet, "Power"},
                          Case{TrackItem::ItemType::Obstacle, "hit"}, Case{TrackItem::ItemType::Ramp, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        attributes->GameResult = GameAttribute::Result::Null;
        // Voices from earlier cases may still be live, so the growth is compared: one more for a
        // coin, none for a ramp.
        const std::size_t before = mixer->liveVoices();
        Item(c.kind)->UseItem();
        EXPECT_EQ(mixer->liveVoices(), before + (c.clip ? 1 : 0));
        if (c.clip) {
            EXPECT_TRUE(sound->GetAudioSetWithFileName(c.clip)->IsDownloaded());
        }
    }
    Engine::ResetWorld();
    Engine::Audio::SetMixer(nullptr);
}
