#pragma once

// The farm scene, told which play-screen button was pressed.
class BackgroundLayerDelegate {
public:
    virtual ~BackgroundLayerDelegate() = default;
    virtual void clickedShopButton() = 0;
    virtual void clickedTwitterButton() = 0;
    virtual void clickedGameCenterButton() = 0;
    virtual void clickedChangeFarmButton() = 0;
    virtual void clickedNotChangeFarmButton() = 0;
};
