#pragma once
// Records over JSON objects. A model holds a handle to its document (never a
// copy) and converts on every read, with a fixed default for a missing key:
// numbers 0, booleans false, strings nothing, lists empty. A present value of
// the wrong form (a fraction read as an integer, a number read as a boolean)
// is a failure: the Try getters return it as a value, the plain getters log
// it with the "[BaseModel]" tag and give the default. A JSON null reads as a
// missing key.
// Thread: no lock. Reads of an unchanged document may run on several threads
// at once; a caller that writes a document others read serialises itself.

#include "framework/core/DocRef.h"
#include "framework/util/Checked.h"
#include "framework/util/InvariantText.h"

#include <concepts>
#include <functional>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Orvel::Core {

// The reading side that every record offers, whatever holds its values (a
// JSON object here, a script table elsewhere).
class IBaseModel {
public:
    virtual ~IBaseModel() = default;
    virtual Checked<std::int32_t> TryGetInt(std::string_view key) const = 0;
    virtual Checked<std::int64_t> TryGetLong(std::string_view key) const = 0;
    virtual Checked<std::uint32_t> TryGetUInt(std::string_view key) const = 0;
    virtual Checked<float> TryGetFloat(std::string_view key) const = 0;
    virtual Checked<double> TryGetDouble(std::string_view key) const = 0;
    virtual Checked<bool> TryGetBool(std::string_view key) const = 0;
    virtual std::optional<std::string> GetString(std::string_view key) const = 0;
    virtual std::optional<std::string> GetAsString(std::string_view key) const = 0;
    virtual std::vector<std::string> GetStringList(std::string_view key) const = 0;

    std::int32_t GetInt(std::string_view key) const;
    std::int64_t GetLong(std::string_view key) const;
    std::uint32_t GetUInt(std::string_view key) const;
    float GetFloat(std::string_view key) const;
    double GetDouble(std::string_view key) const;
    bool GetBool(std::string_view key) const;

protected:
    void ReportFailure(std::string_view getter, std::string_view key, ValueError error) const;
};

// One member of an enumeration by its name, for GetEnum.
template <class E>
struct EnumMember {
    std::string_view name;
    E value;
};

class BaseModel : public IBaseModel {
public:
    BaseModel() = default;
    explicit BaseModel(DocRef document) : record_(std::move(document)) {}
    ~BaseModel() override = default;
    BaseModel(const BaseModel&) = default;
    BaseModel& operator=(const BaseModel&) = default;

    // From now on the model reads this document; the previous one is dropped.
    virtual void UpdateDoc(DocRef document) { record_ = std::move(document); }
    virtual DocRef GetRaw() const { return record_; }
    bool HasDocument() const { return static_cast<bool>(record_); }

    Checked<std::int32_t> TryGetInt(std::string_view key) const override;
    Checked<std::int64_t> TryGetLong(std::string_view key) const override;
    Checked<std::uint32_t> TryGetUInt(std::string_view key) const override;
    Checked<float> TryGetFloat(std::string_view key) const override;
    Checked<double> TryGetDouble(std::string_view key) const override;
    Checked<bool> TryGetBool(std::string_view key) const override;
    // The value when it is a string; nothing for any other kind.
    std::optional<std::string> GetString(std::string_view key) const override;
    // The value's text form ("5", "True", "1.5"); empty for a missing key.
    std::optional<std::string> GetAsString(std::string_view key) const override;
    // The string elements of the list, in order; other elements skipped.
    std::vector<std::string> GetStringList(std::string_view key) const override;

    // The nested value when it is of that kind, else nothing.
    template <class T>
    T Get(std::string_view key) const
    {
        static_assert(std::is_same_v<T, DocRef> || std::is_same_v<T, ArrayRef>, "Get reads a DocRef or an ArrayRef");
        if constexpr (std::is_same_v<T, DocRef>) {
            return record_.ObjectAt(key);
        } else {
            return record_.ArrayAt(key);
        }
    }

    // The raw value, or nothing when the key is missing.
    const Json* Item(std::string_view key) const { return record_.Find(key); }

    // The string under the key read as a member's name or as its number.
    template <class E>
    Checked<E> GetEnum(std::string_view key, std::span<const EnumMember<E>> members) const
    {
        const auto text = GetString(key);
        if (!text) {
            return Checked<E>::Fail(ValueError::Argument);
        }
        for (const auto& m : members) {
            if (m.name == *text) {
                return Checked<E>::Of(m.value);
            }
        }
        const auto number = InvariantText::ParseInt64(*text);
        if (number) {
            return Checked<E>::Of(static_cast<E>(number.value));
        }
        return Checked<E>::Fail(ValueError::Argument);
    }

    // The converter always runs, with an empty handle when the key holds no
    // object.
    template <class F>
    auto GetModel(std::string_view key, F&& converter) const
    {
        return converter(Get<DocRef>(key));
    }

    // The list under the key, one converter result per element that is an
    // object (other elements skipped); nothing when the key holds no list.
    template <class F>
    auto GetModelListFromArray(std::string_view key, F&& converter) const;

    // Replaces or adds; does nothing without a document.
    void Set(std::string_view key, Json value) { record_.Set(key, std::move(value)); }
    // Kept as the float's shortest decimal form (0.1f stays 0.1).
    template <std::same_as<float> F>
    void Set(std::string_view key, F value)
    {
        record_.Set(key, Json(InvariantText::WidenFloat(value)));
    }

    virtual std::optional<std::string> Id() const { return GetString("id"); }
    virtual std::string ToString() const;

protected:
    DocRef record_;
};

template <class T>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

// The list conversion shared by every model-list reader: nothing when there
// is no array or no converter; otherwise one result per object element, in
// order, with other elements (null included) skipped.
template <class F>
auto GetModelListFromArray(const ArrayRef& array, F&& converter)
{
    using R = std::remove_cvref_t<std::invoke_result_t<F&, DocRef>>;
    std::optional<std::vector<R>> out;
    if constexpr (IsStdFunction<std::remove_cvref_t<F>>::value) {
        if (!converter) {
            return out;
        }
    }
    if (!array) {
        return out;
    }
    out.emplace();
    const std::size_t n = array.Size();
    out->reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        DocRef element = array.ObjectAt(i);
        if (element) {
            out->push_back(converter(std::move(element)));
        }
    }
    return out;
}

template <class F>
auto BaseModel::GetModelListFromArray(std::string_view key, F&& converter) const
{
    return Core::GetModelListFromArray(Get<ArrayRef>(key), std::forward<F>(converter));
}

}  // namespace Orvel::Core
