/*
 * Looks up shared texts by folded name in two tables, each loaded from its JSON resource at first
 * use and kept for the whole process. Get tries Hinglish first unless English is asked for, then
 * English, and passes the result through ScriptLocalization. Loading and lookup both use FoldName,
 * so the two sides must keep sharing it or names stop matching.
 */
#include "ui/frontend/GameMessages.h"

#include "profile/PlayerProfile.h"
#include "profile/ScriptLocalization.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"
#include "platform/json/Json.h"

#include <optional>
#include <set>
#include <unordered_map>

namespace {

using Table = std::unordered_map<std::string, std::string>;

// An unset table has not been read yet, while an empty one was read and gave nothing. A failed
// load is therefore stored too, and is neither retried nor logged again until Reload.
struct Texts {
    std::optional<Table> english;
    std::optional<Table> hinglish;
    std::set<std::string> reported;  // names already logged as unknown
};

Texts& State()
{
    static Texts texts;
    return texts;
}

// A resource is one flat object of name to text; anything else in it is
// skipped with a word in the log, never a reason to lose the rest.
Table Load(std::string_view resource)
{
    Table table;
    const auto text = Engine::Resources::LoadText(resource);
    if (!text) {
        Engine::Debug::LogError("[GameMessages] missing resource " + std::string(resource));
        return table;
    }
    const auto parsed = Engine::JsonIO::Parse(*text);
    if (!parsed || !parsed.value->is_object()) {
        Engine::Debug::LogError("[GameMessages] unreadable resource " + std::string(resource) + ": " +
                                (parsed ? std::string("not an object") : parsed.error));
        return table;
    }
    for (const auto& [name, value] : parsed.value->items()) {
        if (!value.is_string()) {
            Engine::Debug::LogWarning("[GameMessages] " + std::string(resource) + ": " + name + " is not a text");
            continue;
        }
        const std::string key = GameMessages::FoldName(name);
        // emplace keeps the text already there, so when two names fold to one key, the first one
        // met wins and the later one is only logged.
        if (!table.emplace(key, value.get<std::string>()).second) {
            Engine::Debug::LogWarning("[GameMessages] " + std::string(resource) + ": " + name +
                                      " names a text already given");
        }
    }
    return table;
}

const Table& English()
{
    Texts& s = State();
    if (!s.english) {
        s.english = Load(GameMessages::kEnglishResource);
    }
    return *s.english;
}

const Table& Hinglish()
{
    Texts& s = State();
    if (!s.hinglish) {
        s.hinglish = Load(GameMessages::kHinglishResource);
    }
    return *s.hinglish;
}

// The pointer leads into the table itself and is valid only until Reload drops that table.
const std::string* Find(const Table& table, const std::string& key)
{
    const auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace

// An underscore is kept only after another kind of character, so "__A__B_" becomes "A_B_" and the
// final loop trims it to "A_B". A name of underscores alone folds to an empty key.
std::string GameMessages::FoldName(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c == '_' && (out.empty() || out.back() == '_')) {
            continue;
        }
        out.push_back(c);
    }
    while (!out.empty() && out.back() == '_') {
        out.pop_back();
    }
    return out;
}

// Asks the English table alone, the one Get falls back on in either language.
bool GameMessages::Has(std::string_view name) { return Find(English(), FoldName(name)) != nullptr; }

std::string GameMessages::Get(std::string_view name) { return Get(name, PlayerProfile::IsLanguageEnglish()); }

std::string GameMessages::Get(std::string_view name, bool english)
{
    const std::string key = FoldName(name);
    const std::string* text = english ? nullptr : Find(Hinglish(), key);
    if (!text) {
        text = Find(English(), key);
    }
    if (!text) {
        // Keyed by the folded name, so different spellings of one unknown name give a single
        // warning.
        if (State().reported.insert(key).second) {
            Engine::Debug::LogWarning("[GameMessages] no text named " + std::string(name));
        }
        // The caller's own spelling is passed on, not the folded key.
        return ScriptLocalization::Get(name);
    }
    return ScriptLocalization::Get(*text);
}

void GameMessages::Reload()
{
    Texts& s = State();
    s.english.reset();
    s.hinglish.reset();
    // Forgotten as well, so a name still unknown after the reload is logged afresh.
    s.reported.clear();
}
