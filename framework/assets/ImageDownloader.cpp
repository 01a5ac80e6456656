/*
 * Brings a picture to a widget in two stages. The static fetch builds one GET for either the cache
 * file or the network, decodes the body and stores a fresh download; the component's step then
 * shows the result, or releases it when the component is gone or disabled. Ownership of the
 * texture travels along: each stage passes it on or releases it, and shown_ holds the one on the
 * widget until it is replaced or the component is destroyed.
 */
#include "framework/assets/ImageDownloader.h"

#include "framework/util/Util.h"

#include "platform/engine/Application.h"
#include "platform/engine/Color.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/HttpRequest.h"
#include "platform/widgets/UITexture.h"

#include <fstream>
#include <system_error>
#include <unistd.h>

namespace Orvel {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTag = "[ImageDownloader] ";

// Written beside the final name and renamed over it, so a reader never
// takes half a download for a picture.
bool WriteCacheFile(const fs::path& path, std::string_view bytes)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    fs::path temporary = path;
    // The process id keeps two processes that share the folder out of each other's partial file:
    // process 42 writes to the digest followed by ".part42".
    temporary += ".part" + std::to_string(::getpid());
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the check, since a full disk may only show once the buffered bytes are
        // written out.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temporary, ec);
            return false;
        }
    }
    // The inner scope has closed the stream by now, so a complete file takes the final name in one
    // step.
    fs::rename(temporary, path, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace

fs::path ImageDownloader::CachePathFor(std::string_view url)
{
    return Engine::Application::temporaryCachePath() / Util::SHA1Encode(url);
}

std::optional<Job::AwaitableJob> ImageDownloader::DownloadOrGetCachedImage(std::string url, PictureCallback callback)
{
    const fs::path cachePath = CachePathFor(url);
    std::error_code ec;
    const bool cached = fs::is_regular_file(cachePath, ec);
    if (cached && !callback) {
        return std::nullopt;
    }
    // A file address sends the cached copy through the same request and completion as a download,
    // so callers handle both alike.
    std::string address = cached ? "file://" + cachePath.string() : url;
    auto complete = [cached, cachePath, url, callback = std::move(callback)](const Engine::HttpResponse* response) {
        Engine::TextureRef picture;
        if (response != nullptr && !response->body.empty()) {
            picture = Engine::Textures::LoadFromMemory(response->body);
        }
        if (response != nullptr && !response->body.empty() && !picture) {
            Util::LogError(std::string(kTag) + "Not a picture, not cached: " + url);
        }
        // The order of the tests matters: a cache hit is not rewritten, and a failed write empties
        // the result although decoding worked.
        if (picture && !cached && !WriteCacheFile(cachePath, response->body)) {
            Util::LogError(std::string(kTag) + "Cannot write the cache file for " + url);
            Engine::Textures::Release(picture);
            picture = {};
        }
        if (callback) {
            callback(picture);
        } else if (picture) {
            // Fetched only to fill the cache: decoding has proved the bytes, and nobody takes the
            // texture.
            Engine::Textures::Release(picture);
        }
    };
    return Job::CreateAsRoutine(Util::ExecuteGetCommand(std::move(address), std::move(complete)));
}

void ImageDownloader::LoadImage(std::string url, LoadCallback callback)
{
    // Captured instead of a bare this, because the answer can arrive after the component is
    // destroyed; get() then gives null.
    Engine::ObjectRef<ImageDownloader> self(this);
    auto step = [self, callback = std::move(callback)](Engine::TextureRef picture) {
        ImageDownloader* me = self.get();
        // A component that went away (or was switched off) hears nothing.
        if (me == nullptr || !me->isActiveAndEnabled()) {
            if (picture) {
                Engine::Textures::Release(picture);
            }
            return;
        }
        // Show takes the picture over whether or not it succeeds, so nothing is left to release
        // here.
        const bool shown = me->Show(picture);
        if (callback) {
            callback(shown);
        }
    };
    std::optional<Job::AwaitableJob> fetch = DownloadOrGetCachedImage(std::move(url), std::move(step));
    if (fetch) {
        // An earlier load still running goes on and is heard too; only the
        // latest is the one a disable kills, the others stop at the check.
        job = fetch->job;
        job->Start();
    }
}

Engine::UITexture* ImageDownloader::Widget()
{
    // Looked up on demand as well, because a load may be asked for before Start has run.
    if (!ImageTexture) {
        ImageTexture = GetComponent<Engine::UITexture>();
    }
    return ImageTexture.get();
}

bool ImageDownloader::Show(Engine::TextureRef picture)
{
    Engine::UITexture* widget = Widget();
    if (!picture || widget == nullptr) {
        if (picture) {
            Engine::Textures::Release(picture);
        }
        return false;
    }
    widget->SetColor(Engine::Color::white());
    widget->SetMainTexture(picture);
    widget->SetDimensions(picture.width, picture.height);
    // Released only once the widget has the new texture. When both are the same one, releasing it
    // would take it from under the widget.
    if (shown_ && shown_ != picture) {
        Engine::Textures::Release(shown_);
    }
    shown_ = picture;
    return true;
}

void ImageDownloader::Start() { Widget(); }

void ImageDownloader::OnDisable()
{
    StopAllCoroutines();
    if (job) {
        if (job->IsRunning()) {
            job->Kill();
        }
        job.reset();
    }
}

void ImageDownloader::OnDestroy()
{
    if (shown_) {
        // Taken off the widget before the release, and only if it is still there: a texture set by
        // someone else stays.
        if (Engine::UITexture* widget = ImageTexture.get(); widget && widget->mainTexture() == shown_) {
            widget->SetMainTexture(Engine::TextureRef{});
        }
        Engine::Textures::Release(shown_);
        shown_ = {};
    }
}

}  // namespace Orvel
