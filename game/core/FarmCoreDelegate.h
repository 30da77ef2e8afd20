#pragma once

// The farm scene that hears the twitter-bonus timers.
class FarmCoreDelegate {
public:
    virtual ~FarmCoreDelegate() = default;
    // The 60 s start timer has fired: the balloon may be shown from now on.
    virtual void delegate_unlockTwitterTimer() = 0;
    // The 180 s bonus window ran out without a tweet.
    virtual void delegate_timeupTwitterBonusTime() = 0;
};
