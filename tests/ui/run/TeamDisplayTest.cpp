// The team row of the HUD: the run core's hand-over greys the icon of the
// member who was caught, the next live member is found past grey and current
// icons, and a tap switches only to a live member while the run goes on.

#include "ui/run/TeamCharacterIcon.h"
#include "ui/run/TeamDisplay.h"

#include "run/support/RunFixture.h"

#include "framework/core/DocRef.h"
#include "framework/messaging/MessageBroker.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UISprite.h"
#include "profile/PlayerProfile.h"
#include "profile/ProfileServices.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Makes a record with only the two fields that these tests read. The icon's name is derived from
// the id, so IGC-010 gets "face_IGC-010".
TeamPlayer::Outfit MakeOutfit(const std::string& id)
{
    return std::make_shared<Orvel::Core::BaseModel>(
        Orvel::Core::DocRef::Make(Engine::Json{{"Id", id}, {"CharacterIcon", "face_" + id}}));
}

// Holds three outfits and a row of three icons, with IGC-001 as the one in play. Tests fill the
// row through UpdateTeam, grey icons through the death topic, and then ask for the next member or
// tap an icon.
class TeamDisplayTest : public RunTestSupport::RunTest {
protected:
    void SetUp() override
    {
        for (const char* id : {"IGC-001", "IGC-010", "IGC-011"}) {
            outfits[id] = MakeOutfit(id);
        }
        // Serves outfits from the fixture's map and answers null for an unknown id, so no real
        // profile data is needed.
        ProfileServices::Get().outfitById = [this](std::string_view id) -> ProfileServices::Record {
            const auto it = outfits.find(std::string(id));
            return it == outfits.end() ? nullptr : it->second;
        };
        PlayerProfile::SetCurrentOutfitId("IGC-001");
        Engine::GameObject* row = Engine::GameObject::Create("Team");
        display = row->AddComponent<TeamDisplay>();
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject* go = Engine::GameObject::Create("Icon", &row->transform());
            auto* icon = go->AddComponent<TeamCharacterIcon>();
            icon->characterSprite = Engine::GameObject::Create("Face", &go->transform())->AddComponent<Engine::UISprite>();
            icon->inactiveSprite = Engine::GameObject::Create("Grey", &go->transform())->AddComponent<Engine::UISprite>();
            // The display and the test keep the icons in the same order, and Members uses it too.
            // So icons[1] always stands for IGC-010.
            display->teamIcons.emplace_back(icon);
            icons.push_back(icon);
        }
        Frames(1);
    }
    std::vector<TeamPlayer> Members() const
    {
        // Everyone has one health point out of one, so a single loss takes a member to 0.
        return {TeamPlayer(outfits.at("IGC-001"), 1, 1), TeamPlayer(outfits.at("IGC-010"), 1, 1),
                TeamPlayer(outfits.at("IGC-011"), 1, 1)};
    }

    std::map<std::string, TeamPlayer::Outfit> outfits;
    TeamDisplay* display = nullptr;
    std::vector<TeamCharacterIcon*> icons;
};

}  // namespace

TEST_F(TeamDisplayTest, UpdateTeamShowsEveryMemberLive)
{
    // Greys one icon beforehand, to show that a new team clears what the last one left behind.
    icons[2]->SetIsActive(false);
    display->UpdateTeam(Members());
    for (std::size_t i = 0; i < icons.size(); ++i) {
        EXPECT_FALSE(icons[i]->isGrey()) << i;
    }
    EXPECT_EQ(icons[1]->outfitId, "IGC-010");
    EXPECT_EQ(icons[1]->characterSprite.get()->spriteName(), "face_IGC-010");
}

TEST_F(TeamDisplayTest, TheHandOverGreysTheCaughtMembersIcon)
{
    MakeRun();
    Frames(1);  // the run's first frame builds its own team: this one comes after
    // The manager and the display get the same team, so that the hand-over can be followed on both
    // sides.
    manager->players = Members();
    display->UpdateTeam(manager->players);

    manager->ShowNextCharacter();
    EXPECT_TRUE(icons[0]->isGrey());
    EXPECT_FALSE(icons[1]->isGrey());
    EXPECT_FALSE(icons[2]->isGrey());
    // The run core took the caught member's health point on the same topic.
    EXPECT_FLOAT_EQ(manager->players[0].currHealth, 0.0f);
    // The first icon is grey now, so the search moves on to the second, which is still live.
    EXPECT_EQ(display->NextCharacterToShow(), icons[1]);
}

TEST_F(TeamDisplayTest, ADeathTopicWithoutAnOutfitChangesNoIcon)
{
    display->UpdateTeam(Members());
    // Three ways of naming no one: no parameters, an empty text, and a number where text is
    // expected. None may grey an icon or match one by accident.
    Orvel::MessageBroker::Publish(TeamCharacterIcon::kDiedTopic);
    Orvel::MessageBroker::Publish(TeamCharacterIcon::kDiedTopic, "outfit", "");
    Orvel::MessageBroker::Publish(TeamCharacterIcon::kDiedTopic, Engine::Json{{"outfit", 3}});
    for (auto* icon : icons) {
        EXPECT_FALSE(icon->isGrey());
    }
}

// IGC-001 is passed over as the one in play although it is not grey. With the second icon grey the
// third is found, and with both grey there is no one left and the answer is null.
TEST_F(TeamDisplayTest, TheNextCharacterSkipsTheCurrentAndTheGreyIcons)
{
    display->UpdateTeam(Members());
    Orvel::MessageBroker::Publish(TeamCharacterIcon::kDiedTopic, "outfit", "IGC-010");
    EXPECT_EQ(display->NextCharacterToShow(), icons[2]);
    Orvel::MessageBroker::Publish(TeamCharacterIcon::kDiedTopic, "outfit", "IGC-011");
    EXPECT_EQ(display->NextCharacterToShow(), nullptr);
}

TEST_F(TeamDisplayTest, ATapSwitchesOnlyToALiveMemberWhileTheRunGoesOn)
{
    MakeRun();
    display->UpdateTeam(Members());
    Orvel::MessageBroker::Publish(TeamCharacterIcon::kDiedTopic, "outfit", "IGC-010");

    EXPECT_FALSE(icons[0]->CharacterSelected());  // already in play
    EXPECT_FALSE(icons[1]->CharacterSelected());  // grey
    EXPECT_EQ(PlayerProfile::CurrentOutfitId().value_or(""), "IGC-001");

    // The third icon is live and not in play, so only the run's result can be the reason for this
    // refusal. Clearing the result makes the same tap succeed and changes the profile's outfit.
    attributes->GameResult = GameAttribute::Result::Caught;
    EXPECT_FALSE(icons[2]->CharacterSelected());
    EXPECT_EQ(PlayerProfile::CurrentOutfitId().value_or(""), "IGC-001");

    attributes->GameResult = GameAttribute::Result::Null;
    EXPECT_TRUE(icons[2]->CharacterSelected());
    EXPECT_EQ(PlayerProfile::CurrentOutfitId().value_or(""), "IGC-011");
}

TEST(TeamPlayerTest, HealthNeverGoesBelowZeroAndResetsToTheMaximum)
{
    // Starts at 1 of 2 health, so that a reset to the maximum can be told from a return to the
    // starting value. The outfit may be null here.
    TeamPlayer member(nullptr, 1.0f, 2.0f);
    // 1 - 5 would be -4, and the health stops at 0 instead.
    member.ReduceHealthBy(5.0f);
    EXPECT_FLOAT_EQ(member.currHealth, 0.0f);
    member.ResetHealth();
    EXPECT_FLOAT_EQ(member.currHealth, 2.0f);
    // Init replaces the outfit and both health values. The current health is taken as given, 0.5
    // of 3, and not filled up.
    member.Init(MakeOutfit("IGC-001"), 0.5f, 3.0f);
    EXPECT_EQ(member.OutfitId(), "IGC-001");
    EXPECT_FLOAT_EQ(member.currHealth, 0.5f);
    EXPECT_FLOAT_EQ(member.maxHealth, 3.0f);
}
