#include "puzzle/DataManager.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace ws {
namespace {

TEST(DataManagerTest, GetPuzzleLevelParsesEntriesInsideTheList) {
    DataManager data;
    data.InitLevelList(LevelList::FromText("0#A#AB|0,0|E#AB\r\n\n1#B#CD|0,0|E#CD\n2#C#EF|0,0|E#EF\n"));
    ASSERT_EQ(data.LevelList.PuzzleLevelList.size(), 3u);
    EXPECT_EQ(data.LevelList.PuzzleLevelList[0], "0#A#AB|0,0|E#AB");

    for (int index : {-1, 3, INT_MIN, INT_MAX}) EXPECT_FALSE(data.GetPuzzleLevel(index)) << index;
    for (int index : {0, 2}) {
        auto level = data.GetPuzzleLevel(index);
        ASSERT_TRUE(level) << index;
        EXPECT_EQ(level->level, index);
    }
    // Each call gives a fresh level; changing one leaves the next alone.
    data.GetPuzzleLevel(1)->AllAnswerDataDic.Clear();
    EXPECT_EQ(data.GetPuzzleLevel(1)->AllAnswerDataDic.Size(), 1u);
}

TEST(DataManagerTest, InstanceLivesAsLongAsItsObject) {
    engine::Engine engine;
    EXPECT_EQ(DataManager::Instance(), nullptr);
    engine::GameObject* go = engine::GameObject::Create("DataManager");
    DataManager* data = go->AddComponent<DataManager>();
    EXPECT_EQ(DataManager::Instance(), data);
    engine::Object::DestroyImmediate(go);
    EXPECT_EQ(DataManager::Instance(), nullptr);
}

}  // namespace
}  // namespace ws
