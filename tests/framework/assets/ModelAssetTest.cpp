/*
 * Checks how a JSON document becomes a ModelAsset and how that becomes engine objects. Decode
 * gives a model or an error text, so the tests assert on the model first and print the error if it
 * is absent. Dump has to produce text that Decode reads back to the same values, and Instantiate
 * builds the GameObject tree, with mesh components where a node has a mesh. The documents are
 * glued together from small string pieces, so that a refused one can break a single rule.
 */
#include "framework/assets/ModelAsset.h"

#include "platform/engine/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

#include <string>

using AssetBundles::ModelAsset;

namespace {

class ModelAssetTest : public EngineFixture {};

// One triangle, as the downloaded models spell a mesh.
const std::string kTriangle =
    R"({"vertices": [0,0,0, 0,0,-1, 0,0,  1,0,0, 0,0,-1, 1,0,  0,1,0, 0,0,-1, 0,1], "indices": [0,1,2]})";

// The extra text goes in just before the closing brace and must bring its own leading comma:
// Node("Hair", ", \"active\": false") gives {"name": "Hair", "active": false}. The name is not
// escaped.
std::string Node(const std::string& name, const std::string& extra = "")
{
    return R"({"name": ")" + name + "\"" + extra + "}";
}

TEST_F(ModelAssetTest, DecodesAHierarchyOfPartRenderersAndItsMaterial)
{
    // The three children cover a part with a mesh, an inactive part with a mesh and a bare node.
    // Their order in the text is the order of the children checked below.
    const std::string doc = R"({"root": {"name": "Figure", "children": [)" + Node("Top", R"(, "mesh": )" + kTriangle) +
                            "," + Node("Hair", R"(, "active": false, "mesh": )" + kTriangle) + "," +
                            Node("Bones") + R"(]}, "material": {"color": [0.5, 0.25, 1], "texture": "Textures/cloth"}})";
    const auto decoded = ModelAsset::Decode(doc);
    ASSERT_TRUE(decoded.model) << decoded.error;
    const ModelAsset& model = *decoded.model;
    ASSERT_TRUE(model.root);
    EXPECT_EQ(model.root->name, "Figure");
    ASSERT_EQ(model.root->children.size(), 3u);
    const auto& top = model.root->children[0];
    ASSERT_TRUE(top.mesh);
    // A vertex takes eight numbers: position, normal, then uv. The 24 numbers of the triangle make
    // 3 vertices, and the ninth number is the second vertex's x, which is 1.
    EXPECT_EQ(top.mesh->vertices.size(), 3u);
    EXPECT_EQ(top.mesh->indices, (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_FLOAT_EQ(top.mesh->vertices[1].position.x, 1.0f);
    EXPECT_FLOAT_EQ(top.mesh->vertices[2].uv.y, 1.0f);
    EXPECT_FLOAT_EQ(top.mesh->bounds().max().y, 1.0f);
    EXPECT_FALSE(model.root->children[1].active);
    EXPECT_FALSE(model.root->children[2].mesh);
    ASSERT_TRUE(model.material);
    // The document gives only three colour numbers, so the alpha of 1 is filled in by Decode.
    EXPECT_EQ(model.material->color, Engine::Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(model.material->texture, "Textures/cloth");

    // A material on its own is an asset too.
    const auto material = ModelAsset::Decode(R"({"material": {"color": [0, 0, 0, 0.5]}})");
    ASSERT_TRUE(material.model) << material.error;
    EXPECT_FALSE(material.model->root);
    EXPECT_EQ(material.model->material->color, Engine::Color(0, 0, 0, 0.5f));
    // Without a root there is nothing to build, so a caller has to expect a null result from a
    // model that decoded well.
    EXPECT_EQ(material.model->Instantiate(), nullptr);
}

TEST_F(ModelAssetTest, ADumpedModelDecodesAsItWas)
{
    // The alpha of 0.75 differs from the default of 1, so a Dump that dropped it would be noticed.
    const auto original = ModelAsset::Decode(R"({"root": {"name": "Figure", "children": [)" +
                                             Node("Hair", R"(, "active": false, "mesh": )" + kTriangle) +
                                             R"(]}, "material": {"color": [0.5, 0.25, 1, 0.75], "texture": "T/x"}})");
    ASSERT_TRUE(original.model) << original.error;
    const auto again = ModelAsset::Decode(original.model->Dump());
    ASSERT_TRUE(again.model) << again.error;
    // The child count is not asserted first; at() throws on an empty list where plain indexing
    // would read outside it.
    const auto& hair = again.model->root->children.at(0);
    EXPECT_EQ(hair.name, "Hair");
    EXPECT_FALSE(hair.active);
    const auto& was = original.model->root->children[0].mesh;
    ASSERT_TRUE(hair.mesh);
    EXPECT_EQ(hair.mesh->indices, was->indices);
    ASSERT_EQ(hair.mesh->vertices.size(), was->vertices.size());
    // Compared exactly, not with a float tolerance: the text from Dump must carry enough digits to
    // restore the same value.
    EXPECT_EQ(hair.mesh->vertices[2].uv.y, was->vertices[2].uv.y);
    EXPECT_EQ(hair.mesh->vertices[1].normal.z, was->vertices[1].normal.z);
    EXPECT_EQ(again.model->material->color, original.model->material->color);
    EXPECT_EQ(again.model->material->texture, "T/x");
}

TEST_F(ModelAssetTest, RefusesADocumentThatBreaksAnyRule)
{
    std::string deep = Node("Leaf");
    // The leaf plus kMaxDepth wrappers makes a chain of kMaxDepth + 1 nodes, built from the inside
    // out.
    for (std::size_t i = 0; i < ModelAsset::kMaxDepth; ++i) {
        deep = Node("N", R"(, "children": [)" + deep + "]");
    }
    std::string crowd;
    // The <= makes kMaxNodes + 1 children, and the root that holds them comes on top of that.
    for (std::size_t i = 0; i <= ModelAsset::kMaxNodes; ++i) {
        crowd += (i ? "," : "") + Node("N");
    }
    // Each mesh is fine alone; together they pass the model's vertex bound.
    const std::string big = [] {
        std::string v;
        // With a bound of 10, each mesh would get 10 / 2 + 1 = 6 vertices: within the bound alone,
        // but 12 for the two.
        for (std::size_t i = 0; i < ModelAsset::kMaxVertices / 2 + 1; ++i) {
            v += i ? ",0,0,0,0,0,0,0,0" : "0,0,0,0,0,0,0,0";
        }
        return R"({"vertices": [)" + v + R"(], "indices": [0,0,0]})";
    }();
    struct Case {
        const char* what;
        std::string doc;
        // A fragment of the expected message, enough to tell which rule refused the document.
        const char* error;
    };
    const Case cases[] = {
        {"not JSON", "{\"root\": [", "not JSON"},
        {"not an object", "[1, 2]", "not a model document"},
        {"nothing in it", "{}", "neither a model nor a material"},
        {"a nameless node", R"({"root": {"active": true}})", "usable name"},
        {"a name with a control character", R"({"root": {"name": "a\u0001b"}})", "usable name"},
        {"a name too long", "{\"root\": " + Node(std::string(ModelAsset::kMaxNameBytes + 1, 'x')) + "}",
         "usable name"},
        {"an index past the vertices",
         "{\"root\": " + Node("Top", R"(, "mesh": {"vertices": [0,0,0,0,0,0,0,0], "indices": [0,0,1]})") + "}",
         "index outside"},
        {"a negative index",
         "{\"root\": " + Node("Top", R"(, "mesh": {"vertices": [0,0,0,0,0,0,0,0], "indices": [0,0,-1]})") + "}",
         "index outside"},
        {"a partial vertex", "{\"root\": " + Node("Top", R"(, "mesh": {"vertices": [0,0,0], "indices": [0,0,0]})") + "}",
         "partial"},
        {"a partial triangle",
         "{\"root\": " + Node("Top", R"(, "mesh": {"vertices": [0,0,0,0,0,0,0,0], "indices": [0,0]})") + "}", "partial"},
        {"a number beyond a float",
         "{\"root\": " + Node("Top", R"(, "mesh": {"vertices": [1e40,0,0,0,0,0,0,0], "indices": [0,0,0]})") + "}",
         "finite number"},
        {"a mesh without indices", "{\"root\": " + Node("Top", R"(, "mesh": {"vertices": []})") + "}", "lacks"},
        {"nodes nested too deep", "{\"root\": " + deep + "}", "deeper than"},
        {"too many nodes", "{\"root\": " + Node("Root", R"(, "children": [)" + crowd + "]") + "}", "nodes"},
        {"too many vertices in all",
         "{\"root\": " + Node("R", ", \"children\": [" + Node("A", ", \"mesh\": " + big) + "," +
                                       Node("B", ", \"mesh\": " + big) + "]") + "}",
         "too many vertices"},
        {"a broken child spoils the model", "{\"root\": " + Node("R", R"(, "children": [{"name": 3}])") + "}",
         "usable name"},
        {"a texture climbing out", R"({"material": {"texture": "../../etc/passwd"}})", "safe picture name"},
        {"a colour out of range", R"({"material": {"color": [2, 0, 0]}})", "out of 0..1"},
        {"a colour too short", R"({"material": {"color": [1, 0]}})", "three or four"},
    };
    for (const Case& c : cases) {
        const auto decoded = ModelAsset::Decode(c.doc);
        EXPECT_FALSE(decoded.model) << c.what;
        // Being refused is not enough: a document turned down for some other reason fails here.
        EXPECT_NE(decoded.error.find(c.error), std::string::npos) << c.what << ": " << decoded.error;
    }
}

TEST_F(ModelAssetTest, ACopyIsTheHierarchyWithItsRenderersAndActiveFlags)
{
    // Body has no mesh of its own but holds Top, so the copy must keep plain nodes too, or the
    // path Body/Top would not resolve.
    const std::string doc = R"({"root": {"name": "Figure", "children": [)" +
                            Node("Body", R"(, "children": [)" + Node("Top", R"(, "mesh": )" + kTriangle) + "]") + "," +
                            Node("Hair", R"(, "active": false, "mesh": )" + kTriangle) +
                            R"(]}, "material": {"color": [0, 1, 0]}})";
    const auto decoded = ModelAsset::Decode(doc);
    ASSERT_TRUE(decoded.model) << decoded.error;
    Engine::GameObject* holder = Engine::GameObject::Create("Holder");
    Engine::GameObject* copy = decoded.model->Instantiate(&holder->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &holder->transform());
    Engine::Transform* top = copy->transform().Find("Body/Top");
    // Find has to return the inactive child as well, since its flag is checked next.
    Engine::Transform* hair = copy->transform().Find("Hair");
    ASSERT_TRUE(top && hair);
    EXPECT_FALSE(hair->gameObject()->activeSelf());
    // The index path children[0].children[0] is Body, then Top, the same node that was found by
    // name.
    EXPECT_EQ(top->gameObject()->GetComponent<Engine::MeshFilter>()->sharedMesh(),
              decoded.model->root->children[0].children[0].mesh);
    // The material belongs to the model as a whole, and its colour is passed on to the part's
    // renderer.
    EXPECT_EQ(top->gameObject()->GetComponent<Engine::MeshRenderer>()->color, Engine::Color(0, 1, 0));
    EXPECT_EQ(copy->transform().Find("Body")->gameObject()->GetComponent<Engine::MeshRenderer>(), nullptr);
    // The argument true takes in inactive objects; without it Hair would be skipped and the count
    // would be 1 instead of 2.
    EXPECT_EQ(copy->GetComponentsInChildren<Engine::MeshRenderer>(true).size(), 2u);
}

}  // namespace
