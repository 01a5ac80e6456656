#pragma once
// The look component on a character model (the run's player, followers,
// menu figures): swaps the model's part renderers to a look record, shows
// or hides the outfit's props and effects, and drives the animator's state
// parameters. Screens set m_Outfit, then call ChangeOutfit(look); animation
// clips call the hooks by name. Main thread only; every part, prop and
// animator may be absent and is then skipped, so nothing here fails.

#include "economy/wardrobe/WardRobeOutfit.h"

#include "framework/core/BaseModel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Animator;
class GameObject;
class MeshRenderer;
}  // namespace Engine

// One part of a composite figure. Our figures are jointed, so a part spans
// several renderers: `meshed` take the look's mesh and cloth (both legs
// take the trousers), `tinted` only its cloth (the sleeves follow the top).
struct OutfitPartRenderer {
    std::vector<Engine::ObjectRef<Engine::MeshRenderer>> meshed;
    std::vector<Engine::ObjectRef<Engine::MeshRenderer>> tinted;

    bool present() const;
    // A null mesh keeps every renderer's own.
    void Wear(const WardRobeOutfit::MeshRef& mesh, const OutfitMaterialLook& cloth) const;
    void SetEnabled(bool enabled) const;
    // The first meshed renderer, or null.
    Engine::MeshRenderer* primary() const;
};

class PlayerOutfit : public Engine::Component {
public:
    using OutfitRecord = std::shared_ptr<Orvel::Core::BaseModel>;

    // Outfits whose props follow rules of their own, by game-element id.
    static constexpr std::string_view kGlassOutfit = "IGC-003";   // hides its glass and props
    static constexpr std::string_view kBananaOutfit = "IGC-007";  // hides its banana and props
    static constexpr std::string_view kTiltedPropOutfit = "IGC-004";  // prop stands level in a showcase
    static constexpr std::string_view kShowcaseBareOutfits[] = {"IGC-001", "IGC-002", "IGC-006"};
    // Short names with special props: the explorer's camera swaps with a
    // second prop and clicks, the party look's home clip eats.
    static constexpr std::string_view kSwapPropShortName = "EX";
    static constexpr std::string_view kEatingShortName = "PT";

    // Set by the caller before ChangeOutfit: an outfit of the catalogue
    // (its "Id", "ShortName" and "IsDress" are read).
    OutfitRecord m_Outfit;

    Engine::ObjectRef<Engine::Animator> playerAnimator;
    Engine::ObjectRef<Engine::Animator> propAnimator;
    // The single body renderer of simple figures (the dog).
    Engine::ObjectRef<Engine::MeshRenderer> OutfitMesh;
    OutfitPartRenderer ShoesRenderer, TopRenderer, PantRenderer, AccessoriesRenderer, HairRenderer;
    Engine::ObjectRef<Engine::MeshRenderer> PropMesh;
    Engine::ObjectRef<Engine::GameObject> OutfitProp, AdditionalProp, OutfitPropFX, PropFX;
    Engine::ObjectRef<Engine::GameObject> Banana, Glass;
    Engine::ObjectRef<Engine::GameObject> ReactionFX, Mesh;

    bool isPlayer = true;
    Engine::Quaternion originalPropRotation = Engine::Quaternion::identity();

    void Awake() override;

    // Dresses the model in the look; null stops only the look-reset routine.
    void ChangeOutfit(const WardRobeOutfit* look);
    // Restarts the showcase pose without changing the look.
    void ChangeOutfit();
    // Ends the look-reset routine (a model about to be destroyed or replaced).
    void StopLookReset();
    bool IsLookResetRunning() const { return lookResetRunning_; }

    void ShowProp(bool value);
    void ShowOutfitProp();
    void HideOutfitProp();
    void ShowOutfitMesh(bool value);
    void ShowMesh(bool value);
    void SetStoreAnimation(bool value);
    void ShowRunning();
    void ShowJumping();
    void ShowDefeat();
    void ShowTired();
    void ShowLose() { ShowTired(); }
    void ShowWin();
    void ShowThumbsUp();
    void ShowIdle();
    void EnableBanana(bool value);
    void EnableGlass(bool value);
    void ShowPropFX(bool value);
    void ShowAdditionalProp(bool value);

    // Hooks the character's clips call by name.
    void ShowBanana() { EnableBanana(true); }
    void HideBanana() { EnableBanana(false); }
    void ShowGlass() { EnableGlass(true); }
    void HideGlass() { EnableGlass(false); }
    void ShowFX() { ShowPropFX(true); }
    void PichkariPressed();
    void PlayMuzzleFX();
    void PlayCoconutFX();
    void PlayHomeSoundFX();

    std::string TypeName() const override { return "PlayerOutfit"; }

private:
    Engine::Animator* animator() const;
    std::string OutfitId() const;
    std::string ShortName() const;
    bool IsDress() const;
    Engine::Routine LookReset();
    void StartLookReset();

    Engine::Coroutine lookReset_;
    bool lookResetRunning_ = false;
};
