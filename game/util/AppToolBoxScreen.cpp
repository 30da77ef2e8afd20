#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "game/util/AppToolBox.h"
#include "game/util/WindowUtility.h"

float AppToolBox::getADynamicHeight() {
    return WindowUtility::resizeHeightOnDisplayType(kBannerHeight);
}

bool AppToolBox::screenShot(const char* fileName) {
    engine::Director& director = engine::Director::getInstance();
    engine::Scene* scene = director.getRunningScene();
    if (!scene || !fileName) {
        ENGINE_LOGW("AppToolBox", "no scene to take a screenshot of");
        return false;
    }
    engine::Size size = director.getWinSize();
    auto* picture =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!picture)
        return false;
    picture->setPosition(size.width / 2, size.height / 2);
    picture->begin();
    picture->visit(scene);
    picture->end();
    return picture->saveToFile(fileName, engine::RenderTexture::ImageFormat::JPEG);
}

std::string AppToolBox::filePathTempScreenShot(const char* fileName) {
    return engine::FileUtils::getInstance().getWritablePath() + (fileName ? fileName : "");
}
