/*
 * Checks that a registry lists enabled components in the order they were last enabled. Listed
 * joins and leaves through its enable callbacks, so the tests drive the registry mainly with
 * SetEnabled and compare ids read back through Items. Both does the same for two registries at
 * once. Reads are placed between some changes because a read rebuilds the list, and the order must
 * come out the same with or without it.
 */
#include "support/EngineFixture.h"

#include "platform/engine/EnabledRegistry.h"

#include <algorithm>

using namespace Engine;

namespace {

class Listed : public Component {
public:
    explicit Listed(int id) : id(id) {}
    // Leaves again on destruction, so a freed component cannot stay listed. Remove must therefore
    // accept one that has already left.
    ~Listed() override { EnabledRegistry<Listed>::Remove(this); }
    void OnEnable() override { EnabledRegistry<Listed>::Add(this); }
    void OnDisable() override { EnabledRegistry<Listed>::Remove(this); }
    int id;
};

// Listed in its own registry and in its base's: the second registry it joins
// keeps its slot apart.
class Both : public Listed {
public:
    using Listed::Listed;
    // Runs before the base destructor, which then takes the object out of the Listed registry.
    ~Both() override { EnabledRegistry<Both>::Remove(this); }
    void OnEnable() override
    {
        // The override replaces the base callback, so without this call the object would be
        // missing from the Listed registry.
        Listed::OnEnable();
        EnabledRegistry<Both>::Add(this);
    }
    void OnDisable() override
    {
        Listed::OnDisable();
        EnabledRegistry<Both>::Remove(this);
    }
};

template <class T>
std::vector<int> Ids()
{
    std::vector<int> out;
    for (T* item : EnabledRegistry<T>::Items()) {
        out.push_back(item->id);
    }
    return out;
}

// Half-open: Range(90, 100) gives the ten ids 90 to 99.
std::vector<int> Range(int from, int to)
{
    std::vector<int> out;
    for (int i = from; i < to; ++i) {
        out.push_back(i);
    }
    return out;
}

}  // namespace

class EnabledRegistryTest : public EngineFixture {};

TEST_F(EnabledRegistryTest, KeepsEnablingOrderThroughRemovesReaddsAndRepeats)
{
    struct Step {
        int id;
        bool enabled;
        bool readAfter;  // a read between steps rebuilds the list
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> expected;
    };
    // The start is 0, 1, 2, 3. In the third case 0 and 2 leave, giving 1, 3; then 2 returns, and 0
    // after it, giving 1, 3, 2, 0.
    const std::vector<Case> cases = {
        {"a middle one leaves and comes back last", {{1, false, false}, {1, true, false}}, {0, 2, 3, 1}},
        {"the same with reads in between", {{1, false, true}, {1, true, true}}, {0, 2, 3, 1}},
        {"two leave, the later one returns first", {{0, false, false}, {2, false, true}, {2, true, false}, {0, true, false}},
         {1, 3, 2, 0}},
        {"everyone leaves", {{0, false, false}, {1, false, false}, {2, false, false}, {3, false, true}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the members of the case before, so the four new ones start the list.
        ResetWorld();
        std::vector<Listed*> items;
        for (int i = 0; i < 4; ++i) {
            items.push_back(GameObject::Create()->AddComponent<Listed>(i));
        }
        for (const Step& s : c.steps) {
            // Ids were given in creation order, so an id is also the index here.
            items[static_cast<std::size_t>(s.id)]->SetEnabled(s.enabled);
            if (s.readAfter) {
                (void)EnabledRegistry<Listed>::Items();
            }
        }
        EXPECT_EQ(Ids<Listed>(), c.expected);
    }
}

TEST_F(EnabledRegistryTest, AddingTwiceKeepsOneAndRemovingAStrangerChangesNothing)
{
    auto* a = GameObject::Create()->AddComponent<Listed>(0);
    auto* b = GameObject::Create()->AddComponent<Listed>(1);
    // Both joined through OnEnable when they were added, so these calls are repeats.
    EnabledRegistry<Listed>::Add(a);
    EnabledRegistry<Listed>::Add(b);
    auto* stranger = GameObject::Create()->AddComponent<Listed>(2);
    stranger->SetEnabled(false);
    // Disabling has already taken it out, so this Remove finds no entry.
    EnabledRegistry<Listed>::Remove(stranger);
    EXPECT_EQ(Ids<Listed>(), (std::vector<int>{0, 1}));
}

TEST_F(EnabledRegistryTest, ManyLeavingAtOnceKeepsTheRestInOrder)
{
    // Enough members and leavers that the registry renumbers its slots.
    std::vector<Listed*> items;
    for (int i = 0; i < 300; ++i) {
        items.push_back(GameObject::Create()->AddComponent<Listed>(i));
    }
    for (int i = 0; i < 250; ++i) {
        items[static_cast<std::size_t>(i)]->SetEnabled(false);
    }
    items[10]->SetEnabled(true);
    items[260]->SetEnabled(false);
    items[260]->SetEnabled(true);
    // 250 to 299 stay, less 260, which left and came back. 10 returned before 260, so they end the
    // list in that order, 51 ids in total.
    std::vector<int> expected = Range(250, 300);
    std::erase(expected, 260);
    expected.push_back(10);
    expected.push_back(260);
    EXPECT_EQ(Ids<Listed>(), expected);
    // Number 10 is enabled already and must not be listed twice: 51 + 249 = 300.
    for (int i = 0; i < 250; ++i) {
        items[static_cast<std::size_t>(i)]->SetEnabled(true);
    }
    EXPECT_EQ(Ids<Listed>().size(), 300u);
}

TEST_F(EnabledRegistryTest, AComponentInTwoRegistriesLeavesBoth)
{
    std::vector<Both*> items;
    for (int i = 0; i < 100; ++i) {
        items.push_back(GameObject::Create()->AddComponent<Both>(i));
    }
    for (int i = 0; i < 90; ++i) {
        items[static_cast<std::size_t>(i)]->SetEnabled(false);
    }
    items[5]->SetEnabled(true);
    std::vector<int> expected = Range(90, 100);
    expected.push_back(5);
    // One callback feeds both registries, so their orders must match.
    EXPECT_EQ(Ids<Listed>(), expected);
    EXPECT_EQ(Ids<Both>(), expected);
}

TEST_F(EnabledRegistryTest, AMemberFreedWhileEnabledIsGone)
{
    GameObject* doomed = GameObject::Create();
    doomed->AddComponent<Listed>(0);
    GameObject::Create()->AddComponent<Listed>(1);
    Destroy(doomed);
    // The object is freed at the end of this frame. A stale entry would make Ids read freed
    // memory.
    Frames(1);
    EXPECT_EQ(Ids<Listed>(), (std::vector<int>{1}));
}
