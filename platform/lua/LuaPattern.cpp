/*
 * Replaces a string table's find, match, gmatch and gsub with a backtracking matcher whose work is
 * bounded, and puts a size check in front of rep. An entry point sets up a MatchState and tries
 * Match at successive start positions; Match recurses through the expand and capture helpers while
 * Spend counts steps against one budget for the whole call. Trouble inside the matcher is recorded
 * by Fail and travels up as null, until Raise makes it a Lua error. Charge adds the steps to the
 * running call's instruction count.
 */
#include "platform/lua/LuaPattern.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/lua/LuaStack.h"

// Everything here runs between Lua API calls that may longjmp: the state the
// matcher keeps is plain data, and no object with a destructor is alive when
// a Lua function is called or an error raised.

namespace Engine::Lua::detail {

namespace {

constexpr int kMaxCaptures = 32;  // as the stock library
// Each level takes several C++ frames, so this also bounds the native stack that a pattern can
// use.
constexpr int kMaxDepth = 200;    // nesting of the matcher's own recursion
// Both marks are negative, so a length of zero or more means a finished text capture.
constexpr std::ptrdiff_t kCapUnfinished = -1;
constexpr std::ptrdiff_t kCapPosition = -2;
constexpr char kEsc = '%';
// A plain array without a terminator, so NoSpecials does not take a NUL byte in the pattern for a
// special character.
constexpr char kSpecials[] = {'^', '$', '*', '+', '?', '.', '(', '[', '%', '-'};

// A null result with None means there was no match here and another choice may be tried. With any
// other value the whole search has to stop, so callers check the fault before going on.
enum class Fault {
    None,
    Budget,
    Depth,
    EndsWithEscape,
    MissingBracket,
    BalanceArguments,
    FrontierBracket,
    CaptureIndex,
    PatternCapture,
    TooManyCaptures,
};

// init points into the subject text, which stays valid because the string remains on the Lua stack
// or in an upvalue during the search.
struct Capture {
    const char* init;
    std::ptrdiff_t len;
};

// steps and budget span all start positions of one call, while level is reset for each of them.
struct MatchState {
    const char* srcInit;
    const char* srcEnd;
    const char* pEnd;
    int depth;
    int level;
    Capture capture[kMaxCaptures];
    std::uint64_t steps;
    std::uint64_t charged;  // steps already added to the instruction count
    std::uint64_t budget;
    bool budgetIsInstructions;  // the call's instruction budget was the tighter one
    Fault fault;
    int faultIndex;
};

// char may be signed; without the conversion, bytes from 128 up would be negative and fall outside
// the ranges of a set.
unsigned char U(char c) { return static_cast<unsigned char>(c); }

// The C locale's classes, spelled out so no locale can change what a mission reads.
bool IsLower(int c) { return c >= 'a' && c <= 'z'; }
bool IsUpper(int c) { return c >= 'A' && c <= 'Z'; }
bool IsAlpha(int c) { return IsLower(c) || IsUpper(c); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool IsAlnum(int c) { return IsAlpha(c) || IsDigit(c); }
bool IsCntrl(int c) { return c < 32 || c == 127; }
bool IsGraph(int c) { return c > 32 && c < 127; }
bool IsPunct(int c) { return IsGraph(c) && !IsAlnum(c); }
bool IsSpace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsXDigit(int c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
int ToLower(int c) { return IsUpper(c) ? c - 'A' + 'a' : c; }

void InitState(MatchState* ms, lua_State* L, const char* s, std::size_t ls)
{
    ms->srcInit = s;
    ms->srcEnd = s + ls;
    ms->pEnd = nullptr;
    ms->depth = kMaxDepth;
    ms->level = 0;
    ms->steps = 0;
    ms->charged = 0;
    ms->fault = Fault::None;
    ms->faultIndex = 0;
    const StateCore* core = StateCore::From(L);
    const std::uint64_t perCall = core->limits.patternStepsPerCall;
    const std::uint64_t limit = core->limits.instructionsPerCall;
    // The count may already be at or past the limit, where the unsigned subtraction would wrap to
    // a huge allowance.
    const std::uint64_t left = core->instructions < limit ? limit - core->instructions : 0;
    // With 500 steps per call, a limit of 1000 instructions and 900 used, left is 100: the budget
    // becomes 100 and running out is reported as the instruction limit.
    ms->budget = std::min(perCall, left);
    ms->budgetIsInstructions = left < perCall;
}

// Adds the steps not yet counted to the running call's instructions.
void Charge(lua_State* L, MatchState* ms)
{
    // Only the difference is added, so calling this repeatedly is fine: after 300 charged steps, a
    // call at 450 adds 150.
    StateCore::From(L)->instructions += ms->steps - ms->charged;
    ms->charged = ms->steps;
}

// The first fault is kept, as it is the one Raise reports. The null result lets a matcher function
// record a fault and leave in one statement.
const char* Fail(MatchState* ms, Fault fault)
{
    if (ms->fault == Fault::None) {
        ms->fault = fault;
    }
    return nullptr;
}

// Spending exactly the budget is allowed; one more step faults. The result is also false when an
// earlier fault stands, so no work continues after one.
bool Spend(MatchState* ms, std::uint64_t n)
{
    ms->steps += n;
    if (ms->steps > ms->budget) {
        Fail(ms, Fault::Budget);
        return false;
    }
    return ms->fault == Fault::None;
}

// luaL_error does not return, so the steps are charged first. The int result only lets callers
// write this as their return statement.
int Raise(lua_State* L, MatchState* ms)
{
    Charge(L, ms);
    switch (ms->fault) {
    case Fault::Budget:
        if (ms->budgetIsInstructions) {
            return luaL_error(L, "instruction limit exceeded (%d)",
                              static_cast<int>(StateCore::From(L)->limits.instructionsPerCall));
        }
        return luaL_error(L, "pattern too complex");
    case Fault::Depth:
        return luaL_error(L, "pattern too complex");
    case Fault::EndsWithEscape:
        return luaL_error(L, "malformed pattern (ends with '%%')");
    case Fault::MissingBracket:
        return luaL_error(L, "malformed pattern (missing ']')");
    case Fault::BalanceArguments:
        return luaL_error(L, "malformed pattern (missing arguments to '%%b')");
    case Fault::FrontierBracket:
        return luaL_error(L, "missing '[' after '%%f' in pattern");
    case Fault::CaptureIndex:
        return luaL_error(L, "invalid capture index %%%d", ms->faultIndex);
    case Fault::PatternCapture:
        return luaL_error(L, "invalid pattern capture");
    case Fault::TooManyCaptures:
        return luaL_error(L, "too many captures");
    case Fault::None:
        break;
    }
    return luaL_error(L, "pattern error");
}

// The pattern's byte at p, or NUL past its end (where the stock library reads
// the string's terminator).
char At(const MatchState* ms, const char* p) { return p < ms->pEnd ? *p : '\0'; }

// ---- single items -----------------------------------------------------------

bool MatchClass(int c, int cl)
{
    bool res;
    switch (ToLower(cl)) {
    case 'a': res = IsAlpha(c); break;
    case 'c': res = IsCntrl(c); break;
    case 'd': res = IsDigit(c); break;
    case 'g': res = IsGraph(c); break;
    case 'l': res = IsLower(c); break;
    case 'p': res = IsPunct(c); break;
    case 's': res = IsSpace(c); break;
    case 'u': res = IsUpper(c); break;
    case 'w': res = IsAlnum(c); break;
    case 'x': res = IsXDigit(c); break;
    case 'z': res = c == 0; break;
    // A byte that is no class letter stands for itself, as in "%.", and returns before the
    // negation below.
    default: return cl == c;
    }
    // An upper-case letter negates its class. Bytes from 128 up belong to none of the classes, so
    // "%a" rejects them and "%A" accepts them.
    return IsLower(cl) ? res : !res;
}

// p is the set's '[', ec its closing ']'.
bool MatchBracketClass(int c, const char* p, const char* ec)
{
    // sig is the answer for a hit. With "[^a-c]" it is false, so 'b' falls in the range and gives
    // false, while 'x' runs through the set and gives true.
    bool sig = true;
    if (p[1] == '^') {
        sig = false;
        ++p;
    }
    while (++p < ec) {
        if (*p == kEsc) {
            ++p;
            if (MatchClass(c, U(*p))) {
                return sig;
            }
        } else if (p[1] == '-' && p + 2 < ec) {
            // A '-' makes a range only with a character on both sides inside the set. In "[a-]" p
            // + 2 is the closing bracket, so 'a' and '-' are compared as plain characters.
            p += 2;
            if (U(p[-2]) <= c && c <= U(*p)) {
                return sig;
            }
        } else if (U(*p) == c) {
            return sig;
        }
    }
    return !sig;
}

// Just past the single item at p (p < pEnd), or null with a fault.
const char* ClassEnd(MatchState* ms, const char* p)
{
    const char c = *p++;
    if (c == kEsc) {
        if (p == ms->pEnd) {
            return Fail(ms, Fault::EndsWithEscape);
        }
        return p + 1;
    }
    if (c == '[') {
        const char* start = p;
        if (At(ms, p) == '^') {
            ++p;
        }
        // The first character of a set is never its end: "[]]" holds a ']'.
        do {
            // At yields NUL past the end, which is not ']', so an unclosed set comes round to this
            // test instead of reading on.
            if (p == ms->pEnd) {
                return Fail(ms, Fault::MissingBracket);
            }
            // An escaped character is stepped over as a pair, so the first ']' in "[%]]" does not
            // close the set.
            if (*(p++) == kEsc && p < ms->pEnd) {
                ++p;
            }
        } while (At(ms, p) != ']');
        // A long set is read again at each try: charge for its length.
        if (!Spend(ms, static_cast<std::uint64_t>(p - start) / 32)) {
            return nullptr;
        }
        return p + 1;
    }
    return p;
}

bool SingleMatch(MatchState* ms, const char* s, const char* p, const char* ep)
{
    // At the end of the text no item matches, not even '.', and that costs no step. The expand
    // loops rely on this to stay inside the text.
    if (s >= ms->srcEnd) {
        return false;
    }
    // One step for the try, plus one for each full 32 bytes of the item, since a long set may be
    // scanned to its end.
    if (!Spend(ms, 1 + static_cast<std::uint64_t>(ep - p) / 32)) {
        return false;
    }
    const int c = U(*s);
    switch (*p) {
    case '.': return true;
    case kEsc: return MatchClass(c, U(p[1]));
    case '[': return MatchBracketClass(c, p, ep - 1);
    default: return U(*p) == c;
    }
}

// ---- the matcher --------------------------------------------------------------

const char* Match(MatchState* ms, const char* s, const char* p);

// p points at the two delimiters. For "%b()" on "(a(b)c)d" the depth goes 1, 2, 1, 0, and the
// result points at the 'd'.
const char* MatchBalance(MatchState* ms, const char* s, const char* p)
{
    if (p + 1 >= ms->pEnd) {
        return Fail(ms, Fault::BalanceArguments);
    }
    if (s >= ms->srcEnd || *s != *p) {
        return nullptr;
    }
    const char open = p[0];
    const char close = p[1];
    int depth = 1;
    while (++s < ms->srcEnd) {
        if (!Spend(ms, 1)) {
            return nullptr;
        }
        // The closing delimiter is tested first, so when both are the same character the next one
        // ends the match instead of nesting.
        if (*s == close) {
            if (--depth == 0) {
                return s + 1;
            }
        } else if (*s == open) {
            ++depth;
        }
    }
    return nullptr;
}

// For "a*ab" on "aaab" i grows to 3; the rest, "ab", fails there and fits at i = 2. i may fall to
// 0, which is the empty repetition.
const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep)
{
    std::ptrdiff_t i = 0;
    while (SingleMatch(ms, s + i, p, ep)) {
        ++i;
    }
    if (ms->fault != Fault::None) {
        return nullptr;
    }
    // Longest first, giving back one repetition at a time.
    for (; i >= 0; --i) {
        if (const char* res = Match(ms, s + i, ep + 1)) {
            return res;
        }
        // A fault looks like a failed try, so without this test every shorter count would still be
        // attempted.
        if (ms->fault != Fault::None) {
            return nullptr;
        }
    }
    return nullptr;
}

// Tries the rest of the pattern first and takes one more repetition only when that fails.
// Repetitions advance in the loop, so a long run does not use up the depth limit.
const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep)
{
    for (;;) {
        if (const char* res = Match(ms, s, ep + 1)) {
            return res;
        }
        if (ms->fault != Fault::None || !SingleMatch(ms, s, p, ep)) {
            return nullptr;
        }
        ++s;
    }
}

// The rest of the pattern is matched from inside this call, so the capture exists only as long as
// this choice holds; a failure gives its slot back for the next choice.
const char* StartCapture(MatchState* ms, const char* s, const char* p, std::ptrdiff_t what)
{
    const int level = ms->level;
    if (level >= kMaxCaptures) {
        return Fail(ms, Fault::TooManyCaptures);
    }
    ms->capture[level].init = s;
    ms->capture[level].len = what;
    ms->level = level + 1;
    const char* res = Match(ms, s, p);
    if (!res) {
        --ms->level;
    }
    return res;
}

const char* EndCapture(MatchState* ms, const char* s, const char* p)
{
    // Looks for the innermost capture still open. In "((a)b)" the first ')' closes capture 2, and
    // the second finds that one closed and goes on to capture 1.
    int l = ms->level - 1;
    while (l >= 0 && ms->capture[l].len != kCapUnfinished) {
        --l;
    }
    if (l < 0) {
        return Fail(ms, Fault::PatternCapture);
    }
    ms->capture[l].len = s - ms->capture[l].init;
    const char* res = Match(ms, s, p);
    if (!res) {
        // Opened again so that an earlier choice, such as a shorter repetition inside the capture,
        // can close it at another place.
        ms->capture[l].len = kCapUnfinished;
    }
    return res;
}

const char* MatchCapture(MatchState* ms, const char* s, char digit)
{
    // "%1" is index 0. "%0" gives -1 and is refused, as is a capture still open, such as the one
    // in "(a%1)".
    const int l = digit - '1';
    if (l < 0 || l >= ms->level || ms->capture[l].len == kCapUnfinished) {
        ms->faultIndex = l + 1;
        return Fail(ms, Fault::CaptureIndex);
    }
    const std::ptrdiff_t len = ms->capture[l].len;
    // A position capture has no text, so it never matches again.
    if (len < 0) {
        return nullptr;
    }
    // The comparison is what makes "(.-)%1" cubic: it is paid for by length.
    if (!Spend(ms, 1 + static_cast<std::uint64_t>(len) / 8)) {
        return nullptr;
    }
    // The remaining length is compared first, so memcmp does not read past the end of the text.
    if (ms->srcEnd - s >= len && std::memcmp(ms->capture[l].init, s, static_cast<std::size_t>(len)) == 0) {
        return s + len;
    }
    return nullptr;
}

// The pattern's items are walked in a loop; only choices recurse.
const char* MatchItems(MatchState* ms, const char* s, const char* p)
{
    for (;;) {
        // Charged for every item, so items that consume no text are paid for as well.
        if (!Spend(ms, 1)) {
            return nullptr;
        }
        // The end of the pattern is the success case, and s is then the end of the match.
        if (p == ms->pEnd) {
            return s;
        }
        switch (*p) {
        case '(':
            if (At(ms, p + 1) == ')') {
                return StartCapture(ms, s, p + 2, kCapPosition);
            }
            return StartCapture(ms, s, p + 1, kCapUnfinished);
        case ')':
            return EndCapture(ms, s, p + 1);
        case '$':
            // Only a final '$' anchors; elsewhere it is a plain character.
            if (p + 1 == ms->pEnd) {
                return s == ms->srcEnd ? s : nullptr;
            }
            break;
        case kEsc:
            // A lone '%' at the end of the pattern reads NUL here, takes the default branch and is
            // reported by ClassEnd.
            switch (At(ms, p + 1)) {
            case 'b':
                s = MatchBalance(ms, s, p + 2);
                if (!s) {
                    return nullptr;
                }
                // "%bxy" is four bytes long. The balanced text has a single possible end, so the
                // walk goes on without recursion.
                p += 4;
                continue;
            case 'f': {
                p += 2;
                if (At(ms, p) != '[') {
                    return Fail(ms, Fault::FrontierBracket);
                }
                const char* ep = ClassEnd(ms, p);
                if (!ep) {
                    return nullptr;
                }
                // The text's ends count as the character NUL.
                const int previous = s == ms->srcInit ? 0 : U(s[-1]);
                const int current = s < ms->srcEnd ? U(*s) : 0;
                // Tests a boundary and consumes nothing. For "%f[%w]" at the 'c' of " cat" the
                // previous character, a space, is outside the set and the current one inside, so
                // the match goes on with s unchanged.
                if (!MatchBracketClass(previous, p, ep - 1) && MatchBracketClass(current, p, ep - 1)) {
                    p = ep;
                    continue;
                }
                return nullptr;
            }
            case '0': case '1': case '2': case '3': case '4':
            case '5': case '6': case '7': case '8': case '9':
                s = MatchCapture(ms, s, p[1]);
                if (!s) {
                    return nullptr;
                }
                p += 2;
                continue;
            default:
                break;
            }
            break;
        default:
            break;
        }
        // One item with an optional repeat.
        const char* ep = ClassEnd(ms, p);
        if (!ep) {
            return nullptr;
        }
        const char suffix = At(ms, ep);
        if (!SingleMatch(ms, s, p, ep)) {
            if (ms->fault != Fault::None) {
                return nullptr;
            }
            // These three suffixes allow zero repetitions, so the item is skipped. With '+' or no
            // suffix the failed item fails this path.
            if (suffix == '*' || suffix == '?' || suffix == '-') {
                p = ep + 1;
                continue;
            }
            return nullptr;
        }
        switch (suffix) {
        case '?': {
            // Taking the character may have to be undone, so it is tried by recursion. Skipping it
            // is the last choice left and just continues the loop.
            if (const char* res = Match(ms, s + 1, ep + 1)) {
                return res;
            }
            if (ms->fault != Fault::None) {
                return nullptr;
            }
            p = ep + 1;
            continue;
        }
        case '+':
            // The first repetition has already matched, so the expansion starts behind it and may
            // itself be empty.
            return MaxExpand(ms, s + 1, p, ep);
        case '*':
            return MaxExpand(ms, s, p, ep);
        case '-':
            return MinExpand(ms, s, p, ep);
        default:
            ++s;
            p = ep;
            continue;
        }
    }
}

const char* Match(MatchState* ms, const char* s, const char* p)
{
    // Recursion passes through here, so this one test bounds it. Faults travel as return values,
    // not jumps, so depth is restored on every way out.
    if (ms->depth == 0) {
        return Fail(ms, Fault::Depth);
    }
    --ms->depth;
    const char* res = MatchItems(ms, s, p);
    ++ms->depth;
    return res;
}

// ---- results ------------------------------------------------------------------

void PushOneCapture(lua_State* L, const MatchState* ms, int i, const char* s, const char* e)
{
    if (i >= ms->level) {
        // A pattern without captures counts as having one, the whole match. So "%1" in a
        // replacement, or the key of a table lookup, works with a pattern like "%a+".
        if (i == 0) {
            lua_pushlstring(L, s, static_cast<std::size_t>(e - s));
        } else {
            luaL_error(L, "invalid capture index");
        }
        return;
    }
    const std::ptrdiff_t l = ms->capture[i].len;
    if (l == kCapUnfinished) {
        // A pattern such as "(a" reaches its end with the capture still open, and this is where
        // that is noticed.
        luaL_error(L, "unfinished capture");
    }
    if (l == kCapPosition) {
        // Positions are one-based for scripts: "()" at the start of the text gives 1.
        lua_pushinteger(L, ms->capture[i].init - ms->srcInit + 1);
    } else {
        lua_pushlstring(L, ms->capture[i].init, static_cast<std::size_t>(l));
    }
}

// With s null (find), a pattern without captures yields nothing extra.
int PushCaptures(lua_State* L, const MatchState* ms, const char* s, const char* e)
{
    const int n = (ms->level == 0 && s) ? 1 : ms->level;
    // There may be up to 32 captures, more than the free stack slots Lua guarantees to a C
    // function.
    luaL_checkstack(L, n, "too many captures");
    for (int i = 0; i < n; ++i) {
        PushOneCapture(L, ms, i, s, e);
    }
    return n;
}

// Negative positions count from the end: with length 5, -2 becomes 4, -5 becomes 1, and -6 lies
// before the text and becomes 0, which FindAux raises to 1.
std::size_t RelativePosition(lua_Integer pos, std::size_t len)
{
    if (pos >= 0) {
        return static_cast<std::size_t>(pos);
    }
    // Negated as an unsigned number, because the smallest lua_Integer has no positive counterpart.
    if (0u - static_cast<std::size_t>(pos) > len) {
        return 0;
    }
    return len - static_cast<std::size_t>(-pos) + 1;
}

bool NoSpecials(const char* p, std::size_t lp)
{
    for (std::size_t i = 0; i < lp; ++i) {
        if (std::memchr(kSpecials, p[i], sizeof kSpecials)) {
            return false;
        }
    }
    return true;
}

// Linear in both lengths, whatever the texts.
const char* PlainFind(const char* s, std::size_t ls, const char* p, std::size_t lp)
{
    if (lp == 0) {
        return s;
    }
    if (lp > ls) {
        return nullptr;
    }
    return static_cast<const char*>(memmem(s, ls, p, lp));
}

int FindAux(lua_State* L, bool find)
{
    std::size_t ls = 0;
    std::size_t lp = 0;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    std::size_t init = RelativePosition(luaL_optinteger(L, 3, 1), ls);
    if (init < 1) {
        init = 1;
    } else if (init > ls + 1) {
        lua_pushnil(L);
        return 1;
    }
    if (find && (lua_toboolean(L, 4) || NoSpecials(p, lp))) {
        // An empty pattern gives an end one before its start: find("abc", "") returns 1 and 0.
        if (const char* at = PlainFind(s + init - 1, ls - init + 1, p, lp)) {
            lua_pushinteger(L, at - s + 1);
            lua_pushinteger(L, static_cast<lua_Integer>(static_cast<std::size_t>(at - s) + lp));
            return 2;
        }
        lua_pushnil(L);
        return 1;
    }
    MatchState ms;
    InitState(&ms, L, s, ls);
    const bool anchor = lp > 0 && *p == '^';
    if (anchor) {
        // The '^' is removed here so the matcher does not see it; anchoring comes from leaving the
        // loop after one try.
        ++p;
        --lp;
    }
    ms.pEnd = p + lp;
    // at may equal ls, so an empty match behind the last character is found too. The steps are not
    // reset between starts, which makes the budget hold for the whole search.
    for (std::size_t at = init - 1; at <= ls; ++at) {
        ms.level = 0;
        const char* start = s + at;
        if (const char* res = Match(&ms, start, p)) {
            Charge(L, &ms);
            if (find) {
                // res points one past the match, so its zero-based offset equals the one-based
                // position of the last character: "l+" in "hello" gives 3 and 4.
                lua_pushinteger(L, static_cast<lua_Integer>(at + 1));
                lua_pushinteger(L, res - s);
                return PushCaptures(L, &ms, nullptr, nullptr) + 2;
            }
            return PushCaptures(L, &ms, start, res);
        }
        if (ms.fault != Fault::None) {
            return Raise(L, &ms);
        }
        if (anchor) {
            break;
        }
    }
    Charge(L, &ms);
    lua_pushnil(L);
    return 1;
}

int Find(lua_State* L) { return FindAux(L, true); }
int MatchFn(lua_State* L) { return FindAux(L, false); }

// Upvalues: the text, the pattern and where the next search starts. As in
// Lua 5.2 a leading '^' is an ordinary character here.
int GmatchNext(lua_State* L)
{
    std::size_t ls = 0;
    std::size_t lp = 0;
    const char* s = lua_tolstring(L, lua_upvalueindex(1), &ls);
    const char* p = lua_tolstring(L, lua_upvalueindex(2), &lp);
    MatchState ms;
    InitState(&ms, L, s, ls);
    ms.pEnd = p + lp;
    const lua_Integer from = lua_tointeger(L, lua_upvalueindex(3));
    for (std::size_t at = static_cast<std::size_t>(from); at <= ls; ++at) {
        ms.level = 0;
        const char* start = s + at;
        if (const char* e = Match(&ms, start, p)) {
            Charge(L, &ms);
            lua_Integer next = e - s;
            // An empty match moves on by one, or the loop would never end.
            if (e == start) {
                ++next;
            }
            // The stored position is zero-based. After an empty match at the end of the text it is
            // ls + 1, so the next call skips its loop and returns nothing, which ends the script's
            // for loop.
            lua_pushinteger(L, next);
            lua_replace(L, lua_upvalueindex(3));
            return PushCaptures(L, &ms, start, e);
        }
        if (ms.fault != Fault::None) {
            return Raise(L, &ms);
        }
    }
    Charge(L, &ms);
    return 0;
}

int Gmatch(lua_State* L)
{
    // luaL_checkstring also converts a number to a string in place, so the upvalues hold strings
    // and GmatchNext can read them unchecked.
    luaL_checkstring(L, 1);
    luaL_checkstring(L, 2);
    lua_settop(L, 2);
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, GmatchNext, 3);
    return 1;
}

// Expands the replacement text: "%0" is the whole match, "%1" to "%9" are captures and "%%" is a
// percent sign. "<%1>" with the capture "ab" adds "<ab>".
void AddString(MatchState* ms, lua_State* L, luaL_Buffer* b, const char* s, const char* e)
{
    std::size_t l = 0;
    const char* news = lua_tolstring(L, 3, &l);
    for (std::size_t i = 0; i < l; ++i) {
        if (news[i] != kEsc) {
            luaL_addchar(b, news[i]);
            continue;
        }
        ++i;
        // A '%' at the very end reads as NUL, which is neither digit nor '%', so it raises the
        // error below.
        const char c = i < l ? news[i] : '\0';
        if (!IsDigit(U(c))) {
            if (c != kEsc) {
                luaL_error(L, "invalid use of '%c' in replacement string", kEsc);
            }
            luaL_addchar(b, c);
        } else if (c == '0') {
            luaL_addlstring(b, s, static_cast<std::size_t>(e - s));
        } else {
            // The buffer may keep an item of its own on the stack, so the pushed capture has to be
            // consumed at once by luaL_addvalue.
            PushOneCapture(L, ms, c - '1', s, e);
            luaL_addvalue(b);
        }
    }
}

void AddValue(MatchState* ms, lua_State* L, luaL_Buffer* b, const char* s, const char* e, int tr)
{
    switch (tr) {
    case LUA_TFUNCTION: {
        // The function runs script code with its own count: settle ours first.
        Charge(L, ms);
        lua_pushvalue(L, 3);
        const int n = PushCaptures(L, ms, s, e);
        lua_call(L, n, 1);
        break;
    }
    case LUA_TTABLE:
        // The key is the first capture, or the whole match if the pattern has none.
        PushOneCapture(L, ms, 0, s, e);
        lua_gettable(L, 3);
        break;
    default:
        AddString(ms, L, b, s, e);
        return;
    }
    if (!lua_toboolean(L, -1)) {
        // nil or false keeps the matched text.
        lua_pop(L, 1);
        lua_pushlstring(L, s, static_cast<std::size_t>(e - s));
    } else if (!lua_isstring(L, -1)) {
        // lua_isstring is also true for numbers, so a function or table may supply a number and it
        // is added as text.
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(b);
}

int Gsub(lua_State* L)
{
    std::size_t srcl = 0;
    std::size_t lp = 0;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checklstring(L, 2, &lp);
    const int tr = lua_type(L, 3);
    // As in Lua 5.2, a negative count converts to "no limit".
    const std::size_t maxN = static_cast<std::size_t>(luaL_optinteger(L, 4, static_cast<lua_Integer>(srcl + 1)));
    luaL_argcheck(L, tr == LUA_TNUMBER || tr == LUA_TSTRING || tr == LUA_TFUNCTION || tr == LUA_TTABLE, 3,
                  "string/function/table expected");
    const bool anchor = lp > 0 && *p == '^';
    if (anchor) {
        ++p;
        --lp;
    }
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    MatchState ms;
    InitState(&ms, L, src, srcl);
    ms.pEnd = p + lp;
    std::size_t at = 0;
    std::size_t n = 0;
    // gsub("abc", "", "-") matches empty at 0, 1, 2 and 3, copying one letter after each of the
    // first three. The result is "-a-b-c-" with a count of 4, which is why the default limit is
    // srcl + 1.
    while (n < maxN) {
        ms.level = 0;
        const char* start = src + at;
        const char* e = Match(&ms, start, p);
        if (ms.fault != Fault::None) {
            return Raise(L, &ms);
        }
        if (e) {
            ++n;
            AddValue(&ms, L, &b, start, e, tr);
        }
        // After text was consumed, the search resumes behind it. An empty match or no match copies
        // one character and moves on by one, so the loop always advances or ends.
        if (e && e > start) {
            at = static_cast<std::size_t>(e - src);
        } else if (at < srcl) {
            luaL_addchar(&b, src[at++]);
        } else {
            break;
        }
        if (anchor) {
            break;
        }
    }
    Charge(L, &ms);
    // Adds the unsearched rest, which remains when the count ran out or an anchored pattern
    // stopped after its single try.
    luaL_addlstring(&b, src + at, srcl - at);
    luaL_pushresult(&b);
    lua_pushinteger(L, static_cast<lua_Integer>(n));
    return 2;
}

// The stock rep loops once per copy even when each copy is empty, so
// rep("", 1e15) would spin for days without allocating a byte.
int Rep(lua_State* L)
{
    std::size_t l = 0;
    std::size_t lsep = 0;
    luaL_checklstring(L, 1, &l);
    const lua_Integer n = luaL_checkinteger(L, 2);
    luaL_optlstring(L, 3, "", &lsep);
    if (n <= 0 || (l == 0 && lsep == 0)) {
        lua_pushliteral(L, "");
        return 1;
    }
    // Computed in doubles so that a huge count cannot overflow. For rep("ab", 3, ",") it is 3 * 2
    // + 2 * 1 = 8, the length of "ab,ab,ab".
    const double total = static_cast<double>(n) * static_cast<double>(l) +
                         static_cast<double>(n - 1) * static_cast<double>(lsep);
    if (total > static_cast<double>(StateCore::From(L)->limits.memoryBytes)) {
        return luaL_error(L, "not enough memory for a string of %f bytes", total);
    }
    const int top = lua_gettop(L);
    lua_pushvalue(L, lua_upvalueindex(1));
    // Puts the wrapped function beneath the arguments, so lua_call passes all of them on
    // unchanged.
    lua_insert(L, 1);
    lua_call(L, top, 1);
    return 1;
}

}  // namespace

// The table must already hold a rep function, which is read before it is replaced and becomes the
// upvalue that Rep calls. The Lua stack is left as it was found.
void InstallBoundedStringFunctions(lua_State* L, int stringTable)
{
    // Made absolute because the pushes below would change what a negative index refers to.
    stringTable = lua_absindex(L, stringTable);
    const luaL_Reg own[] = {{"find", Find}, {"match", MatchFn}, {"gmatch", Gmatch}, {"gsub", Gsub}};
    for (const auto& f : own) {
        lua_pushcfunction(L, f.func);
        lua_setfield(L, stringTable, f.name);
    }
    lua_getfield(L, stringTable, "rep");
    lua_pushcclosure(L, Rep, 1);
    lua_setfield(L, stringTable, "rep");
}

}  // namespace Engine::Lua::detail
