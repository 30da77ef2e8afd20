#pragma once

namespace engine {

// The game's application object: the engine calls its hooks. There is one; constructing it
// makes it the instance that getInstance() returns.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application, or null before one is made.
    static Application* getInstance();

    // Called once when the engine starts; false stops the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
