/*
 * Holds one settings value for the whole process and checks what goes into it. ReadFrom lays a
 * document and then the environment over a copy of the current value and hands that copy back with
 * an error text, storing nothing. Apply runs the same check again, stores the value and gives
 * ApiClient its address and salt. A caller looks at the error between the two.
 */
#include "server/ServerSettings.h"

#include "server/ApiClient.h"

#include <cstdlib>

namespace Orvel::Api {

namespace {

ServerSettings& Stored()
{
    static ServerSettings settings;
    return settings;
}

// Accepts 0x21 to 0x7E, so a space is refused too. Bytes above 0x7F fail with either kind of char:
// negative when signed, too large when unsigned. Empty text passes, so members that must not be
// empty are tested for that separately.
bool Printable(std::string_view text)
{
    for (const char c : text) {
        if (c <= 0x20 || c > 0x7E) {
            return false;
        }
    }
    return true;
}

std::string Check(ServerSettings& s)
{
    // Trims in place, so both callers carry on with the shortened address; one made only of
    // slashes ends up empty and passes as no server.
    while (!s.baseUrl.empty() && s.baseUrl.back() == '/') {
        s.baseUrl.pop_back();
    }
    if (!s.baseUrl.empty() && !s.baseUrl.starts_with("http://") && !s.baseUrl.starts_with("https://")) {
        return "server_url: not an http or https address";
    }
    if (!Printable(s.baseUrl)) {
        return "server_url: holds white space or control characters";
    }
    // The salt goes into the digest as ASCII: anything else would sign
    // differently on the two sides.
    if (!Printable(s.secret)) {
        return "server_salt: holds characters outside printable ASCII";
    }
    if (s.applicationId.empty() || !Printable(s.applicationId)) {
        return "application_id: empty or not printable ASCII";
    }
    if (s.applicationVersion.empty() || !Printable(s.applicationVersion)) {
        return "application_version: empty or not printable ASCII";
    }
    if (!Printable(s.publisher)) {
        return "publisher: not printable ASCII";
    }
    if (!s.graphApiHost.starts_with("https://") && !s.graphApiHost.starts_with("http://")) {
        return "graph_host: not an http or https address";
    }
    return {};
}

}  // namespace

const ServerSettings& ServerSettings::Current() { return Stored(); }

std::string ServerSettings::Apply(ServerSettings settings)
{
    if (std::string error = Check(settings); !error.empty()) {
        return error;
    }
    Stored() = settings;
    ApiClient::Configure({settings.baseUrl, settings.secret});
    return {};
}

ServerSettings::Read ServerSettings::ReadFrom(const Engine::Json* document)
{
    // Starts from the current values, so an absent member keeps what is in force. After an early
    // return, members earlier in the table may already be overridden.
    Read out{Current(), {}};
    if (document && !document->is_null()) {
        if (!document->is_object()) {
            out.error = "server settings: not an object";
            return out;
        }
        const std::pair<const char*, std::string*> members[] = {
            {"server_url", &out.settings.baseUrl},
            {"server_salt", &out.settings.secret},
            {"application_id", &out.settings.applicationId},
            {"application_version", &out.settings.applicationVersion},
            {"publisher", &out.settings.publisher},
            {"graph_host", &out.settings.graphApiHost},
        };
        for (const auto& [name, target] : members) {
            const auto it = document->find(name);
            if (it == document->end()) {
                continue;
            }
            if (!it->is_string()) {
                out.error = std::string(name) + ": not a text";
                return out;
            }
            *target = it->get<std::string>();
        }
    }
    // A variable that is set but empty still overrides: getenv gives null only for an unset one.
    if (const char* url = std::getenv(kUrlVariable)) {
        out.settings.baseUrl = url;
    }
    if (const char* salt = std::getenv(kSaltVariable)) {
        out.settings.secret = salt;
    }
    out.error = Check(out.settings);
    return out;
}

std::string ServerSettings::Describe() const
{
    return "[ServerSettings: url=" + (baseUrl.empty() ? std::string("<none>") : baseUrl) +
           ", salt=" + (secret.empty() ? "<unset>" : "<set>") + ", aid=" + applicationId +
           ", av=" + applicationVersion + ", pub=" + publisher + "]";
}

void ServerSettings::ResetForTests()
{
    Stored() = ServerSettings{};
    ApiClient::Configure({});
}

}  // namespace Orvel::Api
