/*
 * Builds one map section as an object tree. Build makes the root with its LevelMapSection, then a
 * "Path" child holding the land, the trail and the nodes, and links each part into the section's
 * fields. PathPoint is the shared source of shape: the trail mesh and the node positions both
 * sample it, so nodes stay on the trail when the curve changes. Register hands Build to the
 * template registry as a factory.
 */
#include "ui/frontend/map/MapSectionTemplate.h"

#include "platform/engine/Collider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Templates.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/widgets/UILabel.h"
#include "ui/frontend/map/LevelMap.h"
#include "ui/frontend/map/LevelMapElement.h"
#include "ui/frontend/map/LevelMapSection.h"

#include <cmath>
#include <memory>
#include <string>

namespace MapSectionTemplate {

namespace {

using Engine::Vector3;

constexpr int kNodes = LevelMap::kLevelsPerSection;
constexpr float kNodeRadius = 0.055f;
constexpr float kPathHalfWidth = 0.035f;

// The path winds from side to side; a whole number of bends per section
// makes one section meet the next.
Vector3 PathPoint(float t)
{
    // As t goes from 0 to 1 the sine makes two full waves, so x is -0.195 at both ends and
    // neighbouring sections join. The extremes are 0.005, first at t = 0.125, and -0.395, first at
    // t = 0.375.
    constexpr float kPi = 3.14159265f;
    // The map sets each section 0.39 to the right; the path winds about the map's middle.
    return {-0.195f + 0.2f * std::sin(t * 4.0f * kPi), 0.0f, t * kLength};
}

// Centres each node in its own slot: of 19 nodes the first is at 0.5 / 19, about 0.026, and the
// last at 18.5 / 19, about 0.974. The two half slots at a join add up to one normal gap.
float NodeT(int i) { return (static_cast<float>(i) + 0.5f) / static_cast<float>(kNodes); }

std::shared_ptr<const Engine::Mesh> PathMesh()
{
    // Built on the first call and shared by every section, which is why it is handed out as const.
    static std::shared_ptr<const Engine::Mesh> mesh = [] {
        auto m = std::make_shared<Engine::Mesh>();
        constexpr int kSteps = 120;
        for (int s = 0; s <= kSteps; ++s) {
            const float t = static_cast<float>(s) / kSteps;
            const Vector3 p = PathPoint(t);
            // A small step ahead gives the path's direction, and swapping x and z with one sign
            // changed gives the sideways one. This works at t = 1 too, since PathPoint is defined
            // beyond the end.
            const Vector3 ahead = PathPoint(t + 0.001f) - p;
            const Vector3 side = Vector3{ahead.z, 0.0f, -ahead.x}.normalized() * kPathHalfWidth;
            for (const Vector3& v : {p - side, p + side}) {
                m->vertices.push_back({v, Vector3::up(), {0.0f, t}});
            }
            if (s > 0) {
                // Each step adds a left and a right vertex, at 2s and 2s + 1. From the second step
                // on, two triangles join them to the previous pair: s = 1 gives b = 2 and the
                // triangles 0, 2, 1 and 1, 2, 3.
                const auto b = static_cast<std::uint32_t>(2 * s);
                m->indices.insert(m->indices.end(), {b - 2, b, b - 1, b - 1, b, b + 1});
            }
        }
        m->RecalculateBounds();
        return m;
    }();
    return mesh;
}

Engine::GameObject* Shape(std::shared_ptr<const Engine::Mesh> mesh, const char* name, Engine::Transform& parent,
                          Engine::Color color, int queue)
{
    Engine::GameObject* go = Engine::GameObject::Create(name, &parent);
    go->AddComponent<Engine::MeshFilter>()->SetMesh(std::move(mesh));
    auto* r = go->AddComponent<Engine::MeshRenderer>();
    r->color = color;
    r->queue = queue;
    r->doubleSided = true;
    return go;
}

}  // namespace

Engine::GameObject* Build()
{
    using namespace Engine;
    GameObject* root = GameObject::Create("MapSection");
    auto* section = root->AddComponent<LevelMapSection>();
    GameObject* path = GameObject::Create("Path", &root->transform());
    // The map tilts every section back by 90 degrees about x; the path stands upright again.
    path->transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));

    GameObject* land = GameObject::Create("MapMesh", &path->transform());
    GameObject* ground = Shape(Primitives::Get(PrimitiveType::Plane, 10), "Land", land->transform(),
                               {0.36f, 0.62f, 0.3f, 1.0f}, RenderQueue::kGround);
    // Longer than its section, so no gap shows before the first level or between sections.
    ground->transform().SetLocalScale({4.0f, 1.0f, kLength + 3.0f});
    ground->transform().SetLocalPosition({-0.195f, -0.01f, kLength * 0.5f});
    // The trail lies 0.01 above the land and one queue step later, so it is drawn over it.
    Shape(PathMesh(), "Trail", land->transform(), {0.93f, 0.84f, 0.6f, 1.0f}, RenderQueue::kGround + 1);
    section->mapMesh = land;

    for (int i = 0; i < kNodes; ++i) {
        const Vector3 at = PathPoint(NodeT(i));
        // Anchor and node are siblings at the same spot, so moving or scaling the node leaves the
        // anchor where it is.
        GameObject* anchor = GameObject::Create("Anchor" + std::to_string(i + 1), &path->transform());
        anchor->transform().SetLocalPosition(at);

        GameObject* node = GameObject::Create("Level" + std::to_string(i + 1), &path->transform());
        node->transform().SetLocalPosition(at);
        auto* box = node->AddComponent<BoxCollider>();
        // The box is 0.132 wide, while nodes are 5 / 19, about 0.263, apart along z, so
        // neighbouring boxes do not overlap.
        box->size = {kNodeRadius * 2.4f, 0.08f, kNodeRadius * 2.4f};
        box->center = {0.0f, 0.02f, 0.0f};
        GameObject* disc = Shape(Primitives::Get(PrimitiveType::Cylinder), "Disc", node->transform(),
                                 Color::white(), RenderQueue::kGeometry);
        disc->transform().SetLocalScale({kNodeRadius * 2.0f, 0.03f, kNodeRadius * 2.0f});
        disc->transform().SetLocalPosition({0.0f, 0.015f, 0.0f});

        GameObject* labelObject = GameObject::Create("Label" + std::to_string(i + 1), &node->transform());
        auto* label = labelObject->AddComponent<UILabel>();
        label->SetFontSize(30);
        label->SetDimensions(80, 40);
        label->SetDepth(30);
        labelObject->SetActive(false);

        auto* element = node->AddComponent<LevelMapElement>();
        element->parent = anchor;
        element->LevelMesh = disc->GetComponent<MeshFilter>();
        element->LevelRenderer = disc->GetComponent<MeshRenderer>();
        element->LevelLabel = label;
        section->mapElements.push_back(element);
    }
    // Done last so that the walk reaches everything made above, inactive labels included. A
    // negative index means the layer name is unknown, and the objects then keep their layers.
    const int globe = LayerMask::NameToLayer(LevelMap::kLayerName);
    if (globe >= 0) {
        std::vector<GameObject*> open{root};
        while (!open.empty()) {
            GameObject* go = open.back();
            open.pop_back();
            go->SetLayer(globe);
            for (Transform* child : go->transform().children()) {
                open.push_back(child->gameObject());
            }
        }
    }
    return root;
}

void Register() { Engine::Templates::Register(std::string(kName), [] { return Build(); }); }

}  // namespace MapSectionTemplate
