#include "engine/res/TextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

namespace engine {

namespace {
constexpr const char* kTag = "TextureCache";
// Enough to use a phone's cores; more only adds threads that wait on the disk.
constexpr size_t kDecodeThreads = 8;
}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache instance;
    return instance;
}

void TextureCache::addImages(const std::vector<std::string>& names) {
    struct Job {
        std::string name;
        std::string path;
        SDL_Surface* decoded = nullptr;
        std::string why;
    };
    std::vector<Job> jobs;
    std::set<std::string> queued;
    for (const std::string& name : names) {
        if (textures_.count(name) || !queued.insert(name).second)
            continue;
        jobs.push_back({name, FileUtils::getInstance().fullPathForFilename(name), nullptr, {}});
    }
    if (jobs.empty())
        return;
    // The decoders are set up once here: their lazy set-up is not safe on several threads.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::atomic<size_t> next{0};
    auto decode = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            if (!jobs[i].path.empty())
                jobs[i].decoded = Texture::decodeFile(jobs[i].path, &jobs[i].why);
        }
    };
    const size_t threads = std::min<size_t>(
        {std::max(1u, std::thread::hardware_concurrency()), kDecodeThreads, jobs.size()});
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < threads; ++i)
        helpers.emplace_back(decode);
    decode();
    for (std::thread& helper : helpers)
        helper.join();

    for (Job& job : jobs) {
        RefPtr<Texture> texture = Texture::create();
        if (job.decoded) {
            texture->adoptDecoded(job.decoded);
            reported_.erase(job.name);
        } else {
            report(job.name, job.path, job.why);
        }
        textures_[job.name] = texture;
        fileBacked_.insert(job.name);
    }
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
    if (!path.empty() && texture->loadFile(path)) {
        reported_.erase(name);
        return true;
    }
    texture->clear();
    report(name, path, path.empty() ? "" : IMG_GetError());
    return false;
}

Texture* TextureCache::addImage(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end())
        return it->second.get();
    RefPtr<Texture> texture = Texture::create();
    load(texture.get(), name);
    textures_[name] = texture;
    fileBacked_.insert(name);
    return texture.get();
}

void TextureCache::addTexture(const std::string& key, Texture* texture) {
    if (!texture)
        return;
    textures_[key] = texture;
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
            load(texture.get(), name);
        } else {
            texture->invalidate();
        }
    }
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
