#pragma once

// The farm scene, given one production tick per fever tick and told when fever time ends.
class FeverLayerDelegate {
public:
    virtual ~FeverLayerDelegate() = default;
    virtual void observedScheduleFeverTimeOnce(int elapsedTicks) = 0;
    virtual void observedScheduleFeverTimeEnd() = 0;
};
