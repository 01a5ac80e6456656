#pragma once
// The lookup every fixed text of the interface passes through on its way to
// the screen. The texts carry their own language variants, chosen by the
// player's language flag, so the lookup hands each one back unchanged.
// Thread: any. Failure: none.

#include <string>
#include <string_view>

struct ScriptLocalization {
    static std::string Get(std::string_view term) { return std::string(term); }
};
