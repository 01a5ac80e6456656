/*
 * Parses a sound cue from JSON into a template behaviour, then copies that template for each
 * playable.
 */
#include "world/SoundFXClip.h"

namespace {

// Longer than any clip name; a file is outside input however it shipped.
constexpr std::size_t kMaxNameLength = 128;

}  // namespace

std::shared_ptr<Engine::PlayableBehaviour> SoundFXClip::CreatePlayable() const
{
    return std::make_shared<SoundFXBehaviour>(template_);
}

std::shared_ptr<SoundFXClip> SoundFXClip::FromJson(const Engine::Json& clip, std::string* error)
{
    // Callers may pass a null error pointer; the reason is then dropped and only the null result
    // tells of the failure.
    auto fail = [&](const char* why) -> std::shared_ptr<SoundFXClip> {
        if (error) {
            *error = why;
        }
        return nullptr;
    };
    const auto tpl = clip.is_object() ? clip.find("template") : clip.end();
    // The object test comes first, so tpl is dereferenced only when the key was found.
    if (!clip.is_object() || tpl == clip.end() || !tpl->is_object()) {
        return fail("a sound clip needs a \"template\" object");
    }
    auto made = std::make_shared<SoundFXClip>();
    // A missing name is accepted and leaves soundclip empty, which makes a silent cue.
    if (const auto name = tpl->find("soundclip"); name != tpl->end()) {
        if (!name->is_string() || name->get_ref<const std::string&>().size() > kMaxNameLength) {
            return fail("a sound clip's \"soundclip\" must be a short text");
        }
        made->template_.soundclip = name->get<std::string>();
    }
    return made;
}
