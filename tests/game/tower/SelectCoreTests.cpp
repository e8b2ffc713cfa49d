#include "game/tower/SelectCore.h"

#include "engine/core/Log.h"
#include "tests/game/tower/TowerScene.h"

namespace spinshot::test {
namespace {

class SelectCoreTest : public TowerScene
{
protected:
    SelectCoreTest()
    {
        GameObject& object = world.CreateObject("Core");
        select = &object.AddComponent<SelectCore>();
        filter = &object.AddComponent<MeshFilter>();
        for (int i = 0; i < 4; ++i)
            select->meshes.push_back(std::make_shared<Mesh>());
        filter->mesh = original;
    }

    MeshRef original = std::make_shared<Mesh>();
    SelectCore* select = nullptr;
    MeshFilter* filter = nullptr;
};

TEST_F(SelectCoreTest, ShowsTheChosenMeshInItsFilter)
{
    select->meshFilter = filter;
    select->ApplyCoreMesh(3);
    EXPECT_EQ(filter->mesh, select->meshes[3]);
}

TEST_F(SelectCoreTest, WithoutAFilterNothingChanges)
{
    select->ApplyCoreMesh(2);
    EXPECT_EQ(filter->mesh, original);
}

TEST_F(SelectCoreTest, IndexBeyondTheMeshesLogsAndKeepsTheMesh)
{
    select->meshFilter = filter;
    select->meshes.resize(2);
    Log::StartCapture();
    select->ApplyCoreMesh(3);
    EXPECT_TRUE(Log::CapturedContains("core holds 2 meshes"));
    Log::StopCapture();
    EXPECT_EQ(filter->mesh, original);
}

}  // namespace
}  // namespace spinshot::test
