#pragma once

// The farm scene that hears the twitter-bonus timers and the loss of the trusted clock.
class FarmCoreDelegate {
public:
    virtual ~FarmCoreDelegate() = default;
    // The 60 s start timer has fired: the balloon may be shown from now on.
    virtual void delegate_unlockTwitterTimer() = 0;
    // The 180 s bonus window ran out without a tweet.
    virtual void delegate_timeupTwitterBonusTime() = 0;
    // The uptime went back or vanished: the farm core is no longer online and nothing can be
    // saved until a new time answer is accepted.
    virtual void delegate_lostTrustedClock() {}
};
