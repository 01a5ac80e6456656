// TemplatePoolExtensions and the typed forms of TemplatePool's calls.
#include "world/TemplatePoolExtensions.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::GameObject;
namespace Ext = TemplatePoolExtensions;

// Has no behaviour; it gives the typed calls a component to find on each copy.
struct Marker : Engine::Component {
    std::string TypeName() const override { return "Marker"; }
};

class TemplatePoolExtensionsTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The factory runs for each copy, so every Coin carries a Marker of its own.
        Engine::Templates::Register("Coin", [] {
            GameObject* go = GameObject::Create("Coin");
            go->AddComponent<Marker>();
            return go;
        });
    }
};

}  // namespace

TEST_F(TemplatePoolExtensionsTest, ACopyStandsForItsTemplateInEveryCall)
{
    // This copy is made outside the pool. It only names the template for the calls below and is
    // not itself counted as pooled or spawned.
    GameObject* first = Engine::Instantiate("Coin");
    Ext::CreatePool(first, 2);
    EXPECT_EQ(Ext::CountPooled(first), 2);

    GameObject* copy = Ext::Spawn(first, Engine::Vector3{1, 2, 3});
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(TemplatePool::IsSpawned(copy));
    EXPECT_EQ(copy->transform().localPosition(), (Engine::Vector3{1, 2, 3}));
    // Asked through the spawned copy, the count is still that of the template they share.
    EXPECT_EQ(Ext::CountSpawned(copy), 1);
    // A spawned copy spawns its template again, the typed form its component.
    Marker* more = Ext::Spawn(copy->GetComponent<Marker>());
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(Ext::CountSpawned(more), 2);
    EXPECT_EQ(Ext::GetSpawned(first).size(), 2u);
    EXPECT_EQ(Ext::GetSpawned(more).size(), 2u);

    Ext::Recycle(more);
    // Two copies were prefilled and both were spawned, so taking one back leaves one idle.
    EXPECT_EQ(Ext::CountPooled(first), 1);
    EXPECT_FALSE(more->gameObject()->activeSelf());
    Ext::RecycleAll(first);
    EXPECT_EQ(Ext::CountSpawned(first), 0);
    EXPECT_EQ(Ext::CountPooled(first->GetComponent<Marker>()), 2);
    EXPECT_EQ(Ext::GetPooled(first->GetComponent<Marker>()).size(), 2u);
}

TEST_F(TemplatePoolExtensionsTest, TypedListsKeepOrClearWhatTheyWereGiven)
{
    GameObject* first = Engine::Instantiate("Coin");
    Ext::CreatePool(first);
    Ext::Spawn(first);
    Marker* held = first->GetComponent<Marker>();
    // The list starts with a marker the pool never spawned. Appending gives 1 + 1 = 2 entries; the
    // call without append drops it and leaves only the spawned copy's marker, which is why the
    // front must differ from it.
    std::vector<Marker*> list{held};
    Ext::GetSpawned(held, &list, true);
    EXPECT_EQ(list.size(), 2u);
    Ext::GetSpawned(held, &list);
    EXPECT_EQ(list.size(), 1u);
    EXPECT_NE(list.front(), held);
}

TEST_F(TemplatePoolExtensionsTest, AReceiverFromNoTemplateMakesNothing)
{
    // Made with Create and not from a registered template, so the calls below have no template to
    // work with and give null or zero.
    GameObject* loose = GameObject::Create("Loose");
    Marker* part = loose->AddComponent<Marker>();
    Ext::CreatePool(loose, 3);
    EXPECT_EQ(TemplatePool::CountAllPooled(), 0);
    EXPECT_EQ(Ext::Spawn(loose), nullptr);
    EXPECT_EQ(Ext::Spawn(part), nullptr);
    EXPECT_EQ(Ext::Spawn(static_cast<GameObject*>(nullptr)), nullptr);
    EXPECT_EQ(Ext::CountSpawned(part), 0);
    // Recycling what never came from the pool still disposes of it.
    Ext::Recycle(loose);
    // Destruction takes effect at the end of a frame, so the object can only be looked up as gone
    // after one.
    Frames(1);
    EXPECT_EQ(GameObject::Find("Loose"), nullptr);
}
