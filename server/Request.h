#pragma once
// A request between players (a gift, a friend request) as the server's
// request lists describe it, with its optional push message. The game never
// asks for these lists, sends no answer to a request, and reads nothing of
// them; the records are here so their replies have a reader.
// Main thread. Failure: missing members read 0 or nothing.

#include "framework/core/BaseModel.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Orvel::Api {

namespace Schema {
struct Request {
    static constexpr std::string_view Id = "_id";
    static constexpr std::string_view SenderId = "sid";
    static constexpr std::string_view SenderName = "nm";
    static constexpr std::string_view ReceiverId = "rid";
    static constexpr std::string_view Type = "type";
    static constexpr std::string_view SenderAvatarURL = "sav";
    static constexpr std::string_view SenderEqupipped = "seq";
    static constexpr std::string_view Data = "data";
    static constexpr std::string_view ExpiryTimestamp = "ets";
    static constexpr std::string_view IsPush = "push";
    static constexpr std::string_view PushMessage = "message";
    static constexpr std::string_view Signature = "sg";

    struct PushMessageFields {
        static constexpr std::string_view Title = "ctitle";
        static constexpr std::string_view Text = "ctext";
        static constexpr std::string_view GroupKey = "gkey";
        static constexpr std::string_view GroupDescription = "gdesc";
    };
};
}  // namespace Schema

class PushMessage : public Core::BaseModel {
public:
    using Fields = Schema::Request::PushMessageFields;
    PushMessage() = default;
    explicit PushMessage(Core::DocRef doc) : BaseModel(std::move(doc)) {}

    std::optional<std::string> Title() const { return GetString(Fields::Title); }
    std::optional<std::string> Text() const { return GetString(Fields::Text); }
    std::optional<std::string> GroupKey() const { return GetString(Fields::GroupKey); }
    std::optional<std::string> GroupDescription() const { return GetString(Fields::GroupDescription); }
};

class Request : public Core::BaseModel {
public:
    using Keys = Schema::Request;
    Request() = default;
    explicit Request(Core::DocRef doc) : BaseModel(std::move(doc)) {}

    std::optional<std::string> Id() const override { return GetString(Keys::Id); }
    std::optional<std::string> SenderId() const { return GetString(Keys::SenderId); }
    std::optional<std::string> SenderName() const { return GetString(Keys::SenderName); }
    std::optional<std::string> ReceiverId() const { return GetString(Keys::ReceiverId); }
    std::optional<std::string> Type() const { return GetString(Keys::Type); }
    std::optional<std::string> SenderAvatarURL() const { return GetString(Keys::SenderAvatarURL); }
    std::int32_t ExpiryTimestamp() const { return GetInt(Keys::ExpiryTimestamp); }
    Core::DocRef SenderEquippedDoc() const { return Get<Core::DocRef>(Keys::SenderEqupipped); }
    Core::DocRef DataDoc() const { return Get<Core::DocRef>(Keys::Data); }
    bool IsPush() const { return GetBool(Keys::IsPush); }
    // Built over "message" on first access and kept.
    const Api::PushMessage& PushMessage() const;
    std::optional<std::string> Signature() const { return GetString(Keys::Signature); }

    // Answers nothing: the game has no way to accept or refuse a request.
    void RespondToFriendRequest(bool isAccepted, const std::function<void(bool)>& callback) const;

private:
    mutable std::optional<Api::PushMessage> pushMessage_;
};

}  // namespace Orvel::Api
