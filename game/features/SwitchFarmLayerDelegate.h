#pragma once

// What the travel board asks of its farm scene: travel to a farm (the scene marks it visited,
// saves and fades to the other farm's scene) or take the screen back after the board closed.
class SwitchFarmLayerDelegate {
public:
    virtual ~SwitchFarmLayerDelegate() = default;
    virtual void delegate_goJapan() = 0;
    virtual void delegate_goZimbabwe() = 0;
    virtual void delegate_goEdo() = 0;
    virtual void delegate_closedSwitchFarmBoard() = 0;
};
