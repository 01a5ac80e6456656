// The built-in looks (game/templates/OutfitLooks) on the roster's figures
// (game/templates/HeroTemplate), dressed through game/OutfitDressing.
#include "game/templates/OutfitLooks.h"

#include "economy/wardrobe/PlayerOutfit.h"
#include "economy/wardrobe/WardRobeOutfit.h"
#include "framework/assets/AssetManager.h"
#include "framework/core/BaseModel.h"
#include "game/wiring/OutfitDressing.h"
#include "game/templates/HeroTemplate.h"
#include "platform/engine/Templates.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

#include <string>

namespace {

// Each test starts with the hero templates registered and the built-in looks built, in that order,
// on top of the engine fixture. The tests can then instantiate a figure by name and ask for a look
// by its short name without any set-up of their own.
class OutfitLooksTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        HeroTemplate::RegisterHeroTemplate();
        OutfitLooks::Build();
    }
    // Makes the smallest outfit record that dressing is given here: a document with just an id and
    // a short name. The short name is what ties the record to a look, so it has to be one that
    // ForShortName knows.
    static std::shared_ptr<Orvel::Core::BaseModel> Outfit(const std::string& id, const std::string& shortName)
    {
        return std::make_shared<Orvel::Core::BaseModel>(
            Orvel::Core::DocRef::Make(Engine::Json{{"Id", id}, {"ShortName", shortName}}));
    }
};

TEST_F(OutfitLooksTest, EveryRosterOutfitHasALookOfItsOwn)
{
    const char* roster[] = {"KD", "BK", "DT", "FB", "EX", "WN", "JG", "PT", "MU", "CH", "MR",
                            "MS", "MA", "TB", "TC", "TK", "ZF", "ZN", "GK", "GS", "RK", "RS"};
    for (const char* shortName : roster) {
        const WardRobeOutfit* look = WardRobeOutfit::ForShortName(shortName);
        ASSERT_NE(look, nullptr) << shortName;
        // Checking the object's name as well as the pointer catches a lookup that answers with
        // some shared look: for "KD" only an object called "Outfit_KD" passes.
        EXPECT_EQ(look->gameObject()->name(), std::string("Outfit_") + shortName);
    }
}

TEST_F(OutfitLooksTest, EveryRosterTemplateMakesAFigureWithALookComponent)
{
    for (const char* name : {"Hero", "Hero_Mira", "Hero_Tobo", "Hero_Zef", "Hero_Grakkle", "Runner_Kodran",
                             "Runner_Mira", "Runner_Tobo", "Runner_Zef", "Chaser", "Dog", "HeroLook", "Look_Mira",
                             "Look_Tobo", "Look_Zef", "Look_Grakkle", "Look_Rusk"}) {
        Engine::GameObject* model = Engine::Instantiate(name);
        ASSERT_NE(model, nullptr) << name;
        EXPECT_NE(model->GetComponent<PlayerOutfit>(), nullptr) << name;
    }
}

TEST_F(OutfitLooksTest, ADressedHeroShowsTheLooksColoursOnItsParts)
{
    Engine::GameObject* hero = Engine::Instantiate(HeroTemplate::kHeroLook);
    ASSERT_NE(hero, nullptr);
    const WardRobeOutfit* winter = WardRobeOutfit::ForShortName("WN");
    ASSERT_NE(winter, nullptr);
    OutfitDressing::Dress(*hero, Outfit("IGC-006", "WN"));

    // A part that is not on the figure reads as the clear colour, so a renamed or missing part
    // fails the comparison by value instead of stopping the test on a null transform.
    const auto colourOf = [&](const char* part) {
        Engine::Transform* t = hero->transform().Find(part);
        return t ? t->gameObject()->GetComponent<Engine::MeshRenderer>()->color : Engine::Color::clear();
    };
    // Torso and sleeve are both held against the one outfit material, while trousers and hair each
    // have a material of their own in the look.
    EXPECT_EQ(colourOf("Body/Torso"), winter->OutfitMaterial.color);
    EXPECT_EQ(colourOf("Body/ArmL/Sleeve"), winter->OutfitMaterial.color);
    EXPECT_EQ(colourOf("Body/LegL/Trouser"), winter->PantMaterial->color);
    EXPECT_EQ(colourOf("Body/Head/Hair"), winter->HairMaterial->color);
}

}  // namespace
