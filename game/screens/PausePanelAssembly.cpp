/*
 * Adds the pause script and its extra widgets to a pause panel that already exists, placing them
 * by anchors so they follow the panel's size. Dress must run first: it remembers the script in
 * Dressed, and AttachSettings later uses that reference to supply the settings panel.
 */
#include "game/screens/PausePanelAssembly.h"

#include "game/screens/WidgetKit.h"

#include "ui/run/PausePanelScript.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UIProgressBar.h"
#include "platform/widgets/UISprite.h"

namespace PausePanelAssembly {

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::UILabel;
using Engine::UISprite;

constexpr Color kGold{0.97f, 0.85f, 0.0f, 1.0f};
constexpr Color kTrack{0.14f, 0.17f, 0.25f, 1.0f};
constexpr Color kFill{0.3f, 0.78f, 0.4f, 1.0f};

// The one link between the two public calls. It is a reference to the last dressed panel's script
// and reads as null before Dress has run.
Engine::ObjectRef<PausePanelScript>& Dressed()
{
    static Engine::ObjectRef<PausePanelScript> script;
    return script;
}

}  // namespace

void Dress(GameObject* pausePanel, int depth)
{
    auto* script = pausePanel->AddComponent<PausePanelScript>();
    script->PauseBGWidget = pausePanel->GetComponent<UISprite>();

    // The day's word, under the title, shown only in endless runs.
    GameObject* word = WidgetKit::Node("DailyMissionContainer", pausePanel);
    auto* wordBox = word->AddComponent<Engine::UIWidget>();
    wordBox->SetDepth(depth + 1);
    wordBox->SetAnchor(pausePanel, 20, 0, -20, 0);
    // SetAnchor sets all four sides, so the vertical ones are redone after it. Both hang from the
    // panel's top edge, which keeps the box 110 high (214 - 104) however tall the panel grows.
    wordBox->bottomAnchor.Set(pausePanel, 1.0f, -214);
    wordBox->topAnchor.Set(pausePanel, 1.0f, -104);
    UILabel* caption = WidgetKit::Label("DailyWordCaption", word, 22, WidgetKit::kDimText, depth + 1);
    // Of the 110 units the caption takes the upper 60 and the letters below take the lower 66.
    caption->SetAnchor(word, 0, 50, 0, 0);
    caption->SetText("TODAY'S WORD");
    UILabel* letters = WidgetKit::Label("InGameDailyMissionLabel", word, 40, kGold, depth + 1);
    letters->SetAnchor(word, 0, 0, 0, -44);
    script->InGameDailyMissionLabel = letters;
    // Caption and letters are children of this node, so the script can hide both by switching it
    // off.
    script->DailyMissionContainer = word;

    // The set's completion just above the resume button, its words over it.
    UISprite* track = WidgetKit::Frame("CompletionTrack", pausePanel, "PanelFrame", kTrack, depth + 1);
    track->SetAnchor(pausePanel, 60, 0, -60, 0);
    // Measured from the panel's middle: 56 to 70 gives a track 14 high, and the 3-unit inset
    // leaves a fill 8 high. The percentage label starts at 70, right on the track's top.
    track->bottomAnchor.Set(pausePanel, 0.5f, 56);
    track->topAnchor.Set(pausePanel, 0.5f, 70);
    UISprite* fill = WidgetKit::Frame("CompletionFill", track->gameObject(), "WhiteSquare", kFill, depth + 2);
    fill->SetAnchor(track->gameObject(), 3, 3, -3, -3);
    // A filled sprite shows progress by how much of it is drawn, so its anchors to the track stay
    // as they are.
    fill->type = UISprite::Type::Filled;
    auto* bar = track->gameObject()->AddComponent<Engine::UIProgressBar>();
    bar->foregroundWidget = fill;
    bar->backgroundWidget = track;
    script->CompletionSlider = bar;
    UILabel* percent = WidgetKit::Label("CompletionLabel", pausePanel, 20, Color::white(), depth + 1);
    percent->SetAnchor(pausePanel, 40, 0, -40, 0);
    percent->bottomAnchor.Set(pausePanel, 0.5f, 70);
    percent->topAnchor.Set(pausePanel, 0.5f, 94);
    script->CompletionLabel = percent;

    // A small settings button in the panel's top corner.
    UISprite* settings = WidgetKit::Frame("PauseSettingsButton", pausePanel, "Button", Color{0.25f, 0.35f, 0.55f, 1.0f},
                                          depth + 2);
    settings->SetAnchor(pausePanel, 0, 0, -14, -14);
    // With right and top at -14, moving left and bottom to -70 from the same corner makes a 56 by
    // 56 square.
    settings->leftAnchor.Set(pausePanel, 1.0f, -70);
    settings->bottomAnchor.Set(pausePanel, 1.0f, -70);
    WidgetKit::Clickable(settings);
    UILabel* gear = WidgetKit::Label("PauseSettingsLabel", settings->gameObject(), 30, Color::white(), depth + 3);
    gear->SetAnchor(settings->gameObject(), 0, 0, 0, 0);
    gear->SetText("\u2699");
    script->SettingsButton = settings->gameObject();
    Dressed() = script;
}

void AttachSettings(GameObject* settingsPanel)
{
    // Without a dressed panel the call does nothing, and it is not repeated when one is dressed
    // later.
    if (PausePanelScript* script = Dressed().get()) {
        script->SettingsPanel = settingsPanel;
    }
}

}  // namespace PausePanelAssembly
