/*
 * Turns the JSON value under a key into a typed C++ value. The plain numeric and boolean getters
 * of IBaseModel call the virtual Try getters, log a failure and return the value the failed result
 * carries, so a subclass supplies only the Try side. BaseModel implements that side over its
 * document handle: numbers share one template that goes through text, while booleans and strings
 * are tested by JSON kind.
 */
#include "framework/core/BaseModel.h"

#include "platform/engine/Debug.h"

namespace Orvel::Core {
namespace {

// A present, non-null value, or nothing.
const Json* Present(const DocRef& doc, std::string_view key)
{
    const Json* v = doc.Find(key);
    return (v && !v->is_null()) ? v : nullptr;
}

// Has three outcomes: no document is a failure, a missing or null key is a successful zero, and
// anything else is left to the parser, whose error passes through unchanged.
template <class T, class Parse>
Checked<T> ReadNumber(const DocRef& doc, std::string_view key, Parse&& parse)
{
    // Tested before the key, since otherwise a model without a document would be taken for one
    // with a missing key and read as a successful 0.
    if (!doc) {
        return Checked<T>::Fail(ValueError::NoDocument);
    }
    const Json* v = Present(doc, key);
    if (!v) {
        return Checked<T>::Of(T{});
    }
    // Every number is read through its text form, so "12", 12 and 12.0 all
    // read as twelve and 1.5 is refused as an integer.
    return parse(InvariantText::FromJson(*v));
}

}  // namespace

// GetInt on key "level" logs [BaseModel] GetInt("level") - followed by the error's text.
void IBaseModel::ReportFailure(std::string_view getter, std::string_view key, ValueError error) const
{
    Engine::Debug::LogError("[BaseModel] " + std::string(getter) + "(\"" + std::string(key) + "\") - " +
                            std::string(ToText(error)));
}

// A missing key is a success and logs nothing; only a failed read reaches the log. The other plain
// getters below follow the same pattern.
std::int32_t IBaseModel::GetInt(std::string_view key) const
{
    const auto r = TryGetInt(key);
    if (!r) {
        ReportFailure("GetInt", key, r.error);
    }
    return r.value;
}

std::int64_t IBaseModel::GetLong(std::string_view key) const
{
    const auto r = TryGetLong(key);
    if (!r) {
        ReportFailure("GetLong", key, r.error);
    }
    return r.value;
}

std::uint32_t IBaseModel::GetUInt(std::string_view key) const
{
    const auto r = TryGetUInt(key);
    if (!r) {
        ReportFailure("GetUInt", key, r.error);
    }
    return r.value;
}

float IBaseModel::GetFloat(std::string_view key) const
{
    const auto r = TryGetFloat(key);
    if (!r) {
        ReportFailure("GetFloat", key, r.error);
    }
    return r.value;
}

double IBaseModel::GetDouble(std::string_view key) const
{
    const auto r = TryGetDouble(key);
    if (!r) {
        ReportFailure("GetDouble", key, r.error);
    }
    return r.value;
}

bool IBaseModel::GetBool(std::string_view key) const
{
    const auto r = TryGetBool(key);
    if (!r) {
        ReportFailure("GetBool", key, r.error);
    }
    return r.value;
}

Checked<std::int32_t> BaseModel::TryGetInt(std::string_view key) const
{
    return ReadNumber<std::int32_t>(record_, key, InvariantText::ParseInt32);
}

Checked<std::int64_t> BaseModel::TryGetLong(std::string_view key) const
{
    return ReadNumber<std::int64_t>(record_, key, InvariantText::ParseInt64);
}

Checked<std::uint32_t> BaseModel::TryGetUInt(std::string_view key) const
{
    return ReadNumber<std::uint32_t>(record_, key, InvariantText::ParseUInt32);
}

Checked<float> BaseModel::TryGetFloat(std::string_view key) const
{
    return ReadNumber<float>(record_, key, InvariantText::ParseSingle);
}

Checked<double> BaseModel::TryGetDouble(std::string_view key) const
{
    return ReadNumber<double>(record_, key, InvariantText::ParseDouble);
}

// Unlike the numbers, a boolean is not read through text: 1 and "true" are both Type failures, and
// only JSON true or false is accepted.
Checked<bool> BaseModel::TryGetBool(std::string_view key) const
{
    if (!record_) {
        return Checked<bool>::Fail(ValueError::NoDocument);
    }
    const Json* v = Present(record_, key);
    if (!v) {
        return Checked<bool>::Of(false);
    }
    if (!v->is_boolean()) {
        return Checked<bool>::Fail(ValueError::Type);
    }
    return Checked<bool>::Of(v->get<bool>());
}

// Strict and silent: a stored 5 gives nothing here and no log line, whereas GetAsString gives "5".
std::optional<std::string> BaseModel::GetString(std::string_view key) const
{
    const Json* v = record_.Find(key);
    if (!v || !v->is_string()) {
        return std::nullopt;
    }
    return v->get<std::string>();
}

// This implementation always returns a string, so a caller cannot tell a missing key from an empty
// one by testing the optional. Only the lack of a document is logged.
std::optional<std::string> BaseModel::GetAsString(std::string_view key) const
{
    if (!record_) {
        ReportFailure("GetAsString", key, ValueError::NoDocument);
        return std::string();
    }
    const Json* v = Present(record_, key);
    return v ? InvariantText::FromJson(*v) : std::string();
}

// Positions are not kept: ["a", 1, "b"] gives "a" and "b", so an index into the result may differ
// from the index in the JSON list. A value that is not a list gives an empty result without
// logging.
std::vector<std::string> BaseModel::GetStringList(std::string_view key) const
{
    std::vector<std::string> out;
    const Json* v = record_.Find(key);
    if (!v || !v->is_array()) {
        return out;
    }
    for (const auto& e : *v) {
        if (e.is_string()) {
            out.push_back(e.get<std::string>());
        }
    }
    return out;
}

// Without a document the text is null, the same as JSON's own null literal.
std::string BaseModel::ToString() const { return record_ ? record_.Dump() : std::string("null"); }

}  // namespace Orvel::Core
