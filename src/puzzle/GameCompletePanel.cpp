#include "puzzle/GameCompletePanel.h"

#include "puzzle/GameScene.h"

namespace ws {

void GameCompletePanel::Show(LevelHistory*) {
    if (GameScene* scene = GameScene::Instance()) scene->Load(false);
}

}  // namespace ws
