#pragma once
// Shows a picture from an internet address in the texture widget of its
// object, keeping every fetched picture in the temporary cache folder under
// the SHA-1 hex of its address (the name is the digest alone), so the next
// request for that address is read from the device. Fetches go through the
// framework's HTTP routines (time-out, reachability). Bytes that do not
// decode as a picture are logged and never cached. Main thread only.
// Failure is a value: the callbacks get false or an empty picture.

#include "framework/util/Job.h"

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/render/Textures.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {
class UITexture;
}

namespace Orvel {

class ImageDownloader : public Engine::Component {
public:
    // An empty picture means none came (no network, not a picture, a cache
    // that could not be written). The receiver owns a picture it is given.
    using PictureCallback = std::function<void(Engine::TextureRef picture)>;
    using LoadCallback = std::function<void(bool shown)>;

    // Where the picture of an address is kept.
    static std::filesystem::path CachePathFor(std::string_view url);

    // The fetch as a job that has not started yet (start it, or await its
    // routine); nothing when the picture is cached and nobody asked for it.
    static std::optional<Job::AwaitableJob> DownloadOrGetCachedImage(std::string url, PictureCallback callback);

    // Fetches and shows the picture; the callback says whether it is shown.
    // Neither happens once this component is disabled or destroyed.
    void LoadImage(std::string url, LoadCallback callback);

    // The widget it shows pictures in (the object's own, taken at start).
    Engine::ObjectRef<Engine::UITexture> ImageTexture;
    // The download in progress, or nothing.
    std::shared_ptr<Job> job;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "ImageDownloader"; }

private:
    Engine::UITexture* Widget();
    bool Show(Engine::TextureRef picture);

    // The downloaded picture on the widget, released when it is replaced.
    Engine::TextureRef shown_;
};

}  // namespace Orvel
