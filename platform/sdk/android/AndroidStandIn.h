#pragma once
// The Android device on this machine: answers the Java bridge (JavaBridge.h)
// and the device-services plug-in (DeviceServices.h) as a phone would, from a
// settings file "android_standin.json" in the persistent data folder, read on
// first use. Without the file (or with "isAndroid": false) it is "not
// Android" and every call gives the off-Android answer. Tests set it up with
// Configure and inspect what the game asked for.
//
// Settings (all optional):
//   isAndroid (bool), activity (bool, default true), packageName, versionName,
//   versionCode, sdkLevel, release, manufacturer, model, device, language,
//   carrier, networkCountry, installedPackages [..], launchExtras {key: text},
//   referrer (text), accounts [{name, type} or null], granted [permissions],
//   answers {permission: bool} (what the user says when asked), sms (bool),
//   alertAnswer ("positive" / "negative": pressed as soon as shown),
//   throws {"Class.member": message} (that call raises a Java exception).
// A value of the wrong type is handed over as it stands, so the game meets
// it the way it would meet a bad answer from the device.
// Thread: any; one lock over the whole device.

#include "platform/json/Json.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Sdk {

struct PermissionRequest {
    std::vector<std::string> permissions;
    int requestCode = 0;
};

struct ShownAlert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    int theme = 0;
};

// What the game asked of the device since the last Configure/Reset.
struct StandInRecord {
    std::map<std::string, int> queries;  // "Class.member" -> calls
    std::vector<PermissionRequest> permissionRequests;
    std::vector<ShownAlert> alerts;
    bool alertShowing = false;
    bool progressVisible = false;
    int progressShown = 0;
    int immersiveOn = 0;
    std::vector<std::string> webViews;
    std::vector<std::string> openedUrls;
    struct Mail {
        std::string to, subject, body;
        bool isHTML = false;
    };
    std::vector<Mail> mails;
    std::vector<std::string> smsBodies;
    struct Movie {
        std::string path;
        std::uint32_t bgColor = 0;
        bool showControls = false;
        int scalingMode = 0;
        bool closeOnTouch = false;
    };
    std::vector<Movie> movies;
};

class AndroidStandIn {
public:
    static constexpr std::string_view kSettingsFile = "android_standin.json";

    // Replaces the device with these settings and clears the record.
    static void Configure(const Engine::Json& settings);
    // Reads the settings file again (a missing or broken file: not Android).
    static void Reload();
    // Back to "not Android", record cleared, listeners kept.
    static void Reset();

    static StandInRecord Record();
    static int Queries(std::string_view classAndMember);
    // Local references handed out and not yet released.
    static std::size_t LiveReferences();
    // Whether the device now holds the permission (answers applied).
    static bool HoldsPermission(std::string_view permission);

    // The user presses a button of the topmost alert on screen (0 positive,
    // 1 negative), which uncovers the one below; false when no alert is up.
    // Can be called from any thread.
    static bool PressAlertButton(int index);
};

}  // namespace Sdk
