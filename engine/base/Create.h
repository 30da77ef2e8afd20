#pragma once

#include <utility>

namespace engine {

// The one way a class's create() ends: an object that initialised is handed to the autorelease
// pool, one that did not is released (its creator's reference is the only one) and nullptr is
// returned.
//
//     Sprite* Sprite::create(const std::string& file) {
//         return finishCreate(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
//     }
template <typename T>
T* finishCreate(T* object, bool initialised) {
    if (!initialised) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

template <typename T, typename Init>
T* finishCreate(T* object, Init&& init) {
    const bool initialised = std::forward<Init>(init)(object);
    return finishCreate(object, initialised);
}

}  // namespace engine
