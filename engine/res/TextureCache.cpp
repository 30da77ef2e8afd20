/*
 * Shares textures by name and keeps each cached object in place across reloads, so holders see new
 * pixels without fetching it again. addImage tries to size the file and defer its decode, and
 * falls back to load, which decodes at once or leaves an empty picture and reports it. fileBacked_
 * marks the entries that reloadAllTextures reads again from their files; the others only get a new
 * version.
 */
#include "engine/res/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

namespace engine {

namespace {
constexpr const char* kTag = "TextureCache";
}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

void TextureCache::addImages(const std::vector<std::string>& names) {
    for (const std::string& name : names)
        addImage(name);
}

void TextureCache::report(const std::string& name, const std::string& path,
                          const std::string& why) {
    if (!reported_.insert(name).second)
        return;
    if (path.empty()) {
        ENGINE_LOGE(kTag, "picture \"%s\" not found; showing nothing", name.c_str());
    } else {
        ENGINE_LOGE(kTag, "picture \"%s\" cannot be read (%s); showing nothing", name.c_str(),
                    why.c_str());
    }
}

bool TextureCache::load(Texture* texture, const std::string& name) {
    std::string path = FileUtils::getInstance().fullPathForFilename(name);
    std::string why;
    if (!path.empty() && texture->loadFile(path, &why)) {
        // A success forgets the earlier report, so a later failure of this name is logged again.
        reported_.erase(name);
        return true;
    }
    // A failed reload also ends here, replacing the old pixels with the empty picture.
    texture->clear();
    report(name, path, why);
    return false;
}

Texture* TextureCache::addImage(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end())
        return it->second.get();
    RefPtr<Texture> texture = Texture::create();
    // A PNG is only measured now; its pixels are decoded when first drawn or read.
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty() || !texture->loadFileLater(path))
        load(texture.get(), name);
    textures_[name] = texture;
    // Names that failed to load are marked too, so a reload tries their files again.
    fileBacked_.insert(name);
    return texture.get();
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (!texture)
        return;
    textures_[key] = texture;
    // A key that once named a file must lose its mark, or a reload would overwrite the given
    // texture.
    fileBacked_.erase(key);
}

Texture* TextureCache::textureForKey(const std::string& key) const {
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(key);
    fileBacked_.erase(key);
}

void TextureCache::reloadAllTextures() {
    for (auto& [name, texture] : textures_) {
        if (fileBacked_.count(name)) {
            // Success and failure both raise the version, so no invalidate is needed here.
            load(texture.get(), name);
        } else {
            texture->invalidate();
        }
    }
    // The shared empty texture is not in the map, so the loop misses it.
    if (empty_)
        empty_->invalidate();
}

void TextureCache::removeAll() {
    textures_.clear();
    fileBacked_.clear();
    reported_.clear();
}

Texture* TextureCache::emptyTexture() {
    if (!empty_)
        empty_ = Texture::create();
    return empty_.get();
}

}  // namespace engine
