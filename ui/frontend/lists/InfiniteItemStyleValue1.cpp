/*
 * Fills a leaderboard row and sees to its avatar. SetDetails either shows a picture it is handed
 * or passes the URL to LoadFBPicture, whose callback ends in OnImageLoaded. AvatarURL names the
 * picture the row currently wants and is both the key for withdrawing a download and the test for
 * a late one. A downloaded picture goes to the list's avatar handler or, without one, into owned_.
 */
#include "ui/frontend/lists/InfiniteItemStyleValue1.h"

#include "ui/frontend/lists/InfiniteListPopulator.h"
#include "ui/frontend/lists/PictureDownloader.h"

#include "framework/util/Util.h"

#include "platform/engine/GameObject.h"
#include "platform/widgets/UILabel.h"
#include "platform/widgets/UISprite.h"
#include "platform/widgets/UITexture.h"

void InfiniteItemStyleValue1::SetTexts(const std::string& mainText, const std::string& subText,
                                       const std::string& index, bool shouldHighlight)
{
    if (Engine::UILabel* rank = IndexLabel.get()) {
        rank->SetText(index);
    }
    if (Engine::UILabel* name = label.get()) {
        name->SetText(mainText);
    }
    if (Engine::UILabel* sub = SubTextLabel.get()) {
        sub->SetText(subText);
    }
    // Pressed or not, the player's own row keeps its highlight.
    const Engine::Color color =
        shouldHighlight ? Orvel::Util::GetColorByCode(kHighlightCode).value : Engine::Color::white();
    spriteColor = color;
    spritePressedColor = color;
    if (Engine::UISprite* background = backgroundSprite.get()) {
        background->SetColor(color);
    }
}

void InfiniteItemStyleValue1::SetDetails(const std::string& avatarURL, Engine::TextureRef texture,
                                         const std::string& mainText, const std::string& subText,
                                         const std::string& index, bool shouldHighlight)
{
    SetTexts(mainText, subText, index, shouldHighlight);
    // A picture handed in stays the caller's: it is shown but not put in owned_, so this row does
    // not release it.
    if (texture) {
        // A recycled row must not receive the picture of the row it showed before.
        if (!AvatarURL.empty()) {
            PictureDownloader::Instance().RemoveCallbackForKey(AvatarURL);
        }
        AvatarURL = avatarURL;
        ReleaseOwnedPicture();
        if (Engine::UITexture* image = Image.get()) {
            image->SetMainTexture(texture);
        }
        return;
    }
    ReleaseOwnedPicture();
    if (Engine::UITexture* image = Image.get()) {
        image->SetMainTexture(Placeholder);
    }
    LoadFBPicture(avatarURL);
}

void InfiniteItemStyleValue1::SetDetails(const std::string& avatarURL, const std::string& mainText,
                                         const std::string& subText, const std::string& index, bool shouldHighlight)
{
    SetTexts(mainText, subText, index, shouldHighlight);
    LoadFBPicture(avatarURL);
}

void InfiniteItemStyleValue1::LoadFBPicture(const std::string& avatarURL)
{
    PictureDownloader& downloader = PictureDownloader::Instance();
    if (!AvatarURL.empty()) {
        downloader.RemoveCallbackForKey(AvatarURL);
    }
    // Set before the download starts, because the callback compares its own URL with this one and
    // would drop a picture that arrived during the call.
    AvatarURL = avatarURL;
    Engine::ObjectRef<InfiniteItemStyleValue1> self(this);
    downloader.DownloadPictureFromURL(avatarURL, [self, avatarURL](Engine::TextureRef picture) {
        InfiniteItemStyleValue1* me = self.get();
        // The row went, or shows another player by now.
        if (me == nullptr || me->AvatarURL != avatarURL) {
            if (picture) {
                Engine::Textures::Release(picture);
            }
            return;
        }
        me->OnImageLoaded(picture);
    });
}

void InfiniteItemStyleValue1::OnImageLoaded(Engine::TextureRef picture)
{
    // An empty picture changes nothing, so the row goes on showing what it had, such as the
    // placeholder.
    if (!picture) {
        return;
    }
    ReleaseOwnedPicture();
    if (Engine::UITexture* image = Image.get()) {
        image->SetMainTexture(picture);
        image->SetDimensions(kAvatarSize, kAvatarSize);
    }
    InfiniteListPopulator* owner = listPopulator.get();
    // Decides who keeps the picture. With a handler it is passed on and must not be released here;
    // without one the row holds it until it is replaced or the row is destroyed.
    if (owner != nullptr && !owner->InfiniteItemAvatarLoadedEvent.empty()) {
        owner->ItemAvatarLoaded(itemDataIndex, AvatarURL, picture);
    } else {
        owned_ = picture;
    }
}

void InfiniteItemStyleValue1::ReleaseOwnedPicture()
{
    if (!owned_) {
        return;
    }
    // The image is cleared only if it still shows the picture about to be released; a placeholder
    // or handed-in picture stays.
    if (Engine::UITexture* image = Image.get(); image && image->mainTexture() == owned_) {
        image->SetMainTexture(Engine::TextureRef{});
    }
    Engine::Textures::Release(owned_);
    owned_ = {};
}

void InfiniteItemStyleValue1::OnDisable()
{
    // AvatarURL is kept, but switching the row on again does not restart the download; that takes
    // a new SetDetails or LoadFBPicture.
    if (!AvatarURL.empty()) {
        PictureDownloader::Instance().RemoveCallbackForKey(AvatarURL);
    }
}

void InfiniteItemStyleValue1::OnDestroy() { ReleaseOwnedPicture(); }
