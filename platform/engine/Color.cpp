/*
 * Turns float colours into bytes and hex text, and hex text back into colours. Both text
 * directions go through bytes: ToHex prints what ToBytes gives, and ParseHex gathers bytes before
 * FromBytes scales them.
 */
#include "platform/engine/Color.h"

#include <cmath>

namespace Engine {
namespace {

std::uint8_t ToByte(float channel)
{
    // Written as a negation so that NaN, which fails every comparison, also becomes 0 instead of
    // reaching lround.
    if (!(channel > 0.0f)) {
        return 0;
    }
    if (channel >= 1.0f) {
        return 255;
    }
    // Rounds halves up: 0.5 becomes 127.5 and then 128.
    return static_cast<std::uint8_t>(std::lround(channel * 255.0f));
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

Color32 Color::ToBytes() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

std::optional<Color> Color::ParseHex(std::string_view text)
{
    if (!text.empty() && text.front() == '#') {
        text.remove_prefix(1);
    }
    if (text.size() != 6 && text.size() != 8) {
        return std::nullopt;
    }
    // Alpha starts at 255, so a six-digit code comes out opaque.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::string Color::ToHex(bool withAlpha) const
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const Color32 c = ToBytes();
    std::string out = "#";
    for (std::uint8_t byte : {c.r, c.g, c.b, c.a}) {
        // Seven characters are '#' and three pairs, so only alpha is left.
        if (out.size() == 7 && !withAlpha) {
            break;
        }
        out += kDigits[byte >> 4];
        out += kDigits[byte & 15];
    }
    return out;
}

}  // namespace Engine
