/*
 * Draws the running scene into an off-screen picture and saves it as a JPEG, and supplies the
 * banner height and the picture's path. screenShot() runs takeScreenShot() and, when that fails,
 * lets discardPicture() clear the file of that name.
 */
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "game/util/AppToolBox.h"
#include "game/util/WindowUtility.h"

namespace {

// The tweet hands the shell this path whether or not the picture was written; an earlier
// picture (or a half-written one) left there would be posted in place of this one.
void discardPicture(const char* fileName) {
    const std::string& dir = engine::FileUtils::getInstance().getWritablePath();
    // With an empty directory the path would be the bare name, which resolves against the working
    // directory and could hit an unrelated file.
    if (!fileName || dir.empty() || !engine::FileUtils::isContentName(fileName))
        return;
    // The error_code overloads report failure instead of throwing, so a file that cannot be
    // removed does not interrupt the caller.
    std::error_code ignored;
    const std::filesystem::path path = dir + fileName;
    // Only a regular file is removed; a directory of that name stays.
    if (std::filesystem::is_regular_file(path, ignored))
        std::filesystem::remove(path, ignored);
}

bool takeScreenShot(const char* fileName) {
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
    // The scene must be visited between begin() and end() to be drawn into the picture, and saving
    // waits until drawing has ended.
    picture->begin();
    picture->visit(scene);
    picture->end();
    return picture->saveToFile(fileName, engine::RenderTexture::ImageFormat::JPEG);
}

}  // namespace

float AppToolBox::getADynamicHeight() {
    return WindowUtility::resizeHeightOnDisplayType(kBannerHeight);
}

bool AppToolBox::screenShot(const char* fileName) {
    if (takeScreenShot(fileName))
        return true;
    discardPicture(fileName);
    return false;
}

std::string AppToolBox::filePathTempScreenShot(const char* fileName) {
    // A null name gives the directory alone, since appending a null pointer to a string is
    // undefined. discardPicture() joins directory and name the same way, so both must change
    // together.
    return engine::FileUtils::getInstance().getWritablePath() + (fileName ? fileName : "");
}
