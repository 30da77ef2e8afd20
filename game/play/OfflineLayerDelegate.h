#pragma once

// The farm scene that owns the offline screen. The screen only draws, so it tells nothing.
class OfflineLayerDelegate {
public:
    virtual ~OfflineLayerDelegate() = default;
};
