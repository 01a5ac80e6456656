/*
 * Builds a screen that shows two downloads side by side. AssetDownloadTest drives the progress
 * bar, and Counter copies its tally into a label on every frame. The second label belongs to the
 * local archive: Start is given a callback that writes its result there. Counter and the callback
 * hold object references instead of raw pointers, so either can outlast the widgets it writes to.
 */
#include "game/prototypes/AssetDownloadPrototype.h"

#include "framework/assets/AssetDownloadTest.h"
#include "framework/assets/OrvelAssetManager.h"
#include "game/prototypes/AssetDownloadLocalLook.h"
#include "game/screens/WidgetKit.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UIRoot.h"
#include "platform/widgets/UISprite.h"

#include <string>

namespace AssetDownloadPrototype {

namespace {

using Engine::Color;
using Engine::GameObject;

// Shows how far the check has come.
class Counter : public Engine::Component {
public:
    Engine::ObjectRef<AssetBundles::AssetDownloadTest> check;
    Engine::ObjectRef<Engine::UILabel> label;
    // Reads both numbers afresh each frame, so a catalogue whose size changes still shows the
    // right total: two reports out of five read "Reported: 2 of 5".
    void Update() override
    {
        const AssetBundles::AssetDownloadTest* c = check.get();
        Engine::UILabel* l = label.get();
        if (c && l) {
            l->SetText("Reported: " + std::to_string(c->m_DownloadedAssets) + " of " +
                       std::to_string(AssetBundles::OrvelAssetManager::Assets().size()));
        }
    }
    std::string TypeName() const override { return "Counter"; }
};

}  // namespace

void Build()
{
    GameObject* root = GameObject::Create("UIRoot");
    root->AddComponent<Engine::UIRoot>();
    WidgetKit::ScreenFill("Backdrop", root, {0.1f, 0.14f, 0.22f, 1.0f}, 0);
    Engine::UISprite* track = WidgetKit::Frame("ProgressTrack", root, "PanelFrame", {0.04f, 0.05f, 0.1f, 1.0f}, 2);
    WidgetKit::AnchorToScreen(track, 0.12f, 0, 0.45f, 0, 0.88f, 0, 0.45f, 40);
    Engine::UISprite* fill = WidgetKit::Frame("ProgressFill", track->gameObject(), "WhiteSquare",
                                              {0.3f, 0.8f, 0.4f, 1.0f}, 3);
    // The track is 40 units tall, and an inset of 6 on each side leaves 28 for the fill.
    fill->SetAnchor(track->gameObject(), 6, 6, -6, -6);
    fill->type = Engine::UISprite::Type::Filled;
    auto* bar = track->gameObject()->AddComponent<Engine::UIProgressBar>();
    bar->foregroundWidget = fill;
    bar->backgroundWidget = track;
    Engine::UILabel* label = WidgetKit::Label("Reported", root, 26, Color::white(), 3);
    WidgetKit::AnchorToScreen(label, 0.08f, 0, 0.52f, 0, 0.92f, 0, 0.52f, 60);

    Engine::UILabel* merged = WidgetKit::Label("Merged", root, 22, {0.75f, 0.85f, 1.0f, 1.0f}, 3);
    WidgetKit::AnchorToScreen(merged, 0.08f, 0, 0.36f, 0, 0.92f, 0, 0.36f, 50);
    // Set before Start, which may report a failure at once; set afterwards, this text would
    // overwrite that message.
    merged->SetText("Local archive: downloading");
    AssetDownloadLocalLook::Start([line = Engine::ObjectRef<Engine::UILabel>(merged)](std::string text) {
        // Empty once the label is destroyed, in which case a late result is dropped.
        if (Engine::UILabel* l = line.get()) {
            l->SetText(text);
        }
    });

    auto* check = root->AddComponent<AssetBundles::AssetDownloadTest>();
    check->ProgressBar = bar;
    auto* counter = root->AddComponent<Counter>();
    counter->check = check;
    counter->label = label;
}

}  // namespace AssetDownloadPrototype
