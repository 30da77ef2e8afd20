#pragma once

#include "engine/base/Geometry.h"

// The farm scene, given the begin, moves and end of each finger on the play field, in the
// scene's coordinates.
class TouchLayerDelegate {
public:
    virtual ~TouchLayerDelegate() = default;
    virtual void touchBegan(engine::Vec2 point) = 0;
    virtual void touchMoved(engine::Vec2 point) = 0;
    virtual void touchEnded(engine::Vec2 point) = 0;
};
