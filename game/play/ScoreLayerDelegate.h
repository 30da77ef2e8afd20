#pragma once

#include "game/play/Leveles.h"

// The farm scene, told by the score board when the farm level rises.
class ScoreLayerDelegate {
public:
    virtual ~ScoreLayerDelegate() = default;
    virtual void observedLevelUp(LEVELES level) = 0;
};
