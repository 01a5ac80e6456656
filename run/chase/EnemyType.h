#pragma once
// The kinds of mission enemy, as mission data spells them: the chaser, the
// mission card and the items read the same texts. Nothing here fails.

#include <string_view>

struct EnemyType {
    static constexpr std::string_view Grakkle = "GRAKKLE";
    static constexpr std::string_view Dog = "DOG";
};
