/*
 * Reads and writes JSON documents on disk and in built-in resources, with one set of rules for
 * what counts as a document. The readers turn their source into text and hand it to ParseDocument,
 * whose result carries a document, an error, or neither when there is simply nothing to read.
 * Files can pass through a text transform on the way in and out. The cache-or-resource loader
 * tries a copy in the data folder first and falls back to the resource of the same name.
 */
#include "framework/util/Util.h"

#include "framework/util/FileReplace.h"

#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

#include <fstream>
#include <sstream>

namespace Orvel {
namespace {

using Json = Engine::Json;

bool IsBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Parses a document text. `malformedIsError` decides whether bad JSON is an
// error (files, text) or simply nothing (built-in resources).
Util::DocResult ParseDocument(std::string_view text, bool malformedIsError)
{
    Util::DocResult out;
    // Blank text, like a JSON null further down, leaves both fields unset, so the caller sees no
    // document and no error.
    if (IsBlank(text)) {
        return out;
    }
    auto parsed = Engine::JsonIO::Parse(text);
    if (!parsed) {
        if (malformedIsError) {
            out.error = parsed.error;
        }
        return out;
    }
    if (parsed.value->is_null()) {
        return out;
    }
    // This is an error whatever `malformedIsError` says: a resource holding [1] fails, while one
    // with broken syntax merely counts as absent.
    if (!parsed.value->is_object()) {
        out.error = "type mismatch: the top-level value is not a JSON object";
        return out;
    }
    out.document = std::move(parsed.value);
    return out;
}

// An empty file comes back as an empty string; nullopt is kept for failures, with the reason in
// `error`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& error)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // Checked before the file is opened, so an oversized one is never loaded into memory.
    if (size > Engine::DefaultJsonLimits().maxBytes) {
        error = "file of " + std::to_string(size) + " bytes is over the document limit";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    std::ostringstream buffer;
    // Copying nothing sets the fail bit on `buffer`, not on `in`, so an empty file still reaches
    // the return below.
    buffer << in.rdbuf();
    if (in.bad()) {
        error = "read error";
        return std::nullopt;
    }
    return std::move(buffer).str();
}

bool WriteReplacing(const std::filesystem::path& path, std::string_view text)
{
    return FileReplace::Write(path, text);
}

}  // namespace

// The identity transform, used by the file overloads that take no transform: text goes to and from
// disk unchanged.
std::string Util::JSON_ENCODER_DECODER(std::string_view text) { return std::string(text); }

std::filesystem::path Util::FileUpdateLocation() { return Engine::Application::persistentDataPath() / "updates"; }

std::optional<std::string> Util::ReadTextFromResource(std::string_view name)
{
    return Engine::Resources::LoadText(name);
}

Util::DocResult Util::DeSerializeJSON(std::string_view text) { return ParseDocument(text, true); }

Util::DocResult Util::DeSerializeJsonDocFromResource(std::string_view name)
{
    const auto text = ReadTextFromResource(name);
    if (!text) {
        return {};
    }
    return ParseDocument(*text, false);
}

Util::DocResult Util::DeSerializeJsonDocFromFile(const std::filesystem::path& path)
{
    return DeSerializeJsonDocFromFile(path, TextTransform(&JSON_ENCODER_DECODER));
}

Util::DocResult Util::DeSerializeJsonDocFromFile(const std::filesystem::path& path, const TextTransform& decoder)
{
    std::error_code ec;
    // A missing file gives neither document nor error, unlike one that exists but cannot be read.
    if (!std::filesystem::exists(path, ec)) {
        return {};
    }
    DocResult out;
    auto text = ReadWholeFile(path, out.error);
    if (!text) {
        return out;
    }
    // A decoder is not called for an empty file, so it need not handle empty input.
    if (decoder && !text->empty()) {
        *text = decoder(*text);
    }
    return ParseDocument(*text, true);
}

bool Util::SerializeJsonDocToFile(const std::filesystem::path& path, const Json* document)
{
    return SerializeJsonDocToFile(path, document, TextTransform(&JSON_ENCODER_DECODER));
}

// Each refusal below returns before WriteReplacing, so a null document or an encoder that yields
// nothing leaves the file at `path` untouched.
bool Util::SerializeJsonDocToFile(const std::filesystem::path& path, const Json* document,
                                  const TextTransform& encoder)
{
    if (document == nullptr) {
        return false;
    }
    std::string text = Engine::JsonIO::Dump(*document);
    if (text.empty()) {
        return false;
    }
    if (encoder) {
        text = encoder(text);
    }
    if (text.empty()) {
        return false;
    }
    return WriteReplacing(path, text);
}

std::optional<Engine::Json> Util::DeSerializeJsonDocFromCacheOrResource(std::string_view resourceName)
{
    // Names may arrive from the server's list of configuration files, so
    // they must not reach outside the data folders.
    if (!Engine::Resources::IsSafeName(resourceName)) {
        Engine::Debug::LogError("[Util] DeSerializeJsonDocFromCacheOrResource refused the name \"" +
                                std::string(resourceName) + "\"");
        return std::nullopt;
    }
    const auto cached = Engine::Application::persistentDataPath() / std::string(resourceName);
    std::error_code ec;
    if (std::filesystem::is_regular_file(cached, ec)) {
        std::string error;
        const auto text = ReadWholeFile(cached, error);
        // An unreadable or empty copy stays on disk and is tried again at the next call; only one
        // that was read but gave no document is removed.
        if (!text) {
            Engine::Debug::LogError("[Util] cannot read the cached copy of " + std::string(resourceName) + ": " +
                                    error + "; using the built-in resource");
        } else if (!text->empty()) {
            auto doc = ParseDocument(*text, true);
            if (doc.document) {
                return std::move(doc.document);
            }
            // A torn or foreign copy would otherwise fail every start until
            // the next sync; the built-in document is always good.
            Engine::Debug::LogError("[Util] the cached copy of " + std::string(resourceName) + " is unusable (" +
                                    (doc.failed() ? doc.error : std::string("no document")) +
                                    "); removed it and using the built-in resource");
            // Passing `ec` keeps a failed removal from throwing; the built-in resource is returned
            // all the same.
            std::filesystem::remove(cached, ec);
        }
    }
    // Only a resource with the wrong top-level type is logged. A missing, blank or malformed one
    // comes back without an error, and the caller just gets nullopt.
    auto resource = DeSerializeJsonDocFromResource(resourceName);
    if (resource.failed()) {
        Engine::Debug::LogError("[Util] the built-in resource " + std::string(resourceName) + " is not a document: " +
                                resource.error);
    }
    return std::move(resource.document);
}

}  // namespace Orvel
