/*
 * Dresses a figure in a look and drives its poses, props and clip effects. ChangeOutfit puts the
 * look's meshes and cloths on the part renderers and decides which props show, going by the
 * outfit's id and whether the game is in a showcase state. In a showcase it also starts a pose and
 * the LookReset routine, which puts the props away when the pose's clip length has passed. The
 * Show methods set animator parameters for poses, and the methods registered in Awake let clips
 * toggle props, effects and sounds.
 */
#include "economy/wardrobe/PlayerOutfit.h"

#include "ui/run/RunUIManager.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "run/RunLinks.h"
#include "run/controller/GameManager.h"
#include "ui/frontend/map/LevelMap.h"
#include "world/SoundManager.h"

#include <algorithm>

namespace {

using Engine::GameObject;

bool InState(GameState state) { return GameManager::instance && GameManager::instance->m_GameState == state; }

// The store and the leaderboard both count as a showcase, where figures pose instead of running.
bool InShowcase() { return InState(GameState::Store) || InState(GameState::Leaderboard); }

bool MapShowing() { return LevelMap::instance && LevelMap::instance->isShowing(); }

void SetShown(const Engine::ObjectRef<GameObject>& object, bool value)
{
    if (GameObject* o = object.get()) {
        o->SetActive(value);
    }
}

// A null mesh leaves the renderer's present mesh alone, so a look that lacks a part does not blank
// it. The filter is added on first need.
void SetMesh(Engine::MeshRenderer& renderer, const WardRobeOutfit::MeshRef& mesh)
{
    if (!mesh) {
        return;
    }
    auto* filter = renderer.gameObject()->GetComponent<Engine::MeshFilter>();
    if (!filter) {
        filter = renderer.gameObject()->AddComponent<Engine::MeshFilter>();
    }
    filter->SetMesh(mesh);
}

}  // namespace

// ---------------------------------------------------------------- part renderers

bool OutfitPartRenderer::present() const { return primary() != nullptr; }

// Gives the first renderer in meshed that still exists, skipping empty references. The tinted list
// does not count, so a part with tinted renderers alone is not present.
Engine::MeshRenderer* OutfitPartRenderer::primary() const
{
    for (const auto& r : meshed) {
        if (Engine::MeshRenderer* renderer = r.get()) {
            return renderer;
        }
    }
    return nullptr;
}

// Meshed renderers take both the mesh and the cloth, tinted ones the cloth alone. With a null mesh
// the cloth is still applied to whatever mesh is there.
void OutfitPartRenderer::Wear(const WardRobeOutfit::MeshRef& mesh, const OutfitMaterialLook& cloth) const
{
    for (const auto& r : meshed) {
        if (Engine::MeshRenderer* renderer = r.get()) {
            SetMesh(*renderer, mesh);
            cloth.ApplyTo(*renderer);
        }
    }
    for (const auto& r : tinted) {
        if (Engine::MeshRenderer* renderer = r.get()) {
            cloth.ApplyTo(*renderer);
        }
    }
}

void OutfitPartRenderer::SetEnabled(bool enabled) const
{
    for (const auto* list : {&meshed, &tinted}) {
        for (const auto& r : *list) {
            if (Engine::MeshRenderer* renderer = r.get()) {
                renderer->SetEnabled(enabled);
            }
        }
    }
}

// ---------------------------------------------------------------- life

void PlayerOutfit::Awake()
{
    // An animator assigned beforehand wins; the search of this object is the fallback.
    if (!playerAnimator) {
        playerAnimator = gameObject()->GetComponent<Engine::Animator>();
    }
    if (!propAnimator && OutfitProp) {
        propAnimator = OutfitProp->GetComponent<Engine::Animator>();
    }
    // Having a player controller on the same object tells the player's figure from the others,
    // which PlayMuzzleFX relies on.
    isPlayer = gameObject()->GetComponent<IPlayerController>() != nullptr;
    if (GameManager::instance) {
        SetStoreAnimation(InShowcase());
    }
    ShowProp(false);
    if (GameObject* prop = OutfitProp.get()) {
        // Recorded before any dressing, because ChangeOutfit may turn the prop and needs the
        // untouched angles to start from.
        originalPropRotation = prop->transform().localRotation();
    }
    // Clips reach the hooks by name.
    RegisterMethod("ShowBanana", [this] { ShowBanana(); });
    RegisterMethod("HideBanana", [this] { HideBanana(); });
    RegisterMethod("ShowGlass", [this] { ShowGlass(); });
    RegisterMethod("HideGlass", [this] { HideGlass(); });
    RegisterMethod("ShowFX", [this] { ShowFX(); });
    RegisterMethod("PichkariPressed", [this] { PichkariPressed(); });
    RegisterMethod("PlayMuzzleFX", [this] { PlayMuzzleFX(); });
    RegisterMethod("PlayCoconutFX", [this] { PlayCoconutFX(); });
    RegisterMethod("PlayHomeSoundFX", [this] { PlayHomeSoundFX(); });
    RegisterMethod("ShowIdle", [this] { ShowIdle(); });
    RegisterMethod("ShowOutfitProp", [this] { ShowOutfitProp(); });
    RegisterMethod("HideOutfitProp", [this] { HideOutfitProp(); });
}

Engine::Animator* PlayerOutfit::animator() const { return playerAnimator.get(); }

std::string PlayerOutfit::OutfitId() const
{
    return m_Outfit ? m_Outfit->GetString("Id").value_or("") : std::string();
}

std::string PlayerOutfit::ShortName() const
{
    return m_Outfit ? m_Outfit->GetString("ShortName").value_or("") : std::string();
}

bool PlayerOutfit::IsDress() const { return m_Outfit && m_Outfit->GetBool("IsDress"); }

// ---------------------------------------------------------------- dressing

void PlayerOutfit::ChangeOutfit(const WardRobeOutfit* look)
{
    // Stopped first, even for a null look: a reset still waiting from the last pose would
    // otherwise strip the new outfit's props midway.
    StopLookReset();
    if (!look) {
        return;
    }
    // The prop rules go by m_Outfit while the meshes come from look, so both must stand for the
    // same outfit when this is called.
    const std::string id = OutfitId();
    const bool showcase = InShowcase();

    bool propLess = false;
    if (id == kGlassOutfit) {
        EnableGlass(false);
        ShowProp(false);
        propLess = true;
    } else if (id == kBananaOutfit) {
        EnableBanana(false);
        ShowProp(false);
        propLess = true;
    }

    bool bareInShowcase = false;
    if (showcase) {
        if (id == kTiltedPropOutfit) {
            if (GameObject* prop = OutfitProp.get()) {
                Engine::Vector3 e = originalPropRotation.eulerAngles();
                // Clears the x angle and keeps the recorded y and z, so (30, 90, 0) becomes (0,
                // 90, 0). Starting from the recorded rotation gives the same result however often
                // it runs.
                prop->transform().SetLocalEulerAngles({0.0f, e.y, e.z});
            }
        }
        // These outfits pose empty-handed in the wardrobe but carry their
        // prop in a run.
        if (std::find(std::begin(kShowcaseBareOutfits), std::end(kShowcaseBareOutfits), id) !=
            std::end(kShowcaseBareOutfits)) {
            ShowProp(false);
            EnableBanana(false);
            EnableGlass(false);
            // Comes after ShowProp(false) because, for the swap-prop outfit, hiding the main prop
            // means showing the additional one.
            HideOutfitProp();
            bareInShowcase = true;
        }
    }
    if (!bareInShowcase) {
        if (propLess) {
            HideOutfitProp();
        } else {
            EnableBanana(false);
            EnableGlass(false);
            ShowOutfitProp();
            // The tilted-prop outfit is left out, so its prop effect keeps whatever state it had.
            if (id != kTiltedPropOutfit) {
                ShowPropFX(false);
            }
        }
    }

    SetStoreAnimation(showcase);

    const bool dress = IsDress();
    if (Engine::MeshRenderer* body = OutfitMesh.get()) {
        // One colour per renderer here, so the body takes the main cloth.
        SetMesh(*body, look->TopMesh);
        look->OutfitMaterial.ApplyTo(*body);
    }
    // Without a pant material the main cloth stands in. With main cloth M and pant cloth P, shoes
    // and pants wear P; the top and accessories wear P on a dress and M otherwise. Without P all
    // four wear M.
    const OutfitMaterialLook& pantCloth = look->PantMaterial ? *look->PantMaterial : look->OutfitMaterial;
    ShoesRenderer.Wear(look->ShoesMesh, pantCloth);
    TopRenderer.Wear(look->TopMesh, dress && look->PantMaterial ? *look->PantMaterial : look->OutfitMaterial);
    PantRenderer.Wear(look->PantMesh, pantCloth);
    if (Engine::MeshRenderer* prop = PropMesh.get()) {
        // The prop is the look's own: a look without one holds nothing,
        // rather than the last outfit's.
        if (auto* filter = prop->gameObject()->GetComponent<Engine::MeshFilter>()) {
            // Written straight to the filter because SetMesh ignores a null mesh, and here null
            // has to clear the old prop.
            filter->SetMesh(look->PropMesh);
        } else {
            SetMesh(*prop, look->PropMesh);
        }
        (look->PropMaterial ? *look->PropMaterial : look->OutfitMaterial).ApplyTo(*prop);
    }
    if (AccessoriesRenderer.present()) {
        if (look->AccessoriesMesh) {
            // Switched on again explicitly, since an earlier look without accessories may have
            // disabled these renderers.
            AccessoriesRenderer.SetEnabled(true);
            AccessoriesRenderer.Wear(look->AccessoriesMesh, dress ? pantCloth : look->OutfitMaterial);
        } else {
            AccessoriesRenderer.SetEnabled(false);
        }
    }
    // A look without hair of its own leaves the figure's hair as it was.
    if (look->HairMesh) {
        HairRenderer.Wear(look->HairMesh, look->HairMaterial ? *look->HairMaterial : look->OutfitMaterial);
    }

    if (showcase) {
        if (Engine::Animator* a = animator()) {
            a->SetInteger("Outfit", look->outfitAnimId);
        }
        StartLookReset();
    }
}

// Restarts the showcase pose with animation 0 and leaves meshes, cloths and props as they are.
// Outside a showcase it just stops the reset and clears the store flag.
void PlayerOutfit::ChangeOutfit()
{
    StopLookReset();
    const bool showcase = InShowcase();
    SetStoreAnimation(showcase);
    if (showcase) {
        if (Engine::Animator* a = animator()) {
            a->SetInteger("Outfit", 0);
        }
        StartLookReset();
    }
}

void PlayerOutfit::StartLookReset()
{
    // A figure on a stage not showing yet has no pose to hold: a routine
    // cannot run on it, and the next dressing once it shows starts one.
    if (!gameObject()->activeInHierarchy()) {
        return;
    }
    // Raised before the routine starts and lowered by the routine's last step or by StopLookReset.
    lookResetRunning_ = true;
    lookReset_ = StartCoroutine(LookReset());
}

void PlayerOutfit::StopLookReset()
{
    if (lookReset_) {
        StopCoroutine(lookReset_);
    }
    lookReset_ = {};
    lookResetRunning_ = false;
}

Engine::Routine PlayerOutfit::LookReset()
{
    co_await Engine::WaitForEndOfFrame{};
    const Engine::Animator* a = animator();
    const float length = a ? a->GetCurrentAnimatorStateInfo(0).length : 0.0f;
    co_await Engine::WaitForSeconds{length};
    // Fetched again because the animator may have gone during the wait.
    if (Engine::Animator* now = animator()) {
        now->SetInteger("Outfit", -1);
    }
    ShowPropFX(false);
    EnableBanana(false);
    EnableGlass(false);
    HideOutfitProp();
    lookResetRunning_ = false;
}

// ---------------------------------------------------------------- props and poses

void PlayerOutfit::ShowProp(bool value)
{
    SetShown(OutfitProp, value);
    SetShown(AdditionalProp, value);
}

// Both props normally show and hide together. For the swap-prop outfit they take turns: showing
// the main prop hides the additional one, and HideOutfitProp does the reverse.
void PlayerOutfit::ShowOutfitProp()
{
    ShowProp(true);
    if (ShortName() == kSwapPropShortName) {
        SetShown(AdditionalProp, false);
    }
}

void PlayerOutfit::HideOutfitProp()
{
    // Turns both props off first; reversing the two steps would hide the additional prop again.
    ShowProp(false);
    if (ShortName() == kSwapPropShortName) {
        SetShown(AdditionalProp, true);
    }
}

void PlayerOutfit::ShowOutfitMesh(bool value)
{
    if (Engine::MeshRenderer* body = OutfitMesh.get()) {
        body->gameObject()->SetActive(value);
    }
    // Hiding the body takes the props along, but showing it does not bring them back; that needs a
    // separate call such as ShowOutfitProp.
    if (!value) {
        ShowProp(false);
    }
}

void PlayerOutfit::ShowMesh(bool value) { SetShown(Mesh, value); }

void PlayerOutfit::SetStoreAnimation(bool value)
{
    if (Engine::Animator* a = animator()) {
        a->SetBool("IsInStore", value);
    }
}

void PlayerOutfit::ShowRunning()
{
    if (Engine::Animator* a = animator()) {
        a->SetBool("IsInStore", false);
        a->SetTrigger("Run");
    }
}

void PlayerOutfit::ShowJumping()
{
    if (Engine::Animator* a = animator()) {
        a->SetBool("IsInStore", false);
        // Clears triggers that are still pending, so a run or defeat asked for earlier cannot take
        // over from the jump.
        a->ResetTrigger("Run");
        a->ResetTrigger("Defeat");
        a->SetTrigger("Jump");
    }
}

void PlayerOutfit::ShowDefeat()
{
    if (Engine::Animator* a = animator()) {
        a->SetBool("IsInStore", false);
        a->ResetTrigger("Run");
        a->ResetTrigger("Jump");
        a->SetTrigger("Defeat");
        a->SetBool("Win", false);
    }
}

void PlayerOutfit::ShowTired()
{
    if (Engine::Animator* a = animator()) {
        a->SetBool("Win", false);
        a->SetInteger("Outfit", 0);
        a->SetBool("IsInStore", false);
        a->SetTrigger("Tired");
    }
}

void PlayerOutfit::ShowWin()
{
    if (Engine::Animator* a = animator()) {
        // "Win" is a flag, not a trigger, so it stays set; among these poses ShowDefeat and
        // ShowTired clear it.
        a->SetBool("Win", true);
        a->SetInteger("Outfit", 0);
        a->SetBool("IsInStore", false);
    }
}

void PlayerOutfit::ShowThumbsUp()
{
    if (Engine::Animator* a = animator()) {
        a->SetBool("IsInStore", false);
        a->ResetTrigger("Rate");
        a->SetTrigger("Rate");
    }
}

void PlayerOutfit::ShowIdle()
{
    if (Engine::Animator* a = animator()) {
        // Unlike the other poses this one sets the store flag, and it uses the same -1 that
        // LookReset leaves behind to mean no outfit pose.
        a->SetBool("IsInStore", true);
        a->SetBool("IsFrisbee", false);
        a->SetInteger("Outfit", -1);
    }
}

void PlayerOutfit::EnableBanana(bool value) { SetShown(Banana, value); }
void PlayerOutfit::EnableGlass(bool value) { SetShown(Glass, value); }
void PlayerOutfit::ShowPropFX(bool value) { SetShown(OutfitPropFX, value); }
void PlayerOutfit::ShowAdditionalProp(bool value) { SetShown(AdditionalProp, value); }

// ---------------------------------------------------------------- clip hooks

void PlayerOutfit::PichkariPressed()
{
    // The clip may fire this hook while the banana object is hidden, and then neither the effect
    // nor the sound should start.
    if (Banana && Banana->activeSelf()) {
        ShowPropFX(true);
        if (SoundManager::instance) {
            SoundManager::instance->PlaySoundFX("Squirt");
        }
    }
}

void PlayerOutfit::PlayMuzzleFX()
{
    GameObject* fx = PropFX.get();
    // On the leaderboard the effect is kept to the figure that has a player controller.
    if (!fx || (!isPlayer && InState(GameState::Leaderboard))) {
        return;
    }
    fx->SetActive(true);
    // The effect shows for any outfit that gets this far, but the shot is heard for the swap-prop
    // outfit alone, and not in the store or over the map.
    if (!InState(GameState::Store) && ShortName() == kSwapPropShortName && !MapShowing() && SoundManager::instance) {
        SoundManager::instance->PlayStoreFX("GunShot");
    }
}

void PlayerOutfit::PlayCoconutFX()
{
    // Never over the wardrobe or the map, where the figure only poses.
    if (InState(GameState::Store) || MapShowing()) {
        return;
    }
    if (RunUIManager* ui = RunUIManager::instance) {
        ui->ShowCoconutFX(true);
    }
}

void PlayerOutfit::PlayHomeSoundFX()
{
    // Silent in the store and over the map, but not on the leaderboard. Outfits other than the two
    // named below make no sound.
    if (InState(GameState::Store) || MapShowing() || !m_Outfit || !SoundManager::instance) {
        return;
    }
    const std::string shortName = ShortName();
    if (shortName == kEatingShortName) {
        SoundManager::instance->PlayStoreFX("Eating");
    } else if (shortName == kSwapPropShortName) {
        SoundManager::instance->PlayStoreFX("Coconut");
    }
}
