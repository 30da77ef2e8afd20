#pragma once

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/res/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

class OffscreenRenderer;

// An offscreen picture of nodes, drawn by the platform's offscreen renderer (no window needed).
// Between begin() and end() every visit(node) adds a node (with its children, where it stands in
// the world) to the picture; end() draws them over black, one design unit to one pixel. The node
// itself shows the last picture, anchored at its centre.
class RenderTexture : public Node {
public:
    enum class ImageFormat { JPEG, PNG };

    // An offscreen picture of width by height pixels.
    static RenderTexture* create(int width, int height);
    bool initWithSize(int width, int height);
    ~RenderTexture() override;

    // Starts a new picture.
    void begin();
    using Node::visit;
    // Adds the node and its children, where they stand in the world.
    void visit(Node* node);
    // Draws what was added over black into the picture.
    void end();

    // Writes the last picture to a file of that name in the writable directory; a name that is
    // not a plain content name (absolute, or with "..") is refused.
    bool saveToFile(const std::string& fileName, ImageFormat format);
    // Writes the last picture to a full path.
    bool saveToPath(const std::string& path, ImageFormat format);

    // The last picture.
    Texture* getTexture() const { return texture_.get(); }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }

    void draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
              Color3B color) override;

protected:
    RenderTexture();

private:
    std::unique_ptr<OffscreenRenderer> target_;
    DrawList pending_;
    bool drawing_ = false;
    RefPtr<Texture> texture_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace engine
