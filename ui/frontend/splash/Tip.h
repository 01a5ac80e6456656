#pragma once
// One loading tip of "jsons/tips": a record over one element of its "tips"
// list, read as the splash shows it. Any thread (the record is immutable
// once loaded). A missing or non-text "msg" reads as nothing.

#include "framework/core/BaseModel.h"

#include <optional>
#include <string>
#include <string_view>

class Tip : public Orvel::Core::BaseModel {
public:
    static constexpr std::string_view MessageKey = "msg";

    using BaseModel::BaseModel;

    std::optional<std::string> Message() const { return GetString(MessageKey); }
};
