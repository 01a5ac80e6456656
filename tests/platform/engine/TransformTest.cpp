/*
 * Builds small object hierarchies and checks that world and local poses stay consistent as poses,
 * parents and sibling order change. Positions are set in one space and read back in the other, so
 * both directions of the conversion are exercised. Expected values are small enough to work out by
 * hand.
 */
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f)
{
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

class TransformTest : public EngineFixture {};

TEST_F(TransformTest, WorldPoseThroughARotatedScaledParent)
{
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->transform().SetLocalPosition({0, 0, 1});
    // Yaw 90 turns forward (+z) into +x; scale 2 doubles it.
    ExpectNear(child->transform().position(), {12, 0, 0});
    ExpectNear(child->transform().forward(), {1, 0, 0});
    // The inverse undoes the parent in reverse order: subtracting (10, 0, 0) leaves (2, 0, 0), yaw
    // -90 turns that into (0, 0, 2), and halving gives (0, 0, 1).
    ExpectNear(parent->transform().InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // The world offset from the parent is (0, 0, 4). Undoing yaw 90 turns +z into -x, and halving
    // gives -2.
    child->transform().SetPosition({10, 0, 4});
    ExpectNear(child->transform().localPosition(), {-2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseAndRefusesCycles)
{
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    a->transform().SetPosition({1, 2, 3});
    b->transform().SetPosition({5, 0, 0});
    a->transform().SetParent(&b->transform());
    ExpectNear(a->transform().position(), {1, 2, 3});
    ExpectNear(a->transform().localPosition(), {-4, 2, 3});
    b->transform().SetParent(&a->transform());  // would make a cycle
    EXPECT_EQ(b->transform().parent(), nullptr);
    // Passing false keeps the local pose instead of the world pose, so the old offset (-4, 2, 3)
    // becomes the world position.
    a->transform().SetParent(nullptr, false);
    ExpectNear(a->transform().position(), {-4, 2, 3});
}

TEST_F(TransformTest, SiblingOrder)
{
    GameObject* p = GameObject::Create("p");
    GameObject* x = GameObject::Create("x", &p->transform());
    GameObject* y = GameObject::Create("y", &p->transform());
    EXPECT_EQ(y->transform().GetSiblingIndex(), 1);
    // Moving y to the front shifts x from index 0 to 1.
    y->transform().SetAsFirstSibling();
    EXPECT_EQ(p->transform().GetChild(0), &y->transform());
    EXPECT_EQ(x->transform().GetSiblingIndex(), 1);
}

TEST_F(TransformTest, LookAtTurnsForwardToTheTarget)
{
    GameObject* cam = GameObject::Create("cam");
    cam->transform().SetPosition({0, 5, -10});
    cam->transform().LookAt({0, 5, 10});
    ExpectNear(cam->transform().forward(), {0, 0, 1});
    cam->transform().LookAt({10, 5, -10});
    ExpectNear(cam->transform().forward(), {1, 0, 0});
    cam->transform().LookAt(cam->transform().position());  // no direction: unchanged
    ExpectNear(cam->transform().forward(), {1, 0, 0});
}
