// The home's missions panel reads the set in play: its reward, how much of
// it is done and the mission to play next.

#include "missions/support/MissionFixture.h"

#include "missions/level/MissionsPanelScript.h"

#include "platform/widgets/UISprite.h"

#include <gtest/gtest.h>

using namespace MissionTestSupport;

namespace {

using Engine::GameObject;

// The new object is parented before the component is added. The component comes back rather than
// the object, so callers that need the object go through gameObject().
template <class W>
W* Child(const std::string& name, GameObject* parent)
{
    GameObject* object = GameObject::Create(name);
    object->transform().SetParent(&parent->transform(), false);
    return object->AddComponent<W>();
}

class MissionsPanelScriptTest : public MissionTest {
protected:
    // The order matters: the documents have to stand before MakeMissionRun, which picks the active
    // set's current mission. The one set holds three missions on the same statistic, so one
    // completed mission is exactly a third of it.
    MissionsPanelScriptTest()
    {
        M::WireProfileServices();
        UseDocuments(Engine::Json::array({Set("S1", 1,
                                              Engine::Json::array({StatMission("A1", 1, "jumps_in_run", 1),
                                                                   StatMission("A2", 2, "jumps_in_run", 2),
                                                                   StatMission("A3", 3, "jumps_in_run", 3)}))}));
        MakeMissionRun();
        manager->AllowInfiniteRun = true;
    }
    // Runs before the base destructor, so the profile services are reset first and the mission
    // managers and documents are cleared after them.
    ~MissionsPanelScriptTest() override { ProfileServices::Reset(); }

    // The panel is assembled on a switched-off object, so its waking callbacks wait until the
    // labels, the bar and the row are assigned. Switching it on at the end lets it read the
    // profile as it stands at that moment; a test must therefore prepare the profile before
    // calling this.
    M::MissionsPanelScript* Open()
    {
        GameObject* object = GameObject::Create("MissionsPanel");
        object->SetActive(false);
        auto* panel = object->AddComponent<M::MissionsPanelScript>();
        panel->MissionSetLabel = Child<Engine::UILabel>("Header", object);
        panel->RewardLabel = Child<Engine::UILabel>("Reward", object);
        panel->RewardItemLabel = Child<Engine::UILabel>("RewardName", object);
        panel->CompletionLabel = Child<Engine::UILabel>("Completion", object);
        panel->CompletionSlider = Child<Engine::UIProgressBar>("Bar", object);
        panel->GiftBox = Child<Engine::UISprite>("Box", object)->gameObject();
        auto* row = Child<M::MissionItemScript>("Row", object);
        row->MissionLabel = Child<Engine::UILabel>("Text", row->gameObject());
        row->IndexLabel = Child<Engine::UILabel>("Index", row->gameObject());
        row->CheckMark = Child<Engine::UISprite>("Check", row->gameObject())->gameObject();
        panel->MissionRow = row;
        object->SetActive(true);
        return panel;
    }
};

}  // namespace

TEST_F(MissionsPanelScriptTest, TheRewardIsTheNextMultiplierUpToTheLastThenABox)
{
    struct Case {
        int setNumber;
        const char* name;
        const char* header;
        bool box;
        const char* value;
    };
    // The multiplier shown is the set number plus one: set 1 promises x2 and set 29 promises x30.
    // Set 30 is past the last multiplier and gives the box; the reward label is hidden there, so
    // that row has no text to compare.
    const Case cases[] = {
        {1, "Score Multiplier", M::MissionsPanelScript::kMultiplierHeader.data(), false, "x2"},
        {29, "Score Multiplier", M::MissionsPanelScript::kMultiplierHeader.data(), false, "x30"},
        {30, "Mystery Box", M::MissionsPanelScript::kBoxHeader.data(), true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setNumber);
        PlayerProfile::SetCurrentMissionSetNum(c.setNumber);
        M::MissionsPanelScript* panel = Open();
        EXPECT_EQ(panel->RewardItemLabel->text(), c.name);
        EXPECT_EQ(panel->MissionSetLabel->text(), c.header);
        EXPECT_EQ(panel->GiftBox->activeSelf(), c.box);
        EXPECT_EQ(panel->RewardLabel->gameObject()->activeSelf(), !c.box);
        if (c.value) {
            EXPECT_EQ(panel->RewardLabel->text(), c.value);
        }
    }
}

TEST_F(MissionsPanelScriptTest, AThirdDoneFillsAThirdAndTheRowShowsTheNextMission)
{
    // One of three missions gives 0.3333 on the bar, and the label shows it as a whole 33 %.
    PlayerProfile::AddMissionToCompletedList("A1", "c");
    M::MissionsPanelScript* panel = Open();
    EXPECT_NEAR(panel->CompletionSlider->value(), 1.0f / 3.0f, 1e-4f);
    EXPECT_EQ(panel->CompletionLabel->text(), "33 % Complete");
    const M::MissionItemScript& row = *panel->MissionRow;
    // Asserted because the next line dereferences the mission. With A1 done, A2 is next by its
    // sort value, and the row numbers it 2.
    ASSERT_TRUE(row.MissionItem());
    EXPECT_EQ(row.MissionItem()->Id(), "A2");
    EXPECT_EQ(row.IndexLabel->text(), "2");
    EXPECT_FALSE(row.CheckMark->activeSelf());
}
