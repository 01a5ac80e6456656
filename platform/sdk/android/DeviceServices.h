#pragma once
// The device-services plug-in: native alerts, a progress dialog, a web view,
// the e-mail and SMS composers, immersive mode and a movie player. Calls
// return at once; a pressed alert button comes back, as its caption, on the
// main thread (MainThread::Post), as a device's UI thread hands it back.
//
// Off Android every call does nothing ("not Android") and no button is ever
// pressed. The stand-in (AndroidStandIn.h) plays the device on this machine:
// it records what was shown, presses buttons when told, and opens web pages
// and mail through the desktop's handler (checked, escaped, no shell).
// Thread: any.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Sdk {

class DeviceServices {
public:
    enum class ScalingMode { None = 0, AspectFit = 1, Fill = 2 };
    using AlertButtonListener = std::function<void(const std::string& button)>;

    // The alert-button event; the id removes the listener again.
    static int AddAlertButtonClickedListener(AlertButtonListener listener);
    static void RemoveAlertButtonClickedListener(int id);

    static void SetAlertDialogTheme(int themeResourceId);
    static void ShowAlert(std::string_view title, std::string_view message, std::string_view positiveButton);
    static void ShowAlert(std::string_view title, std::string_view message, std::string_view positiveButton,
                          std::string_view negativeButton);

    static void ShowProgressDialog(std::string_view title, std::string_view message);
    static void HideProgressDialog();

    static void ShowWebView(std::string_view url);
    static void ShowEmailComposer(std::string_view toAddress, std::string_view subject, std::string_view body,
                                  bool isHTML);
    static bool IsSMSAvailable();
    static void ShowSMSComposer(std::string_view body);

    static void EnableImmersiveMode(bool enabled);
    static void PlayMovie(std::string_view pathOrUrl, std::uint32_t bgColor, bool showControls, ScalingMode mode,
                          bool closeOnTouch);
};

}  // namespace Sdk
