/*
 * Instantiates the hero, chaser, dog and follow camera from their templates, then checks their
 * rigs, animation states and measured poses, and finally draws the running hero and counts his
 * pixels. The fixture registers the templates first, and each test that needs a figure makes its
 * own. States and joint angles are read after Frames, since the animators move on with the frames.
 * The picture test also changes the global screen size and world look, and puts them back at its
 * end.
 */
#include "game/templates/HeroTemplate.h"
#include "game/support/ScreenShot.h"

#include "game/templates/TrackTemplates.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/WorldLook.h"
#include "run/camera/CameraFollowScript.h"
#include "run/player/FrisbeeControllerScript.h"
#include "run/chase/PlayerAnimation.h"
#include "run/chase/RunnerScript.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

using Engine::GameObject;
using Engine::Transform;
using Engine::Vector3;

namespace {

class HeroTemplateTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        HeroTemplate::RegisterHeroTemplate();
    }
    // Looks at layer 0 only.
    static bool In(const Engine::Animator& a, const char* state)
    {
        return a.GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    // The lowest point any shape of the figure reaches, from its scaled unit shapes.
    static float LowestPoint(GameObject& root)
    {
        // A figure without renderers returns this start value, which fails the checks for standing
        // near zero.
        float lowest = 1e9f;
        for (Engine::MeshRenderer* r : root.GetComponentsInChildren<Engine::MeshRenderer>()) {
            const Transform& t = r->transform();
            // Takes the eight corners of the unit box through the shape's transform, so scale and
            // tilt both count. A shape rounder than its box reads a little low, which the callers'
            // tolerances of 0.05 and 0.06 have to cover.
            for (float sx : {-0.5f, 0.5f}) {
                for (float sy : {-0.5f, 0.5f}) {
                    for (float sz : {-0.5f, 0.5f}) {
                        lowest = std::min(lowest, t.TransformPoint({sx, sy, sz}).y);
                    }
                }
            }
        }
        return lowest;
    }
};

}  // namespace

TEST_F(HeroTemplateTest, TheHeroStandsOnItsRigWithItsAnimator)
{
    GameObject* hero = Engine::Instantiate(HeroTemplate::kHero);
    ASSERT_NE(hero, nullptr);
    Transform* body = hero->transform().Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->localPosition(), (Vector3{0, 1, 0}));
    for (const char* joint : {"Head", "ArmL", "ArmR", "LegL", "LegR"}) {
        EXPECT_NE(body->Find(joint), nullptr) << joint;
    }
    EXPECT_LT(hero->transform().Find("Body/ArmL")->position().x, 0.0f);  // left is -x
    auto* animator = hero->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->runtimeAnimatorController(), nullptr);
    EXPECT_TRUE(animator->HasParameter("IsRunning"));
    Frames(1);
    EXPECT_TRUE(In(*animator, "Idle"));
    EXPECT_NEAR(LowestPoint(*hero), 0.0f, 0.06f);  // feet on the ground, not in it

    // The board rides along, hidden, with its own driver.
    Transform* board = hero->transform().Find(HeroTemplate::kBoardHolder);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->gameObject()->activeSelf());
    auto* frisbee = board->gameObject()->GetComponent<FrisbeeControllerScript>();
    ASSERT_NE(frisbee, nullptr);
    EXPECT_NE(frisbee->animator.get(), nullptr);
}

TEST_F(HeroTemplateTest, TheRunClipSwingsTheLegsInTurn)
{
    GameObject* hero = Engine::Instantiate(HeroTemplate::kHero);
    auto* animator = hero->GetComponent<Engine::Animator>();
    animator->SetBool("IsRunning", true);
    // A third of a second, for the animator to get from its resting state into Run before the
    // stride is measured.
    Frames(20);
    ASSERT_TRUE(In(*animator, "Run"));
    Transform& legL = *hero->transform().Find("Body/LegL");
    Transform& legR = *hero->transform().Find("Body/LegR");
    float minL = 1e9f;
    float maxL = -1e9f;
    for (int i = 0; i < 36; ++i) {  // one 0.6 s stride
        Frames(1);
        // Euler angles may come back as 0 to 360, so a leg at -30 degrees can read 330. DeltaAngle
        // from 0 turns that into -30 again, which lets the legs be compared as opposites and the
        // swing be taken as max minus min.
        const float l = Engine::Mathf::DeltaAngle(0.0f, legL.localEulerAngles().x);
        const float r = Engine::Mathf::DeltaAngle(0.0f, legR.localEulerAngles().x);
        minL = std::min(minL, l);
        maxL = std::max(maxL, l);
        EXPECT_NEAR(l, -r, 1.0f);  // one leg forward while the other goes back
    }
    EXPECT_GT(maxL - minL, 50.0f);
    // The shoe hangs off the hip joint, so it swings with the leg.
    EXPECT_NE(hero->transform().Find("Body/LegL/Shoe")->position().z,
              hero->transform().Find("Body/LegR/Shoe")->position().z);
}

TEST_F(HeroTemplateTest, TheChaserRunsOnTheHerosClipsThroughItsWrapper)
{
    GameObject* chaser = Engine::Instantiate(HeroTemplate::kChaser);
    ASSERT_NE(chaser, nullptr);
    auto* anim = chaser->GetComponent<PlayerAnimation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->PlayerAnimator(), nullptr);
    Frames(1);
    EXPECT_TRUE(In(*anim->PlayerAnimator(), "Wait"));
    anim->Run();
    anim->SetRunSpeed(1.0f, 1.0f);
    Frames(20);
    EXPECT_TRUE(In(*anim->PlayerAnimator(), "Run"));
    const float before = chaser->transform().Find("Body/LegL")->localEulerAngles().x;
    Frames(9);
    // The shorter way round is measured, so a leg going from 355 to 5 degrees counts as 10, not
    // 350, and a small move across zero cannot pass for a swing.
    EXPECT_GT(std::fabs(Engine::Mathf::DeltaAngle(before, chaser->transform().Find("Body/LegL")->localEulerAngles().x)), 10.0f);
    // Bulkier than the hero.
    GameObject* hero = Engine::Instantiate(HeroTemplate::kHero);
    EXPECT_GT(chaser->transform().Find("Body/Torso")->localScale().x, hero->transform().Find("Body/Torso")->localScale().x);
}

TEST_F(HeroTemplateTest, TheDogRunsOnFourLegsThroughTheChasersWrapperAndStaysLow)
{
    GameObject* dog = Engine::Instantiate(HeroTemplate::kDog);
    ASSERT_NE(dog, nullptr);
    for (const char* part : {"Body/Head/Snout", "Body/Tail/Brush", "Body/LegFL/Paw", "Body/LegFR/Paw", "Body/LegBL/Paw",
                             "Body/LegBR/Paw"}) {
        EXPECT_NE(dog->transform().Find(part), nullptr) << part;
    }
    EXPECT_EQ(dog->transform().Find("Body/ArmL"), nullptr);
    auto* anim = dog->GetComponent<PlayerAnimation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->PlayerAnimator(), nullptr);
    Frames(1);
    EXPECT_TRUE(In(*anim->PlayerAnimator(), "Wait"));
    anim->Run();
    anim->SetRunSpeed(1.0f, 1.0f);
    Frames(20);
    ASSERT_TRUE(In(*anim->PlayerAnimator(), "Run"));
    const float front = dog->transform().Find("Body/LegFL")->localEulerAngles().x;
    const float back = dog->transform().Find("Body/LegBL")->localEulerAngles().x;
    // Front and back legs are read before and after the same 12 frames, so each pair has to move
    // by itself.
    Frames(12);
    EXPECT_GT(std::fabs(Engine::Mathf::DeltaAngle(front, dog->transform().Find("Body/LegFL")->localEulerAngles().x)), 10.0f);
    EXPECT_GT(std::fabs(Engine::Mathf::DeltaAngle(back, dog->transform().Find("Body/LegBL")->localEulerAngles().x)), 10.0f);

    // Hung by the run's dog offset, it stands on the ground and stays below
    // the hero's waist, so the follow camera sees the hero over it.
    GameObject* standing = Engine::Instantiate(HeroTemplate::kDog);
    standing->transform().SetLocalPosition(RunnerScript::kDogOffset);
    Frames(2);
    EXPECT_NEAR(LowestPoint(*standing), 0.0f, 0.05f);
    float top = 0.0f;
    for (Engine::MeshRenderer* r : standing->GetComponentsInChildren<Engine::MeshRenderer>()) {
        // Takes the middle of each shape's upper face, not its corners as LowestPoint does, so the
        // height is that of the faces' centres.
        top = std::max(top, r->transform().TransformPoint({0.0f, 0.5f, 0.0f}).y);
    }
    EXPECT_LT(top, 1.3f);
}

TEST_F(HeroTemplateTest, TheDogsOutfitFollowsAsTheDogAndEveryOtherAsTheChaser)
{
    EXPECT_EQ(HeroTemplate::FollowerTemplateFor(RunnerScript::kDogOutfit), HeroTemplate::kDog);
    EXPECT_EQ(HeroTemplate::FollowerTemplateFor(RunnerScript::kDefaultOutfit), HeroTemplate::kChaser);
    // An empty outfit id falls back to the chaser.
    EXPECT_EQ(HeroTemplate::FollowerTemplateFor(""), HeroTemplate::kChaser);
}

TEST_F(HeroTemplateTest, TheFollowCameraIsTheMainCamera)
{
    GameObject* cam = Engine::Instantiate(HeroTemplate::kFollowCamera);
    ASSERT_NE(cam, nullptr);
    Frames(1);
    EXPECT_EQ(Engine::Camera::main(), cam->GetComponent<Engine::Camera>());
    EXPECT_EQ(CameraFollowScript::instace, cam->GetComponent<CameraFollowScript>());
}

namespace {

constexpr int kShotW = 360;
constexpr int kShotH = 640;

// An orange band: strong red, middling green, little blue. A colour such as 220, 90, 40 passes,
// while grey 160, 160, 160 and yellow 255, 200, 0 both fail on green.
bool IsHeroTop(Engine::Color32 c) { return c.r > 150 && c.g > 40 && c.g < 130 && c.b < 90; }

}  // namespace

// The hero running on a floor, seen from the follow camera, drawn off-screen.
// The picture is kept for a look (KODRAN_SCREENSHOT names the file).
TEST_F(HeroTemplateTest, TheHeroReadsWellFromTheFollowCamera)
{
    const int savedW = Engine::Screen::width;
    const int savedH = Engine::Screen::height;
    // The camera's screen points and the picture's pixels must share one size, or the torso check
    // below would compare different scales.
    Engine::Screen::width = kShotW;
    Engine::Screen::height = kShotH;
    Engine::WorldLook::Current() = Engine::WorldLook{};
    TrackTemplates::RegisterTrackTemplates();

    Engine::Instantiate("FloorPrefabA", {0, 0, 35}, Engine::Quaternion::identity());
    Engine::Instantiate("FloorPrefabB", {0, 0, 105}, Engine::Quaternion::identity());
    // The train and the obstacle stand to the left and right, at x -4 and 4, leaving only coins on
    // the hero's own line.
    Engine::Instantiate("Train0Prefab", {-4, 0, 40}, Engine::Quaternion::identity());
    Engine::Instantiate("JumpingObstaclePrefab", {4, 0, 30}, Engine::Quaternion::identity());
    for (int i = 0; i < 6; ++i) {
        Engine::Instantiate("CoinPrefab", {0, 0.6f, 18.0f + 2.5f * static_cast<float>(i)}, Engine::Quaternion::identity());
    }
    GameObject* hero = Engine::Instantiate(HeroTemplate::kHero);
    hero->GetComponent<Engine::Animator>()->SetBool("IsRunning", true);
    GameObject* camObj = Engine::Instantiate(HeroTemplate::kFollowCamera);
    auto* follow = camObj->GetComponent<CameraFollowScript>();
    // No run controller is at work here, so the test itself gives the camera its target and
    // switches following on.
    follow->SetTarget(&hero->transform());
    follow->Show();
    follow->shouldFollow = true;
    for (int i = 0; i < 75; ++i) {  // run a little way so the camera settles and the legs swing
        // The clip moves only the joints, so the test carries the root along at 10 units a second.
        // In 75 frames that is 12.5 units, which from z 0 stops short of the first coin at 18.
        hero->transform().SetPosition(hero->transform().position() + Vector3{0, 0, 10.0f / 60.0f});
        Frames(1);
    }

    const Engine::Image img = GameTestSupport::DrawShot(kShotW, kShotH);
    ASSERT_GT(img.width, 0);
    GameTestSupport::KeepShot(img, "kodran-hero-look.png");

    // The hero's top shows where the camera projects the torso, in the lower
    // middle of the picture, and fills a fair patch of it.
    const Engine::Camera* cam = camObj->GetComponent<Engine::Camera>();
    const Vector3 torso = cam->WorldToScreenPoint(hero->transform().Find("Body/Torso")->position());
    EXPECT_NEAR(torso.x, kShotW / 2.0f, 4.0f);
    // Screen y counts up from the bottom, so the torso must lie between 64 and 320 of the 640
    // rows.
    EXPECT_LT(torso.y, kShotH * 0.5f);
    EXPECT_GT(torso.y, kShotH * 0.1f);
    int heroPixels = 0;
    for (int y = 0; y < kShotH; ++y) {
        for (int x = 0; x < kShotW; ++x) {
            // Counts over the whole picture, not just around the torso: the projection above
            // checks the place, this the size. More than 300 of 230400 pixels must match.
            heroPixels += IsHeroTop(img.GetPixel(x, y)) ? 1 : 0;
        }
    }
    EXPECT_GT(heroPixels, 300);

    // These globals outlive the test, and later tests in the same process would otherwise inherit
    // the small screen.
    Engine::WorldLook::Current() = Engine::WorldLook{};
    Engine::Screen::width = savedW;
    Engine::Screen::height = savedH;
}
