#pragma once
// A font check for translators: per language, the characters it needs and
// the two fonts that should draw them, looked up by language name. Main
// thread only. Nothing fails: an unknown language gives null.

#include "platform/engine/Component.h"

#include <string>
#include <string_view>
#include <vector>

class BMFontCharacterTestManager : public Engine::Component {
public:
    struct LanguageModel {
        std::string name;
        std::string charcters;
        std::string dynamicFont;  // font file name
        std::string bitmapFont;   // atlas font name
    };

    std::vector<LanguageModel> AllLangugages;

    const LanguageModel* GetDataList(std::string_view language) const
    {
        for (const LanguageModel& entry : AllLangugages) {
            if (entry.name == language) {
                return &entry;
            }
        }
        return nullptr;
    }

    std::string TypeName() const override { return "BMFontCharacterTestManager"; }
};
