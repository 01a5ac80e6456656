#pragma once
// The leaderboard's row: rank, name and score, a highlight colour for the
// player's own row, and an avatar picture that is either handed in or
// downloaded (the placeholder shows until it arrives). A row that is
// recycled or switched off withdraws the download it waits on, so a late
// picture never lands on a row that shows someone else. Pictures it
// downloads go to its list's avatar handler, which keeps them; with no
// handler the row releases them itself. Main thread only.

#include "ui/frontend/lists/InfiniteItemBehavior.h"

#include "platform/render/Textures.h"

#include <string>

namespace Engine {
class UITexture;
}

class InfiniteItemStyleValue1 : public InfiniteItemBehavior {
public:
    // The highlight of the player's own row.
    static constexpr const char* kHighlightCode = "AAE814FF";
    static constexpr int kAvatarSize = 80;

    Engine::ObjectRef<Engine::UITexture> Image;
    Engine::ObjectRef<Engine::UILabel> SubTextLabel;
    Engine::ObjectRef<Engine::UILabel> IndexLabel;
    std::string AvatarURL;
    // Shown while a row's own picture is on its way (set by the template).
    Engine::TextureRef Placeholder;

    // With a picture (an empty one counts as none): shows it, or the
    // placeholder and a download.
    void SetDetails(const std::string& avatarURL, Engine::TextureRef texture, const std::string& mainText,
                    const std::string& subText, const std::string& index, bool shouldHighlight);
    // Without: always downloads, and leaves the picture shown until then.
    void SetDetails(const std::string& avatarURL, const std::string& mainText, const std::string& subText,
                    const std::string& index, bool shouldHighlight);
    void LoadFBPicture(const std::string& avatarURL);
    void OnImageLoaded(Engine::TextureRef picture);

    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "InfiniteItemStyleValue1"; }

private:
    void SetTexts(const std::string& mainText, const std::string& subText, const std::string& index,
                  bool shouldHighlight);
    void ReleaseOwnedPicture();

    // A downloaded picture nobody else took; released when replaced.
    Engine::TextureRef owned_;
};
