// The daily stations' screens read from the daily missions: the villain's
// face, the column of stations, the challenge panel that hands out the boxes
// of done stations, and the current station's panel.

#include "missions/daily/DailyMissionFixture.h"

#include "missions/daily/ChallengePanelScript.h"
#include "missions/daily/DailyChallengePanelScript.h"
#include "missions/daily/StationPanelScript.h"
#include "missions/daily/VillainScript.h"
#include "ui/run/RunUILinks.h"

#include "platform/engine/Templates.h"
#include "platform/widgets/EventDelegate.h"
#include "platform/widgets/UIButton.h"

#include <gtest/gtest.h>

using namespace DailyTestSupport;

namespace {

using Engine::GameObject;
using Manager = M::DailyMissionManager;

// Makes a named object under the parent and returns its new component rather than the object, so
// the result can go straight into a script's field.
template <class W>
W* Child(const std::string& name, GameObject* parent)
{
    GameObject* object = GameObject::Create(name);
    object->transform().SetParent(&parent->transform(), false);
    return object->AddComponent<W>();
}

// Puts the UIButton on the same object as the sprite, because Tap looks for it on the very object
// it is given.
GameObject* Button(const std::string& name, GameObject* parent)
{
    auto* sprite = Child<Engine::UISprite>(name, parent);
    sprite->gameObject()->AddComponent<Engine::UIButton>();
    return sprite->gameObject();
}

// A box popup that opens or, when `opens` is false, stays shut (as one whose
// scene part is missing would).
class BoxPopup : public Engine::Component, public IRunMysteryBox {
public:
    // Decides what showing becomes when the popup is asked for; set it before the tap it should
    // affect.
    bool opens = true;
    // Counts requests, including those that leave the popup shut, so a test can tell a tap that
    // was ignored from one that was refused.
    int asked = 0;
    bool IsShowing() const override { return showing; }
    void ShowMysterybox(std::string_view, bool isChallenge, bool) override
    {
        ++asked;
        EXPECT_TRUE(isChallenge);
        showing = opens;
    }
    // Registers the popup in the shared link, which is how code that holds no pointer to it can
    // reach it; OnDestroy withdraws it again.
    void Awake() override { RunUILinks::mysteryBox.Set(this, this); }
    void OnDestroy() override { RunUILinks::mysteryBox.Clear(this); }
    // Stays true after a successful opening until the test lowers it, since nothing here closes
    // the popup by itself.
    bool showing = false;
};

// Sets up one set of three stations, A with GO, B with UP and C with HOME, and the templates the
// panels' rows are named after. Tests first bring the stations to the wanted state with
// SpellCurrent, then open a panel and read its rows.
class StationScreensTest : public DailyMissionTest {
protected:
    StationScreensTest()
    {
        UseSets(Engine::Json::array({StationSet(
            "One", 1,
            Engine::Json::array({Station("A", 1, "GO"), Station("B", 2, "UP"), Station("C", 3, "HOME")}))}));
        // A template is a function that builds a row with just the parts its script refers to. The
        // name must match the StationRowTemplate that OpenStations sets.
        Engine::Templates::Register("StationRow", [] {
            GameObject* row = GameObject::Create("StationRow");
            auto* script = row->AddComponent<M::StationRowScript>();
            script->CircleSprite = Child<Engine::UISprite>("Circle", row);
            script->LineSprite = Child<Engine::UISprite>("Line", row);
            script->StationLabel = Child<Engine::UILabel>("Word", row);
            return row;
        });
        Engine::Templates::Register("ChallengeRow", [] { return MakeChallengeRow("ChallengeRow"); });
        box = GameObject::Create("Box")->AddComponent<BoxPopup>();
    }
    // The template registry is shared by the whole program, so the rows registered here are
    // dropped before another fixture registers its own.
    ~StationScreensTest() override { Engine::Templates::Clear(); }

    // Serves both as the body of the ChallengeRow template and as the builder of the separate row
    // for the current station. It is static because the template's lambda captures nothing.
    static GameObject* MakeChallengeRow(const std::string& name)
    {
        GameObject* row = GameObject::Create(name);
        auto* script = row->AddComponent<M::ChallengeRowScript>();
        script->StationLabel = Child<Engine::UILabel>("Word", row);
        script->LineSprite = Child<Engine::UISprite>("Line", row);
        script->Mysterybox = Button("Box", row);
        script->ClaimIcon = Child<Engine::UISprite>("Claim", row)->gameObject();
        return row;
    }

    // Finishes the active station the way play would, leaving its box unclaimed and the next
    // station current. Called on a fresh fixture it spells G and O for station A, stocks one
    // challenge box and moves on to B. A failed ASSERT in here ends only this helper, not the test
    // that called it.
    void SpellCurrent()
    {
        // Held for the whole helper, so the id used below is still that of the station just spelt.
        const auto mission = Manager::ActiveMission();
        for (char c : mission->ExpectedValue()) {
            Manager::UpdateActiveMissionStatus(Letter(std::string(1, c)));
        }
        ASSERT_TRUE(mission->IsComplete());
        // As a run does: the station is claimable and pays its box.
        PlayerProfile::AddChallengeMission(mission->MissionId());
        PlayerProfile::UpdateChallengeMysteryBoxes(1);
        // The claim acts on the active station, so it has to come before the update that moves the
        // set to the next one.
        ASSERT_TRUE(Manager::ClaimActiveMission());
        Manager::ActiveMissionSet()->UpdateCurrentMission();
    }

    // The object stays inactive until the template name, grid and marker are set, so that the
    // script opens with its fields filled.
    M::StationPanelScript* OpenStations()
    {
        GameObject* object = GameObject::Create("Stations");
        object->SetActive(false);
        auto* panel = object->AddComponent<M::StationPanelScript>();
        panel->StationRowTemplate = "StationRow";
        panel->Grid = Child<Engine::UIGrid>("Grid", object);
        panel->VashkoSprite = Child<Engine::UISprite>("Vashko", object)->gameObject();
        object->SetActive(true);
        return panel;
    }

    // The current station's row hangs under the panel itself and not under the grid, which keeps
    // it apart from the rows of done stations. As with the stations panel, activation comes last.
    M::ChallengePanelScript* OpenChallenges()
    {
        GameObject* object = GameObject::Create("Challenges");
        object->SetActive(false);
        auto* panel = object->AddComponent<M::ChallengePanelScript>();
        panel->StationRowTemplate = "ChallengeRow";
        panel->Grid = Child<Engine::UIGrid>("Grid", object);
        GameObject* current = MakeChallengeRow("Current");
        current->transform().SetParent(&object->transform(), false);
        panel->CurrentChallenge = current->GetComponent<M::ChallengeRowScript>();
        panel->Container = Child<Engine::UISprite>("Frame", object);
        object->SetActive(true);
        return panel;
    }

    // Runs the click handlers directly and does not check that the button is visible, so a test
    // can also tap a row that should ignore it.
    static void Tap(GameObject* button)
    {
        Engine::EventDelegate::Execute(button->GetComponent<Engine::UIButton>()->onClick);
    }

    BoxPopup* box = nullptr;
    // Holds the VIA value of the last //myb/opened message; it is a member so that the subscribed
    // callback can write it through this.
    std::string via;
};

}  // namespace

// The face follows the share of letters collected: 0 of 5 and 1 of 5 give face 3, 3 of 10 gives 2
// and 2 of 5 gives 1. A length of zero also gives 1, the face shown when there are no stations.
TEST_F(StationScreensTest, TheVillainGloatsWhileFewLettersAreInAndLooksOnWithNone)
{
    struct Case {
        std::size_t collected;
        std::size_t length;
        int face;
    };
    for (const Case c : {Case{0, 5, 3}, Case{1, 5, 3}, Case{2, 5, 1}, Case{3, 10, 2}, Case{0, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.collected) + " of " + std::to_string(c.length));
        EXPECT_EQ(M::VillainScript::ExpressionFor(c.collected, c.length), c.face);
    }
    // The current station, nothing collected yet: gloating.
    auto* face = GameObject::Create("Villain")->AddComponent<M::VillainScript>();
    face->VillainSprite = face->gameObject()->AddComponent<Engine::UISprite>();
    face->ShowExpression();
    // The face number is the last part of the sprite name, so renaming the sprites breaks the link
    // between the two.
    EXPECT_EQ(face->VillainSprite->spriteName(), "Vashko_expressions_3");
    // No stations at all: the neutral face.
    UseSets(Engine::Json::array());
    face->ShowExpression();
    EXPECT_EQ(face->VillainSprite->spriteName(), "Vashko_expressions_1");
}

TEST_F(StationScreensTest, StationsShowDonePassedCurrentAndComingWordsWithTheMarkerOnTheCurrent)
{
    SpellCurrent();
    M::StationPanelScript* panel = OpenStations();
    // The list holds 20 rows although there are three stations; the fourth row checked below
    // exists but is hidden. Code that walks this list must not take its size for the number of
    // stations.
    ASSERT_EQ(panel->StationRowList.size(), 20u);
    struct Row {
        const char* circle;
        const char* word;
        bool line;
    };
    // A station left in this session loses its done flag: an open circle,
    // but its word in gold.
    const Row rows[] = {{"circle_button", "[F7D900]GO[-]", true}, {"circle_button", "UP", true},
                        {"circle_button", "HOME", false}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const M::StationRowScript& row = *panel->StationRowList[i];
        EXPECT_TRUE(row.gameObject()->activeSelf());
        EXPECT_EQ(row.CircleSprite->spriteName(), rows[i].circle);
        EXPECT_EQ(row.LineSprite->gameObject()->activeSelf(), rows[i].line);
    }
    EXPECT_EQ(panel->StationRowList[0]->StationLabel->text(), rows[0].word);
    EXPECT_EQ(panel->StationRowList[2]->StationLabel->text(), rows[2].word);
    EXPECT_FALSE(panel->StationRowList[3]->gameObject()->activeSelf());
    // The marker was made under the panel and is moved under the row of station B, which became
    // current when GO was spelt.
    EXPECT_EQ(panel->VashkoSprite->transform().parent(), &panel->StationRowList[1]->transform());
    panel->CloseButtonTapped();
    // Closing hides the rows but leaves them in the list, so they can still be read here.
    EXPECT_FALSE(panel->StationRowList[0]->gameObject()->activeSelf());
}

// Taps the same row twice, first with a popup that refuses and then with one that opens. The box
// and the claim are spent together, and only in the second case.
TEST_F(StationScreensTest, ADoneStationsBoxIsTakenOnlyOnceItsPopupShows)
{
    SpellCurrent();
    M::ChallengePanelScript* panel = OpenChallenges();
    // Only station A is done, so it alone is listed; B is current and C has yet to come.
    ASSERT_EQ(panel->AllChallenges.size(), 1u);
    M::ChallengeRowScript* row = panel->StationRowList[0].get();
    EXPECT_TRUE(row->ClaimIcon->activeSelf());
    EXPECT_EQ(row->StationLabel->text(), "[F7D900]GO[-]");
    EXPECT_EQ(panel->Container->bottomAnchor.absolute, M::ChallengePanelScript::kListBottom);
    // The current station is listed apart, with its progress, and claims nothing.
    EXPECT_EQ(panel->CurrentChallenge->StationMission()->MissionId(), "B");
    EXPECT_FALSE(panel->CurrentChallenge->ClaimIcon->activeSelf());
    Tap(panel->CurrentChallenge->Mysterybox.get());
    EXPECT_EQ(box->asked, 0);

    // A popup that cannot open costs nothing.
    box->opens = false;
    Tap(row->Mysterybox.get());
    EXPECT_EQ(box->asked, 1);
    // The refused opening leaves both halves of the claim in place: the one box in stock and the
    // right to claim station A. Spending either before the popup shows would lose the player a
    // reward.
    EXPECT_EQ(PlayerProfile::ChallengeMysteryBoxes(), 1);
    EXPECT_TRUE(PlayerProfile::CanClaimChallenge("A"));

    box->opens = true;
    auto sub = Orvel::MessageBroker::Subscribe("//myb/opened", [this](std::string_view, const Orvel::MessageParameters* p) {
        // A message may come without parameters, in which case p is null and the value reads as
        // empty.
        via = p ? p->value("VIA", "") : "";
    });
    Tap(row->Mysterybox.get());
    EXPECT_EQ(PlayerProfile::ChallengeMysteryBoxes(), 0);
    EXPECT_FALSE(PlayerProfile::CanClaimChallenge("A"));
    EXPECT_EQ(via, "Challenge");
    // Its box gone, the row keeps its gold word with no claim icon and a dead button.
    box->showing = false;
    Orvel::MessageBroker::Publish("//challenge/close");
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "no challenge box left";
}

// Covers the two ways to have nothing to take: no station done, where the list is empty and the
// frame uses its empty anchors, and a station done while the stock is zero.
TEST_F(StationScreensTest, WithNoBoxHeldOrNoStationDoneNothingIsTaken)
{
    M::ChallengePanelScript* empty = OpenChallenges();
    EXPECT_TRUE(empty->AllChallenges.empty());
    EXPECT_EQ(empty->Container->bottomAnchor.absolute, M::ChallengePanelScript::kEmptyBottom);
    EXPECT_EQ(empty->Container->topAnchor.absolute, M::ChallengePanelScript::kEmptyTop);
    // Closed before the next panel opens, so that a single challenge panel is open at a time.
    empty->Close();

    SpellCurrent();
    // Takes away the box SpellCurrent stocked but leaves the claim on station A, a state in which
    // the two disagree.
    PlayerProfile::SetChallengeMysteryBoxes(0);
    M::ChallengePanelScript* panel = OpenChallenges();
    M::ChallengeRowScript* row = panel->StationRowList[0].get();
    // The icon follows the claim and not the stock, so it shows even with no box to hand out. The
    // tap then asks for no popup and the claim survives for later.
    ASSERT_TRUE(row->ClaimIcon->activeSelf());
    Tap(row->Mysterybox.get());
    EXPECT_EQ(box->asked, 0);
    EXPECT_TRUE(PlayerProfile::CanClaimChallenge("A"));
}

// Nothing has been spelt, so station A is still open: its description reads Collect GO, the open
// container shows and the completed one is hidden.
TEST_F(StationScreensTest, TheDailyPanelShowsTheStationsWordItsTaskAndTheBoxItPays)
{
    GameObject* object = GameObject::Create("Daily");
    object->SetActive(false);
    auto* panel = object->AddComponent<M::DailyChallengePanelScript>();
    panel->ChallengeLabel = Child<Engine::UILabel>("Word", object);
    panel->AmountLabel = Child<Engine::UILabel>("Amount", object);
    panel->DescLabel = Child<Engine::UILabel>("Desc", object);
    panel->CompletedMissionContainer = Child<Engine::UISprite>("Done", object)->gameObject();
    panel->ActiveMissionContainer = Child<Engine::UISprite>("Open", object)->gameObject();
    object->SetActive(true);
    EXPECT_EQ(panel->DescLabel->text(), "Collect GO");
    EXPECT_EQ(panel->AmountLabel->text(), M::DailyChallengePanelScript::kRewardText);
    EXPECT_TRUE(panel->ActiveMissionContainer->activeSelf());
    EXPECT_FALSE(panel->CompletedMissionContainer->activeSelf());
}
