#pragma once
// Calls into the Android runtime by class, method and field name, the way the
// device bridge offers them. A Java exception comes back as a value (the
// result's `exception` text), never as a C++ throw; calling on a none object
// is a NullPointerException, as on a device. Every object a call gives back
// is a new local reference that its holder releases with Dispose.
//
// Off Android every call "throws" "not Android". On this machine the calls
// are answered by the stand-in (AndroidStandIn.h); a device build puts JNI
// behind the same functions. Thread: any (the stand-in holds one lock).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Sdk {

struct JavaInstance;  // the object behind a reference; opaque to callers
struct JavaValueBox;

class JavaObject;
struct JavaNull {};
using JavaStringArray = std::vector<std::string>;
using JavaObjectArray = std::vector<JavaObject>;

// What a Java call gives: a value or the message of the exception it raised.
template <class T>
struct JavaResult {
    std::optional<T> value;
    std::string exception;

    bool threw() const { return !value.has_value(); }
    static JavaResult Ok(T v) { return JavaResult{std::move(v), {}}; }
    static JavaResult Thrown(std::string message) { return JavaResult{std::nullopt, std::move(message)}; }
};

class JavaObject {
public:
    JavaObject() = default;  // none

    bool isNull() const { return !instance_; }
    explicit operator bool() const { return !isNull(); }
    std::string className() const;

    // The handle's local reference; 0 for none.
    std::uint64_t reference() const { return ref_; }

    // Instance calls and fields, and static ones when this is a class object.
    using Args = std::vector<JavaValueBox>;
    JavaResult<JavaValueBox> CallValue(std::string_view method, const Args& args) const;
    JavaResult<JavaValueBox> GetValue(std::string_view field) const;
    JavaResult<JavaValueBox> CallStaticValue(std::string_view method, const Args& args) const;
    JavaResult<JavaValueBox> GetStaticValue(std::string_view field) const;

    // T is bool, int, std::optional<std::string> (Java null is none),
    // JavaObject, std::optional<JavaObjectArray> or JavaValueBox. A value of
    // another type is a ClassCastException.
    template <class T>
    JavaResult<T> Call(std::string_view method) const;
    template <class T>
    JavaResult<T> Call(std::string_view method, const Args& args) const;
    template <class T>
    JavaResult<T> Get(std::string_view field) const;
    template <class T>
    JavaResult<T> CallStatic(std::string_view method, const Args& args) const;
    template <class T>
    JavaResult<T> GetStatic(std::string_view field) const;

    // Releases the local reference. Copies share it; releasing twice is harmless.
    void Dispose() const;

    // The stand-in makes handles.
    JavaObject(std::shared_ptr<JavaInstance> instance, std::uint64_t ref) : instance_(std::move(instance)), ref_(ref) {}
    const std::shared_ptr<JavaInstance>& instance() const { return instance_; }

private:
    std::shared_ptr<JavaInstance> instance_;
    std::uint64_t ref_ = 0;
};

using JavaValue = std::variant<JavaNull, bool, int, std::string, JavaStringArray, JavaObject, JavaObjectArray>;

// A value passed to or given by a call (a box so that JavaObject can name it
// before the variant is complete).
struct JavaValueBox {
    JavaValue v;
    JavaValueBox() = default;
    JavaValueBox(JavaNull) {}
    JavaValueBox(bool b) : v(b) {}
    JavaValueBox(int i) : v(i) {}
    JavaValueBox(std::string s) : v(std::move(s)) {}
    JavaValueBox(std::string_view s) : v(std::string(s)) {}
    JavaValueBox(const char* s) : v(std::string(s)) {}
    JavaValueBox(JavaStringArray a) : v(std::move(a)) {}
    JavaValueBox(JavaObject o) : v(std::move(o)) {}
    JavaValueBox(JavaObjectArray a) : v(std::move(a)) {}
};

namespace JavaConvert {
std::string KindName(const JavaValue& v);

template <class T>
JavaResult<T> As(JavaResult<JavaValueBox> r)
{
    if (r.threw()) {
        return JavaResult<T>::Thrown(std::move(r.exception));
    }
    JavaValue& v = r.value->v;
    auto cast = [&](std::string_view want) {
        return JavaResult<T>::Thrown("java.lang.ClassCastException: " + KindName(v) + " cannot be cast to " +
                                     std::string(want));
    };
    if constexpr (std::is_same_v<T, JavaValueBox>) {
        return JavaResult<T>::Ok(std::move(*r.value));
    } else if constexpr (std::is_same_v<T, bool>) {
        if (auto* b = std::get_if<bool>(&v)) {
            return JavaResult<T>::Ok(*b);
        }
        return cast("boolean");
    } else if constexpr (std::is_same_v<T, int>) {
        if (auto* i = std::get_if<int>(&v)) {
            return JavaResult<T>::Ok(*i);
        }
        return cast("int");
    } else if constexpr (std::is_same_v<T, std::optional<std::string>>) {
        if (std::holds_alternative<JavaNull>(v)) {
            return JavaResult<T>::Ok(std::nullopt);
        }
        if (auto* s = std::get_if<std::string>(&v)) {
            return JavaResult<T>::Ok(std::move(*s));
        }
        return cast("java.lang.String");
    } else if constexpr (std::is_same_v<T, JavaObject>) {
        if (std::holds_alternative<JavaNull>(v)) {
            return JavaResult<T>::Ok(JavaObject{});
        }
        if (auto* o = std::get_if<JavaObject>(&v)) {
            return JavaResult<T>::Ok(std::move(*o));
        }
        return cast("java.lang.Object");
    } else if constexpr (std::is_same_v<T, std::optional<JavaObjectArray>>) {
        if (std::holds_alternative<JavaNull>(v)) {
            return JavaResult<T>::Ok(std::nullopt);
        }
        if (auto* a = std::get_if<JavaObjectArray>(&v)) {
            return JavaResult<T>::Ok(std::move(*a));
        }
        return cast("java.lang.Object[]");
    } else {
        static_assert(sizeof(T) == 0, "no Java conversion for this type");
    }
}
}  // namespace JavaConvert

template <class T>
JavaResult<T> JavaObject::Call(std::string_view method) const
{
    return JavaConvert::As<T>(CallValue(method, {}));
}
template <class T>
JavaResult<T> JavaObject::Call(std::string_view method, const Args& args) const
{
    return JavaConvert::As<T>(CallValue(method, args));
}
template <class T>
JavaResult<T> JavaObject::Get(std::string_view field) const
{
    return JavaConvert::As<T>(GetValue(field));
}
template <class T>
JavaResult<T> JavaObject::CallStatic(std::string_view method, const Args& args) const
{
    return JavaConvert::As<T>(CallStaticValue(method, args));
}
template <class T>
JavaResult<T> JavaObject::GetStatic(std::string_view field) const
{
    return JavaConvert::As<T>(GetStaticValue(field));
}

class AndroidBridge {
public:
    // True only when the game runs on an Android device (or the stand-in plays one).
    static bool IsAndroid();
    // The engine's current activity: none when there is none yet; "not
    // Android" off Android.
    static JavaResult<JavaObject> CurrentActivity();
    // A class object by its binary name ("android.os.Build$VERSION").
    static JavaResult<JavaObject> FindClass(std::string_view className);
    // Hands an address to the system's view intent. Only http(s), mailto and
    // market addresses; false when refused or off Android.
    static bool OpenUrl(std::string_view url);

    // The activity's answer to a permission request (a device reports it to
    // the activity; it arrives on the main thread).
    using PermissionResultHandler =
        std::function<void(int requestCode, const JavaStringArray& permissions, const std::vector<int>& results)>;
    static void SetPermissionResultHandler(PermissionResultHandler handler);
};

}  // namespace Sdk
