/*
 * Tracks the most recently constructed application in a plain pointer that owns nothing.
 */
#include "engine/director/Application.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

Application* instance = nullptr;

}  // namespace

Application::Application() {
    if (instance)
        ENGINE_LOGW("app", "a second application object replaces the first");
    instance = this;
}

Application::~Application() {
    // A replaced application must not clear the pointer to its successor.
    if (instance == this)
        instance = nullptr;
}

Application* Application::getInstance() {
    return instance;
}

}  // namespace engine
