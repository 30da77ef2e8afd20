/*
 * Records nodes into a draw list and renders that list offscreen in one go. The calls must come as
 * begin(), any number of visit(node), then end(), with drawing_ marking the open stretch. end()
 * renders the pending list into target_ and copies the pixels to texture_; draw() shows that
 * texture, while the save methods read the target again.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Viewport.h"
#include "engine/res/FileUtils.h"
#include "engine/res/ImageEncoder.h"

namespace engine {

namespace {
constexpr const char* kTag = "RenderTexture";
}

// Defined here, where OffscreenRenderer is a complete type; the unique_ptr member could not be
// destroyed from the header's forward declaration.
RenderTexture::RenderTexture() = default;
RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    return finishCreate(rt, rt->initWithSize(width, height));
}

bool RenderTexture::initWithSize(int width, int height) {
    if (!Node::init())
        return false;
    // Zero or negative sizes become 1, so create(0, 50) gives a 1 by 50 picture.
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    target_ = OffscreenRenderer::create(width_, height_);
    if (!target_)
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Size(static_cast<float>(width_), static_cast<float>(height_)));
    texture_ = Texture::create();
    return true;
}

// A second begin() before end() drops the nodes added so far.
void RenderTexture::begin() {
    pending_.clear();
    drawing_ = true;
}

void RenderTexture::visit(Node* node) {
    if (!node)
        return;
    if (!drawing_) {
        ENGINE_LOGW(kTag, "visit outside begin/end ignored");
        return;
    }
    // visit() composes the node's own transform onto its parent's, so the parent's world transform
    // has to be supplied here; a node without a parent starts from identity.
    Node* parent = node->getParent();
    node->visit(pending_, parent ? parent->nodeToWorldTransform() : AffineTransform::identity());
}

// Without an open begin() this does nothing and the last picture stays.
void RenderTexture::end() {
    if (!drawing_)
        return;
    drawing_ = false;
    const Size size(static_cast<float>(width_), static_cast<float>(height_));
    target_->render(pending_, Viewport::showAll(size, size));
    pending_.clear();
    // The same Texture object is refilled each time, so a pointer from getTexture() shows the new
    // picture too.
    texture_->setImage(target_->readImage());
}

bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat format) {
    if (!FileUtils::isContentName(fileName)) {
        ENGINE_LOGE(kTag, "\"%s\" is not a file name inside the writable directory",
                    fileName.c_str());
        return false;
    }
    // The name is appended directly, so the directory string has to end with its separator.
    const std::string& dir = FileUtils::getInstance().getWritablePath();
    if (dir.empty()) {
        ENGINE_LOGE(kTag, "no writable directory to save \"%s\" in", fileName.c_str());
        return false;
    }
    return saveToPath(dir + fileName, format);
}

// Reads the rendered target, so nodes added since begin() are missing until end() has run. A
// failed write is logged with the encoder's reason and answered with false.
bool RenderTexture::saveToPath(const std::string& path, ImageFormat format) {
    std::string why;
    const Image picture = target_->readImage();
    const bool ok = format == ImageFormat::JPEG ? encodeJPG(picture, path, 90, &why)
                                                : encodePNG(picture, path, &why);
    if (!ok)
        ENGINE_LOGE(kTag, "cannot write \"%s\": %s", path.c_str(), why.c_str());
    return ok;
}

void RenderTexture::draw(DrawList& list, const AffineTransform& toWorld, uint8_t opacity,
                         Color3B color) {
    if (opacity == 0)
        return;
    // Uses the pixel size, not the content size, so changing the latter does not stretch the
    // picture.
    const Size size(static_cast<float>(width_), static_cast<float>(height_));
    list.addRect(toWorld, size, Color4B{color.r, color.g, color.b, opacity}, texture_.get());
}

}  // namespace engine
