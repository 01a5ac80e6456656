/*
 * One showing runs through SetScoreDetails: Reset puts the widgets back to their starting state,
 * LoadFBPicture asks for the picture, and ShowScoreToast(true) starts the slide. UpdateScoreBy
 * then lowers Score until it reaches zero and calls ShowScoreToast(false), which clears isShowing
 * so that later distance is ignored. AvatarURL ties the picture handling together: it is the key
 * for detaching a download and the test a late answer must pass.
 */
#include "profile/HighScoreScript.h"

#include "profile/HighScoreServices.h"

#include "framework/util/ComponentExtensions.h"
#include "framework/util/InvariantText.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/widgets/TweenAlpha.h"
#include "platform/widgets/TweenPosition.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UITexture.h"
#include "platform/widgets/UIWidget.h"

#include <cmath>

void HighScoreScript::SetScoreDetails(std::string_view avatarURL, float score)
{
    // Reset comes first because it writes the placeholder, "0" and a zero Score, which would
    // otherwise overwrite the new values.
    Reset();
    LoadFBPicture(avatarURL);
    ShowText(score < 0.0f ? "0" : Orvel::InvariantText::FromFloat(score));
    // A negative score shows as "0" but is stored as it is, so the next UpdateScoreBy with a
    // distance of zero or more puts the toast away.
    Score = score;
    ShowScoreToast(true);
}

void HighScoreScript::Reset()
{
    if (Engine::UITexture* image = FBImage.get()) {
        // Without a placeholder hook the texture is cleared, so the previous friend's picture does
        // not stay on.
        const auto& placeholder = HighScoreServices::Get().defaultAvatar;
        image->SetMainTexture(placeholder ? placeholder() : Engine::TextureRef{});
    }
    ShowText("0");
    Score = 0.0f;
    if (Engine::TweenPosition* slide = tweenPosition.get()) {
        slide->from = startTweenFrom;
        slide->to = startTweenTo;
    }
    toast().SetLocalPosition(startTweenFrom);
    isShowing = true;
    // Both tweens are stopped so that a slide or fade left over from the last showing cannot go on
    // moving or fading the toast.
    if (Engine::TweenPosition* slide = tweenPosition.get()) {
        slide->SetEnabled(false);
    }
    if (Engine::TweenAlpha* fade = tweenAlpha.get()) {
        fade->SetEnabled(false);
    }
}

void HighScoreScript::LoadFBPicture(std::string_view avatarURL)
{
    HighScoreServices& services = HighScoreServices::Get();
    // The old address has to be detached before AvatarURL is overwritten, since it is the key the
    // callback is removed by.
    if (!AvatarURL.empty() && services.removePictureCallback) {
        services.removePictureCallback(AvatarURL);
    }
    AvatarURL = std::string(avatarURL);
    if (!services.downloadPicture) {
        return;
    }
    // The downloader outlives the toast and may answer for an address that
    // was replaced meanwhile, or after the toast was put away (OnDisable
    // detaches it); only the current one's picture is taken, while shown.
    std::string requested = AvatarURL;
    services.downloadPicture(AvatarURL, Orvel::ComponentExtensions::VerifyCallback(
                                            this, [this, requested](Engine::TextureRef texture) {
                                                if (requested == AvatarURL && isActiveAndEnabled()) {
                                                    OnImageLoaded(texture);
                                                }
                                            }));
}

void HighScoreScript::OnImageLoaded(Engine::TextureRef texture)
{
    if (!texture) {
        return;  // no internet: the placeholder stays
    }
    if (Engine::UITexture* image = FBImage.get()) {
        image->SetMainTexture(texture);
    }
}

void HighScoreScript::ShowScoreToast(bool show)
{
    Engine::TweenPosition* slide = tweenPosition.get();
    Engine::TweenAlpha* fade = tweenAlpha.get();
    if (show) {
        // An earlier hide may have faded the toast out, so full alpha is restored, through the
        // fade tween if there is one and otherwise on the widget.
        if (fade != nullptr) {
            fade->SetValue(1.0f);
        } else if (auto* widget = GetComponent<Engine::UIWidget>()) {
            widget->SetAlpha(1.0f);
        }
        // The end points are set again because a hide overwrites them. With the default positions
        // the toast enters from x 200 to 24.2 at y 185.
        if (slide != nullptr) {
            slide->from = startTweenFrom;
            slide->to = startTweenTo;
            slide->SetEnabled(true);
            slide->ResetToBeginning();
            slide->PlayForward();
        }
        isShowing = true;
        return;
    }
    // The way out starts where the way in ended: by default x stays at 24.2 while y goes from 185
    // to 0.
    if (slide != nullptr) {
        slide->from = startTweenTo;
        slide->to = endTweenTo;
        slide->SetEnabled(true);
        slide->ResetToBeginning();
        slide->PlayForward();
    }
    if (fade != nullptr) {
        fade->SetEnabled(true);
        fade->ResetToBeginning();
        fade->PlayForward();
    }
    isShowing = false;
}

void HighScoreScript::UpdateScoreBy(float score)
{
    if (!isShowing) {
        return;
    }
    Score -= score;
    // The fraction is cut off, not rounded: 12.5 less 0.6 leaves 11.9 and shows "11". At 0.4 the
    // label already reads "0", but the toast stays until Score itself is zero or less.
    ShowText(Score < 0.0f ? "0" : std::to_string(static_cast<long long>(std::trunc(Score))));
    if (Score <= 0.0f) {
        ShowScoreToast(false);
    }
}

void HighScoreScript::OnDisable()
{
    const auto& detach = HighScoreServices::Get().removePictureCallback;
    if (!AvatarURL.empty() && detach) {
        detach(AvatarURL);
    }
}

void HighScoreScript::ShowText(std::string text)
{
    if (Engine::UILabel* label = ScoreLabel.get()) {
        label->SetText(text);
    }
}

// The tween's transform is the one that slides, so Reset must place that one; this component's own
// transform serves only when there is no tween.
Engine::Transform& HighScoreScript::toast() const
{
    if (Engine::TweenPosition* slide = tweenPosition.get()) {
        return slide->transform();
    }
    return transform();
}
