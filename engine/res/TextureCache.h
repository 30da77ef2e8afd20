#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/res/Texture.h"

namespace engine {

// Textures by content name. A picture that is missing or cannot be decoded is logged once per
// name and stands in as an empty 1 x 1 texture, so callers never see null.
class TextureCache {
public:
    // The one texture cache of the process.
    static TextureCache& getInstance();

    // The cached texture of the name, loading it through FileUtils on first use.
    Texture* addImage(const std::string& name);
    // Loads every picture of the list not cached yet (the launch's preloads), as addImage does.
    void addImages(const std::vector<std::string>& names);
    // A texture made elsewhere (a rendered text, a render texture), cached under a key.
    void addTexture(const std::string& key, Texture* texture);
    Texture* textureForKey(const std::string& key) const;  // null when not cached
    void removeTextureForKey(const std::string& key);
    // Re-reads every file-backed texture in place (sprites keep their texture objects) and makes
    // every renderer upload again.
    void reloadAllTextures();
    void removeAll();

    // The shared empty 1 x 1 texture used where no picture can be had.
    Texture* emptyTexture();

    // How many textures are held.
    size_t size() const { return textures_.size(); }

private:
    bool load(Texture* texture, const std::string& name);
    // Logs a picture that could not be had, once per name.
    void report(const std::string& name, const std::string& path, const std::string& why);

    std::map<std::string, RefPtr<Texture>> textures_;
    std::set<std::string> fileBacked_;
    std::set<std::string> reported_;
    RefPtr<Texture> empty_;
};

}  // namespace engine
