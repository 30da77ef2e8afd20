/*
 * Maps a farm number to its scene's own factory function, or to the core's visit call. The two
 * switches stand apart, so a new farm needs its own case in both, or it falls to Edo.
 */
#include "game/play/FarmScenes.h"

#include "game/play/EdoGameScene.h"
#include "game/play/GameScene.h"
#include "game/play/ZGameScene.h"

engine::Scene* FarmScenes::build(FarmCore::FARM_TYPE farm) {
    switch (farm) {
        case FarmCore::JAPAN:
            return GameScene::scene();
        case FarmCore::ZIMBABWE:
            return ZGameScene::scene();
        default:
            return EdoGameScene::scene();
    }
}

bool FarmScenes::visit(FarmCore& core, FarmCore::FARM_TYPE farm) {
    switch (farm) {
        case FarmCore::JAPAN:
            return core.visitJapan();
        case FarmCore::ZIMBABWE:
            return core.visitZimbabwe();
        default:
            return core.visitEdo();
    }
}
