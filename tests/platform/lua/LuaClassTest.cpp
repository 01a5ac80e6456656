/*
 * Exercises the binding that exposes host classes to Lua, using small fake types that are
 * registered once and then handed to a fresh LuaState in each test. Scripts call methods, read and
 * write properties, and pass objects, tables and closures back to the host. The host side then
 * checks both the script result and the C++ state. Much of the coverage is on failure: wrong
 * arguments, host exceptions and objects that died while a script still held them must all surface
 * as script errors.
 */
#include "platform/lua/LuaState.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::Json;
using Engine::Lua::LuaClass;
using Engine::Lua::LuaState;
using Engine::Lua::StringDictionary;

namespace {

// Small stand-ins for the game's host types.
class Counter {
public:
    explicit Counter(std::string name) : name_(std::move(name)) {}
    int Add(int n) { return value_ += n; }
    const std::string& Name() const { return name_; }
    int Value() const { return value_; }
    void SetValue(int v) { value_ = v; }
    std::string Join(const std::vector<std::string>& parts, const std::string& sep) const
    {
        std::string out;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // The separator goes before each part except the first, so {'a', 'b'} with '-' gives
            // a-b and an empty list gives an empty string.
            out += (i ? sep : "") + parts[i];
        }
        return out;
    }
    const Engine::Lua::LifeToken& lifeToken() const { return life_; }
    void OnChange(std::function<void(bool)> fn) { onChange = std::move(fn); }
    void Fail() { throw std::runtime_error("counter jammed"); }

    std::string label = "none";
    std::function<void(bool)> onChange;

private:
    std::string name_;
    int value_ = 0;
    // As a member it ends together with the Counter, which lets a script handle that outlives the
    // object be told apart from a live one.
    Engine::Lua::LifeToken life_;
};

// Polymorphic base that also carries the life token, so Stats inherits its lifetime tracking along
// with Kind.
class Record {
public:
    virtual ~Record() = default;
    std::string Kind() const { return "record"; }
    const Engine::Lua::LifeToken& lifeToken() const { return life_; }

private:
    Engine::Lua::LifeToken life_;
};

class Stats : public Record {
public:
    Json data = {{"coins", 3}};
    // A missing key counts as 0. The comparison is inclusive, so 3 coins reach a target of 3.
    bool Reached(const std::string& key, double target) const { return data.value(key, 0.0) >= target; }
};

// A facade whose members are all static, like the profile and the utilities.
struct Util {
    static inline int calls = 0;
    static inline std::string lastParams;
    static std::string Upper(std::string s)
    {
        ++calls;
        for (auto& c : s) {
            // The cast to unsigned char matters because toupper is undefined for negative values
            // other than EOF, and a plain char may be negative.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return s;
    }
    // Flattens the topic and the entries into one string that the test can search. The values are
    // appended as they arrive, so a script string shows up with its quotes, as in a="x", while a
    // number shows up as b=2.
    static void Publish(const std::string& topic, const StringDictionary& params)
    {
        lastParams = topic;
        for (const auto& [k, v] : params.entries) {
            lastParams += " " + k + "=" + v;
        }
    }
    // The two parameter kinds differ on nil: a pointer accepts it and counts as 0 here, while a
    // reference needs an object, so the binding must refuse the call before it gets this far.
    static int Total(Counter* a, Counter& b) { return (a ? a->Value() : 0) + b.Value(); }
    static inline int level = 1;
};

class Holder {
public:
    // The pointers refer to members of this Holder, so they are valid only while it lives.
    std::vector<Counter*> Items() { return {&a, &b, &c}; }
    Counter a{"a"}, b{"b"}, c{"c"};
};

// A component lives and dies with its GameObject, which lets a test end it from the host while a
// script still holds it.
class Probe : public Engine::Component {
public:
    int hits = 0;
    void Hit() { ++hits; }
};

void RegisterFakes()
{
    // SetUp calls this for each test, but registration is shared by every LuaState in the process,
    // so the flag makes the later calls return at once.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    // A method may also be a lambda that takes the instance as its first parameter, as Twice does.
    // Create gives up its unique_ptr, so whoever receives the Counter has to delete it.
    LuaClass<Counter>("Counter")
        .Method("Add", &Counter::Add)
        .Method("Join", &Counter::Join)
        .Method("OnChange", &Counter::OnChange)
        .Method("Fail", &Counter::Fail)
        .Method("Twice", [](Counter& c, int n) { return c.Add(n) + c.Add(n); })
        .Property("Name", &Counter::Name)
        .Property("Value", &Counter::Value, &Counter::SetValue)
        .Field("label", &Counter::label)
        .Static("Create", [](std::string name) { return std::make_unique<Counter>(std::move(name)).release(); });
    LuaClass<Record>("Record").Method("Kind", &Record::Kind);
    // Declaring the base is what lets a Stats call Kind from a script and be passed where a Record
    // pointer is expected.
    LuaClass<Stats>("Stats").Base<Record>().Method("Reached", &Stats::Reached).Field("data", &Stats::data);
    LuaClass<Util>("Util")
        .Static("Upper", &Util::Upper)
        .Static("Publish", &Util::Publish)
        .Static("Total", &Util::Total)
        .StaticProperty("level", [] { return Util::level; }, [](int v) { Util::level = v; });
    LuaClass<Holder>("Holder").Method("Items", &Holder::Items);
    LuaClass<Probe>("Probe").Method("Hit", &Probe::Hit);
}

class LuaClassTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        RegisterFakes();
    }
};

}  // namespace

TEST_F(LuaClassTest, MethodsPropertiesAndFieldsOfALiveInstance)
{
    Counter counter("coins");
    LuaState lua("host");
    ASSERT_TRUE(lua.SetGlobal("counter", &counter));
    // Add(2) brings the value to 2, then Twice(1) adds 1 two times and returns 3 + 4 = 7. Reading
    // an unknown member yields nil, whereas writing one is an error, as the table of bad snippets
    // below shows.
    const auto r = lua.Run(R"(
        assert(counter:Add(2) == 2)
        assert(counter:Twice(1) == 7)
        assert(counter.Name == 'coins')
        counter.Value = 10
        counter.label = 'gold'
        assert(counter:Join({'a', 'b'}, '-') == 'a-b')
        assert(counter.NoSuchMember == nil)
    )");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(counter.Value(), 10);
    EXPECT_EQ(counter.label, "gold");

    struct Bad {
        const char* code;
        const char* inError;
    };
    // Each snippet is paired with a fragment of the message it must produce. The first calls with
    // a dot, so 1 arrives where the instance should be. All of them run in the same state, which
    // must stay usable after an error.
    for (const Bad b : {Bad{"counter.Add(1)", "with ':'"}, Bad{"counter:Add('x')", "bad argument #1"},
                        Bad{"counter.Name = 'x'", "read-only"}, Bad{"counter.Invented = 1", "no property"},
                        Bad{"counter.Value = {}", "number expected"}}) {
        const auto e = lua.Run(b.code);
        EXPECT_NE(e.error.find(b.inError), std::string::npos) << b.code << ": " << e.error;
    }
    // The metatable stays out of reach.
    EXPECT_TRUE(lua.Run("assert(getmetatable(counter) == 'Counter')").ok());
}

TEST_F(LuaClassTest, AScriptClosureBecomesAHostCallback)
{
    Counter counter("c");
    // Locals are destroyed in reverse order, so the state closes while the counter still holds the
    // closure. Releasing a callback must therefore work after its state has gone.
    LuaState lua("closure");
    lua.SetGlobal("counter", &counter);
    ASSERT_TRUE(lua.Run(R"(
        calls = 0
        counter:OnChange(function(flag)
            calls = calls + 1
            if not flag then error('refused') end
            -- Re-entering the host from inside the callback works.
            counter:Add(1)
        end)
    )")
                    .ok());
    ASSERT_TRUE(counter.onChange);
    counter.onChange(true);
    EXPECT_EQ(counter.Value(), 1);
    // An error inside the callback is logged, never thrown into the host.
    counter.onChange(false);
    // The failing call still counts, because the script increments calls before it raises the
    // error. It never reaches counter:Add(1), so the counter stays at 1.
    EXPECT_EQ(lua.GetGlobal("calls").AsInteger(), 2);
    EXPECT_EQ(counter.Value(), 1);
}

TEST_F(LuaClassTest, AHostExceptionBecomesAScriptError)
{
    Counter counter("c");
    LuaState lua("throw");
    lua.SetGlobal("counter", &counter);
    const auto r = lua.Run("counter:Fail()");
    EXPECT_NE(r.error.find("counter jammed"), std::string::npos) << r.error;
    // The converted exception is an ordinary Lua error that pcall can catch, and neither the state
    // nor the counter is left unusable by it.
    EXPECT_TRUE(lua.Run("assert(not pcall(counter.Fail, counter)) counter:Add(1)").ok());
    EXPECT_EQ(counter.Value(), 1);
}

TEST_F(LuaClassTest, StaticMembersThroughTheirGlobalTable)
{
    LuaState lua("static");
    ASSERT_TRUE(lua.SetStaticGlobal<Util>("util"));
    Counter a("a");
    Counter b("b");
    a.SetValue(2);
    b.SetValue(5);
    lua.SetGlobal("a", &a);
    lua.SetGlobal("b", &b);
    // Statics accept both call styles: with a colon Lua passes the table itself first, and the
    // binding has to drop it for Upper to receive 'dot'. Total gives 2 + 5 = 7, or 0 + 5 when the
    // first argument is nil.
    const auto r = lua.Run(R"(
        assert(util.Upper('run') == 'RUN')
        assert(util:Upper('dot') == 'DOT')
        util.Publish('//app/coins_hud_refresh', {a = 'x', b = 2, c = true})
        assert(util.Total(a, b) == 7 and util.Total(nil, b) == 5)
        util.level = util.level + 1
    )");
    ASSERT_TRUE(r.ok()) << r.error;
    // Entries come in the table's own order; check each one.
    for (const char* part : {"//app/coins_hud_refresh", " a=\"x\"", " b=2", " c=true"}) {
        EXPECT_NE(Util::lastParams.find(part), std::string::npos) << Util::lastParams;
    }
    EXPECT_EQ(Util::level, 2);
    EXPECT_NE(lua.Run("util.Total(a, nil)").error.find("bad argument #2"), std::string::npos);
    // A plain list has integer keys, which do not fit a dictionary keyed by strings, so the call
    // fails instead of publishing something partial.
    EXPECT_NE(lua.Run("util.Publish('t', {1, 2, 3})").error.find("invalid cast"), std::string::npos);
}

TEST_F(LuaClassTest, DerivedTypesReachBaseMembersAndPassAsTheBase)
{
    Stats stats;
    LuaState lua("derived");
    lua.SetGlobal("gameStats", &stats);
    std::function<std::string(Record*)> kindOf = [](Record* r) { return r ? r->Kind() : "none"; };
    lua.SetGlobal("kindOf", kindOf);
    ASSERT_TRUE(lua.Run("function checkStatus() return gameStats:Reached('coins', 3) end").ok());
    EXPECT_TRUE(lua.Call<bool>("checkStatus").value);
    const auto r = lua.Run(R"(
        assert(gameStats:Kind() == 'record')
        assert(kindOf(gameStats) == 'record')
        assert(gameStats.data.coins == 3)
        gameStats.data = {coins = 9, list = {1, 2}}
    )");
    ASSERT_TRUE(r.ok()) << r.error;
    // Assigning a table replaces the whole JSON value: coins goes from 3 to 9, and the nested
    // table with keys 1 and 2 becomes an array.
    EXPECT_EQ(stats.data["coins"], 9);
    EXPECT_TRUE(stats.data["list"].is_array());

    Counter c("c");
    lua.SetGlobal("c", &c);
    // Counter is not derived from Record, so the pointer must be refused by type. Passing it
    // through would make the host call Kind on an unrelated object.
    EXPECT_NE(lua.Run("kindOf(c)").error.find("Record expected, got Counter"), std::string::npos);
}

TEST_F(LuaClassTest, ADeadHostObjectIsAnErrorNotACrash)
{
    LuaState lua("dead");
    auto counter = std::make_unique<Counter>("gone");
    lua.SetGlobal("counter", counter.get());
    std::function<int(Counter*)> valueOf = [](Counter* p) { return p ? p->Value() : -1; };
    lua.SetGlobal("valueOf", valueOf);
    // Storing counter.Add in a global separates the function from the handle. The liveness check
    // therefore has to happen when the function is called, since no member lookup takes place
    // then.
    ASSERT_TRUE(lua.Run("add = counter.Add  function use() return counter:Add(1) end").ok());
    EXPECT_EQ(lua.Call<int>("use").value, 1);
    // The object is destroyed while the Lua global still refers to it. Every snippet below must
    // fail on that handle: method call, property read, property write, detached method and
    // argument to a host function.
    counter.reset();
    for (const char* code : {"return counter:Add(1)", "return counter.Value", "counter.Value = 1",
                             "return add(counter, 1)", "return valueOf(counter)"}) {
        const auto r = lua.Run(code);
        EXPECT_FALSE(r.ok()) << code;
        EXPECT_NE(r.error.find("no longer exists"), std::string::npos) << code << ": " << r.error;
    }
    // A failed typed call yields a default value, 0 for int, which looks like a real result.
    // Callers have to check ok() first.
    const auto call = lua.Call<int>("use");
    EXPECT_FALSE(call.ok());
    EXPECT_EQ(call.value, 0);
}

TEST_F(LuaClassTest, ADestroyedComponentReadsAsDead)
{
    auto* go = Engine::GameObject::Create("probe");
    auto* probe = go->AddComponent<Probe>();
    LuaState lua("component");
    lua.SetGlobal("probe", probe);
    ASSERT_TRUE(lua.Run("probe:Hit()").ok());
    EXPECT_EQ(probe->hits, 1);
    Engine::Destroy(go);
    // Running a frame lets the destruction take effect before the script tries again. The raw
    // probe pointer must not be used from here on.
    Frames(1);
    EXPECT_FALSE(lua.Run("probe:Hit()").ok());
}

TEST_F(LuaClassTest, AHostListOfObjectsIsKeyedFromZero)
{
    Holder holder;
    LuaState lua("list");
    lua.SetGlobal("holder", &holder);
    // Three items take keys 0 to 2. The Lua length operator counts from key 1, so it reports 2,
    // and a script that loops up to #items has to start at 0 to see them all.
    const auto r = lua.Run(R"(
        local items = holder:Items()
        assert(items[0].Name == 'a' and items[1].Name == 'b' and items[2].Name == 'c')
        assert(items[3] == nil)
        assert(#items == 2)
    )");
    EXPECT_TRUE(r.ok()) << r.error;
}

TEST_F(LuaClassTest, ObjectsMadeByStaticsAndUnregisteredTypesAreHandled)
{
    // Opening the class again under the same name must keep its earlier members, since Create and
    // Add are still used below.
    LuaClass<Counter>("Counter");
    LuaState lua("make");
    Engine::Lua::ClassInfo& info = Engine::Lua::ClassOf<Counter>();
    ASSERT_TRUE(lua.SetStaticGlobal("Counter", info));
    Counter* made = nullptr;
    // Carries the pointer out of the script, as the Lua local c is out of reach once the chunk
    // ends.
    std::function<void(Counter*)> keep = [&](Counter* c) { made = c; };
    lua.SetGlobal("keep", keep);
    ASSERT_TRUE(lua.Run("local c = Counter.Create('new') c:Add(4) keep(c)").ok());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Value(), 4);
    // The host owns what Create returned, so it frees the object here.
    delete made;

    struct Unknown {};
    Unknown u;
    // A type that was never registered is refused, and no half-made global is left behind under
    // that name.
    EXPECT_FALSE(lua.SetGlobal("u", &u));
    EXPECT_FALSE(lua.HasGlobal("u"));
}
