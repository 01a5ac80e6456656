/*
 * Checks who keeps a texture in memory. A picture that widgets take by name is shared and goes
 * when the last of them stops drawing it, while one loaded through Textures or handed over as a
 * handle outlives the widgets.
 */
#include "WidgetFixture.h"

#include "platform/engine/Engine.h"
#include "platform/render/Textures.h"
#include "platform/widgets/UITexture.h"

using namespace Engine;

namespace {

class UITextureTest : public WidgetFixture {};

constexpr const char* kPicture = "Textures/stripes";

}  // namespace

// A backdrop leaves memory with the last widget that draws it, unless some
// other part of the game loaded it for good.
TEST_F(UITextureTest, APictureTakenByNameIsReleasedWithTheLastWidgetThatDrawsIt)
{
    auto* first = Add<UITexture>("First", {}, 10, 10);
    auto* second = Add<UITexture>("Second", {}, 10, 10);
    first->SetMainTexture(kPicture);
    second->SetMainTexture(kPicture);
    const TextureRef picture = first->mainTexture();
    // Two empty handles could compare equal, so without this check the next one might pass with
    // nothing loaded.
    ASSERT_TRUE(picture);
    EXPECT_EQ(second->mainTexture(), picture) << "one copy for both";

    Engine::Destroy(first->gameObject());
    // The frame lets the destruction take effect before the texture is looked at. Clearing the
    // second widget's texture below needs no such wait.
    Frames(1);
    EXPECT_TRUE(Textures::IsAlive(picture)) << "the second widget still draws it";
    second->SetMainTexture(TextureRef{});
    EXPECT_FALSE(Textures::IsAlive(picture)) << "nobody draws it any more";

    // Loaded for good, it stays whoever stops drawing it.
    const TextureRef kept = Textures::Load(kPicture);
    auto* third = Add<UITexture>("Third", {}, 10, 10);
    third->SetMainTexture(kPicture);
    EXPECT_EQ(third->mainTexture(), kept);
    Engine::Destroy(third->gameObject());
    Frames(1);
    EXPECT_TRUE(Textures::IsAlive(kept));
}

TEST_F(UITextureTest, APictureGivenByHandleIsNeverReleasedByTheWidget)
{
    const TextureRef made = Textures::Create(2, 2, std::vector<Color32>(4, Color32{255, 0, 0, 255}));
    auto* widget = Add<UITexture>("Made", {}, 10, 10);
    widget->SetMainTexture(made);
    Engine::Destroy(widget->gameObject());
    Frames(1);
    EXPECT_TRUE(Textures::IsAlive(made));
    // The test made this texture, so it also has to release it.
    Textures::Release(made);
}
