/*
 * Builds small scenes of mesh renderers, gathers them into a DrawList and checks the batches and
 * per-instance data that come out. The fixture holds the meshes and one list; a test changes the
 * scene, calls Gather again and only then reads batches, instances or background, since the list
 * shows the scene as it stood at the last gather. Batches are found by shared mesh pointer and
 * index into one common instance array. Several tests pick a renderer by its position in creation
 * order, so the order in which the stage is built matters to them.
 */
#include "engine/render/DrawList.h"

#include "engine/core/MathUtil.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/common/WorldFixture.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace spinshot {
namespace {

constexpr int kSegmentsPerTier = 16;
constexpr float kTierStep = 0.6f;

// Gives a mesh one shared, read-only owner. Tests compare these pointers, so two calls with equal
// geometry would count as two different meshes.
MeshRef Share(Mesh mesh)
{
    return std::make_shared<const Mesh>(std::move(mesh));
}

// A small scene shaped like a stage: a road, a sky, and a tower of tiers of segments, each
// segment with a material of its own as the game gives them.
class DrawListTest : public WorldFixture
{
protected:
    // The returned object already has both filter and renderer, so it is ready for the next
    // gather. A null material is accepted and leaves the renderer without one; a null parent puts
    // the object at the top level.
    GameObject& AddDrawn(std::string name, const MeshRef& mesh, MaterialRef material,
                         Transform* parent = nullptr)
    {
        GameObject& object = GameObject::Create(std::move(name), parent);
        object.AddComponent<MeshFilter>().mesh = mesh;
        object.AddComponent<MeshRenderer>().material = std::move(material);
        return object;
    }

    // Creation order is part of the contract: the tests index FindObjectsOfType<MeshRenderer>()
    // with Road at 0, Sky at 1, segment k of tier t at 2 + 16 * t + k, and Core last. Index 20 is
    // thus segment 2 of tier 1. Adding a drawn object before the segments would shift all those
    // indices.
    void BuildStage(int tiers)
    {
        AddDrawn("Road", road, MakeMaterial("Ground", Color(0.9f, 0.8f, 0.6f, 1.0f)));
        // The third argument picks the gradient shader, which is what takes the sky out of the
        // batches. It reuses the road mesh on purpose, so a sky that leaked into the batches would
        // show up in the road's count.
        MaterialRef sky = MakeMaterial("Background", Color(0.6f, 0.8f, 1.0f, 1.0f), "Gradient");
        sky->SetColor("_Color2", Color(1.0f));
        AddDrawn("Sky", road, sky);
        GameObject& tower = GameObject::Create("Tower");
        for (int t = 0; t < tiers; ++t) {
            GameObject& tier =
                GameObject::Create("Tier" + std::to_string(t), &tower.GetTransform());
            tier.GetTransform().SetLocalPosition({0.0f, kTierStep * static_cast<float>(t), 0.0f});
            for (int k = 0; k < kSegmentsPerTier; ++k) {
                // Each segment gets a separate material object, so grouping by material would
                // yield 16 batches per tier instead of one for the whole tower.
                GameObject& piece =
                    AddDrawn("Segment" + std::to_string(k), segment,
                             MakeMaterial("Unpainted", Color(0.9f)), &tier.GetTransform());
                // 16 steps of 22.5 degrees close the full circle. The turn is the only local
                // change to a segment, so the segments of a tier share its position.
                piece.GetTransform().SetLocalRotation(math::Yaw(22.5f * static_cast<float>(k)));
            }
        }
        AddDrawn("Core", core, MakeMaterial("Core", Color(1.0f, 0.8f, 0.3f, 1.0f)),
                 &tower.GetTransform());
    }

    // Feeds the list from the engine's enabled renderers, not from a scene search. Call it after
    // every scene change that a check depends on.
    const DrawList& Gather()
    {
        list.Gather(EnabledList<MeshRenderer>::Items());
        return list;
    }

    // The batch drawing `mesh`, or nullptr; fails the test when there are two.
    const DrawBatch* BatchOf(const MeshRef& mesh)
    {
        const DrawBatch* found = nullptr;
        for (const DrawBatch& batch : list.Batches())
            if (batch.mesh == mesh) {
                EXPECT_EQ(found, nullptr) << "two batches of mesh " << mesh->name;
                found = &batch;
            }
        // Points into the list's own batches, so look it up again after each Gather instead of
        // keeping it.
        return found;
    }
    // A mesh with no batch counts as 0, which lets tests assert absence without a null check.
    int InstancesOf(const MeshRef& mesh)
    {
        const DrawBatch* batch = BatchOf(mesh);
        return batch != nullptr ? batch->instanceCount : 0;
    }

    // The fixture is built anew for each test, so these pointers and the list start fresh every
    // time. The three distinct meshes are what make three batches of a full stage.
    MeshRef road = Share(MeshFactory::Box({-1.0f, -0.4f, 0.0f}, {1.0f, 0.0f, 10.0f}));
    MeshRef segment = Share(MeshFactory::RingSector(0.35f, 1.1f, -11.0f, 11.0f, -0.28f, 0.28f, 2));
    MeshRef core = Share(MeshFactory::Cone(8, 0.6f, 0.0f, 0.7f));
    DrawList list;
};

class DrawListTierCount : public DrawListTest, public testing::WithParamInterface<int>
{};

// Road, segments and core: three batches, however tall the tower.
TEST_P(DrawListTierCount, BatchesStayAtOnePerMeshAsTheTowerGrows)
{
    int tiers = GetParam();
    BuildStage(tiers);
    Gather();

    EXPECT_EQ(list.Batches().size(), 3u);
    const DrawBatch* segments = BatchOf(segment);
    ASSERT_NE(segments, nullptr);
    EXPECT_EQ(segments->instanceCount, tiers * kSegmentsPerTier);
    // The 2 are the road and the core; the sky adds no instance. With 40 tiers that is 640 + 2 =
    // 642.
    EXPECT_EQ(list.Instances().size(), static_cast<std::size_t>(tiers * kSegmentsPerTier + 2));
    // Batches share the instance array without overlapping.
    int covered = 0;
    for (const DrawBatch& batch : list.Batches()) {
        // Each batch must start exactly where the previous one ended, the first at 0. This rules
        // out gaps as well as overlaps, and the sum after the loop rules out unclaimed instances
        // at the end.
        EXPECT_EQ(batch.firstInstance, covered);
        covered += batch.instanceCount;
    }
    EXPECT_EQ(covered, static_cast<int>(list.Instances().size()));
}

INSTANTIATE_TEST_SUITE_P(Tiers, DrawListTierCount, testing::Values(1, 2, 40, 150));

TEST_F(DrawListTest, InstancesCarryEachObjectsOwnColourAndPlace)
{
    BuildStage(2);
    // Index 20 lies in the second tier, at height 0.6, so its place differs from that of the first
    // tier's segments at height 0.
    GameObject& painted = world.FindObjectsOfType<MeshRenderer>()[20]->GetGameObject();
    Color paint(1.0f, 0.4f, 0.35f, 1.0f);
    painted.GetComponent<MeshRenderer>()->material = MakeMaterial("Sigment", paint);
    Gather();

    const DrawBatch* segments = BatchOf(segment);
    ASSERT_NE(segments, nullptr);
    int paintedCount = 0;
    glm::vec3 paintedPlace(0.0f);
    for (int k = 0; k < segments->instanceCount; ++k) {
        const DrawInstance& instance = list.Instances()[segments->firstInstance + k];
        // Segments are told apart by colour, as the order of instances inside a batch is not
        // assumed. The squared distance of 1e-10 allows a difference of about 1e-5.
        if (ColorDistanceSquared(instance.color, paint) < 1e-10f) {
            ++paintedCount;
            // Column 3 of a glm matrix holds the translation, here the world position.
            paintedPlace = glm::vec3(instance.model[3]);
        } else {
            EXPECT_LT(ColorDistanceSquared(instance.color, Color(0.9f)), 1e-10f);
        }
    }
    EXPECT_EQ(paintedCount, 1);
    glm::vec3 expected = painted.GetTransform().Position();
    EXPECT_LT(glm::length(paintedPlace - expected), 1e-5f);
    EXPECT_FLOAT_EQ(expected.y, kTierStep) << "the second tier's segment";
}

// A material's pattern rides on each of its instances and splits no batch: painted segments
// with stripes are drawn in the same call as unpainted ones without, and a pattern laid on the
// shared material later shows in the next gather.
TEST_F(DrawListTest, InstancesCarryTheirMaterialsPatternInTheSameBatch)
{
    BuildStage(2);
    MaterialRef paint = MakeMaterial("Sigment", Color(1.0f, 0.4f, 0.35f, 1.0f));
    std::vector<MeshRenderer*> renderers = world.FindObjectsOfType<MeshRenderer>();
    // All three indices fall in the second tier (18 to 33), so they are segments and neither road,
    // sky nor core.
    for (int k : {20, 21, 30})
        renderers[static_cast<std::size_t>(k)]->material = paint;
    // First gather without a pattern: every instance, painted or not, has to carry the zero
    // vector, which is the baseline for the second one.
    Gather();
    ASSERT_EQ(list.Batches().size(), 3u);
    for (const DrawInstance& instance : list.Instances())
        EXPECT_EQ(instance.pattern, glm::vec4(0.0f));

    // Changes the shared material only; no renderer is touched, so the three segments can pick it
    // up only through the material they point to.
    paint->pattern = {PatternKind::Stripes, 0.07f, 45.0f, 0.5f};
    Gather();
    EXPECT_EQ(list.Batches().size(), 3u);
    const DrawBatch* segments = BatchOf(segment);
    ASSERT_NE(segments, nullptr);
    int striped = 0;
    for (int k = 0; k < segments->instanceCount; ++k) {
        const DrawInstance& instance = list.Instances()[segments->firstInstance + k];
        bool painted = ColorDistanceSquared(instance.color, paint->GetColor()) < 1e-10f;
        if (!painted) {
            EXPECT_EQ(instance.pattern, glm::vec4(0.0f));
            continue;
        }
        ++striped;
        EXPECT_EQ(instance.pattern.x, static_cast<float>(PatternKind::Stripes));
        EXPECT_FLOAT_EQ(instance.pattern.y, 0.07f);
        // The material holds the angle in degrees and the instance in radians: 45 becomes about
        // 0.785.
        EXPECT_FLOAT_EQ(instance.pattern.z, glm::radians(45.0f));
        EXPECT_FLOAT_EQ(instance.pattern.w, 0.5f);
    }
    EXPECT_EQ(striped, 3);
}

TEST_F(DrawListTest, AFlashIsLaidOverTheDrawnColourButNotOverTheShownOne)
{
    BuildStage(1);
    MeshRenderer& renderer = *world.FindObjectsOfType<MeshRenderer>()[5];  // a segment
    Color paint(1.0f, 0.4f, 0.2f, 1.0f);
    renderer.material = MakeMaterial("Sigment", paint);

    struct Case
    {
        Color flash;
        Color drawn;
    };
    // The flash's alpha is the weight of a blend from paint to flash, not an opacity, so the drawn
    // alpha stays 1. At 0.5 towards white, green goes from 0.4 to 0.7 and blue from 0.2 to 0.6. A
    // weight of 3 must act like 1; unclamped, red would end at 1 - 3 = -2.
    for (const Case& c : {Case{Color(1.0f, 1.0f, 1.0f, 0.0f), paint},
                          Case{Color(1.0f, 1.0f, 1.0f, 0.5f), Color(1.0f, 0.7f, 0.6f, 1.0f)},
                          Case{Color(0.0f, 0.0f, 1.0f, 1.0f), Color(0.0f, 0.0f, 1.0f, 1.0f)},
                          Case{Color(0.0f, 0.0f, 1.0f, 3.0f), Color(0.0f, 0.0f, 1.0f, 1.0f)}}) {
        renderer.flashColor = c.flash;
        Gather();
        const DrawBatch* segments = BatchOf(segment);
        ASSERT_NE(segments, nullptr);
        int drawnCount = 0;
        for (int k = 0; k < segments->instanceCount; ++k) {
            const Color& color = list.Instances()[segments->firstInstance + k].color;
            // Every expected colour is far from the 0.9 grey of the other segments, so whatever is
            // not grey is the flashed one.
            if (ColorDistanceSquared(color, Color(0.9f)) > 1e-10f) {
                ++drawnCount;
                EXPECT_LT(ColorDistanceSquared(color, c.drawn), 1e-10f)
                    << "flash alpha " << c.flash.a;
            }
        }
        EXPECT_EQ(drawnCount, 1);
        EXPECT_EQ(renderer.ShownColor(), paint) << "rules read the material alone";
    }
}

TEST_F(DrawListTest, LaterRecoloursAndReplacedMeshFiltersShowInTheNextGather)
{
    MaterialRef shared = MakeMaterial("Shared", Color(0.2f, 0.3f, 0.4f, 1.0f));
    GameObject& first = AddDrawn("First", road, shared);
    AddDrawn("Second", road, shared);
    Gather();

    Color recolour(0.7f, 0.1f, 0.1f, 1.0f);
    // Recolours through the material after it was already gathered once; both objects must follow,
    // which fails if colours are kept from the first gather.
    shared->SetColor(Material::kMainColor, recolour);
    Gather();
    ASSERT_EQ(InstancesOf(road), 2);
    for (const DrawInstance& instance : list.Instances())
        EXPECT_LT(ColorDistanceSquared(instance.color, recolour), 1e-10f);

    // The filter a renderer drew through is gone; the one that replaces it is drawn.
    world.Destroy(*first.GetComponent<MeshFilter>());
    // The first object still has its renderer but no mesh to draw, so it drops out and the second
    // remains.
    Gather();
    EXPECT_EQ(InstancesOf(road), 1);
    first.AddComponent<MeshFilter>().mesh = core;
    Gather();
    EXPECT_EQ(InstancesOf(road), 1);
    EXPECT_EQ(InstancesOf(core), 1);
}

TEST_F(DrawListTest, InactiveDisabledAndDestroyedObjectsAreLeftOut)
{
    BuildStage(3);
    // Renderer 2 is the first segment, and its root is the tower. The tower's children are tiers 0
    // to 2, then the core.
    Transform& tower = world.FindObjectsOfType<MeshRenderer>()[2]->GetTransform().Root();
    Transform& firstTier = tower.Child(0);
    firstTier.GetGameObject().SetActive(false);
    tower.Child(1).Child(0).GetGameObject().GetComponent<MeshRenderer>()->SetEnabled(false);
    world.Destroy(tower.Child(2).Child(5).GetGameObject());
    Gather();
    // 48 segments less the 16 of the hidden tier, the disabled one in tier 1 and the destroyed one
    // in tier 2: 30.
    EXPECT_EQ(InstancesOf(segment), 3 * kSegmentsPerTier - kSegmentsPerTier - 2);

    firstTier.GetGameObject().SetActive(true);
    Gather();
    // Showing the tier brings back its 16, giving 46; the disabled and the destroyed segment stay
    // out.
    EXPECT_EQ(InstancesOf(segment), 3 * kSegmentsPerTier - 2);

    // A tower hidden whole costs no batch at all.
    tower.GetGameObject().SetActive(false);
    Gather();
    // The core hangs under the tower and goes with it, and the sky is no batch, so the road's is
    // the one left.
    EXPECT_EQ(list.Batches().size(), 1u);
}

TEST_F(DrawListTest, TheGradientMaterialIsTheBackgroundNotABatch)
{
    BuildStage(1);
    Gather();
    ASSERT_NE(list.Background(), nullptr);
    EXPECT_EQ(list.Background()->name, "Background");
    for (const DrawBatch& batch : list.Batches())
        EXPECT_NE(batch.shader, DrawList::kGradientShader);
    EXPECT_EQ(InstancesOf(road), 1) << "the sky shares the road's mesh but not its batch";
}

// Objects split into batches exactly where the draw state differs: mesh, shader, shadows.
TEST_F(DrawListTest, BatchesSplitByMeshShaderAndShadowCasting)
{
    MaterialRef lit = MakeMaterial("Lit", Color(1.0f));
    MaterialRef unlit = MakeMaterial("Unlit", Color(1.0f), "Unlit");
    AddDrawn("A", core, lit);
    AddDrawn("B", core, lit);
    AddDrawn("C", core, unlit);
    AddDrawn("D", core, lit).GetComponent<MeshRenderer>()->castShadows = false;
    AddDrawn("E", road, lit);
    // It has to land in the same batch as E; a different default shader would make a fifth batch.
    AddDrawn("F", road, nullptr);  // no material draws white, with the lit shader
    // Neither this object, which has no filter, nor the one with an empty mesh may add a batch or
    // an instance.
    GameObject& bare = GameObject::Create("NoFilter");
    bare.AddComponent<MeshRenderer>().material = lit;
    AddDrawn("Empty", std::make_shared<const Mesh>(), lit);
    Gather();

    // The four are A with B, C for its shader, D for its shadows, and E with F: 2 + 1 + 1 + 2 = 6
    // instances.
    ASSERT_EQ(list.Batches().size(), 4u);
    int total = 0;
    for (const DrawBatch& batch : list.Batches()) {
        total += batch.instanceCount;
        if (batch.mesh == core && batch.shader == "Lit" && batch.castShadows)
            EXPECT_EQ(batch.instanceCount, 2);
        else if (batch.mesh == road)
            EXPECT_EQ(batch.instanceCount, 2);
        else
            EXPECT_EQ(batch.instanceCount, 1);
    }
    EXPECT_EQ(total, 6);
}

}  // namespace
}  // namespace spinshot
