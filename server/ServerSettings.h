#pragma once
// Where the game server is and how the game names itself to it: the base
// address, the signing salt, the application id and version, the publisher
// of the version query and the social network's picture host. All are
// settings: the game reads them from a settings document or the environment
// and applies them once at start-up; the defaults are the game's own values,
// and an unset address means "no server" (every request fails at once).
// The salt is a secret: nothing here logs it, and Describe() leaves it out.
// Main thread. Failure: a bad value is refused with a reason (never the
// value itself) and the previous settings stay.

#include "platform/json/Json.h"

#include <string>
#include <string_view>

namespace Orvel::Api {

struct ServerSettings {
    // Environment names a launch (or a test) may set instead of a document.
    static constexpr const char* kUrlVariable = "KODRAN_SERVER_URL";
    static constexpr const char* kSaltVariable = "KODRAN_SERVER_SALT";

    std::string baseUrl;  // scheme and host (and port), no trailing slash
    std::string secret;
    std::string applicationId = "kodran3d";
    std::string applicationVersion = "1.02";
    std::string publisher = "tesmar";
    std::string graphApiHost = "https://graph.facebook.com";

    static const ServerSettings& Current();
    // Checks, keeps and hands the address and salt to the client. An empty
    // text on success, else why it was refused.
    static std::string Apply(ServerSettings settings);

    // The current settings overridden by the members present in `document`
    // ("server_url", "server_salt", "application_id", "application_version",
    // "publisher", "graph_host"; each a text) and then by the environment.
    // The error names the member at fault.
    struct Read;
    static Read ReadFrom(const Engine::Json* document);

    // For a log line: everything but the salt, which shows only as set or not.
    std::string Describe() const;

    // The built-in defaults, the client unconfigured (tests).
    static void ResetForTests();
};

struct ServerSettings::Read {
    ServerSettings settings;
    std::string error;
};

}  // namespace Orvel::Api
