#pragma once

// The boot counter behind the launch prompts: each launch that reaches play is counted in
// "file_boot_count", and the count decides when the review prompt and the maker's other-apps
// prompt show. The application object owns one; the farm scenes reach it through active(), so
// a scene built without an application (tests, tools) counts nothing.
class BootPrompts {
public:
    BootPrompts();
    ~BootPrompts();
    BootPrompts(const BootPrompts&) = delete;
    BootPrompts& operator=(const BootPrompts&) = delete;

    // The counter of the running application, or none.
    static BootPrompts* active();

    // Counts this launch in "file_boot_count" and keeps the count for act().
    void countUp();
    // The launch prompts for the kept count (notifier, review, other apps); clears the count.
    void act();
    // Whether the boot that offers the review prompt has been reached.
    static bool finishedReviewAlert();

    int count() const { return count_; }
    void clear() { count_ = 0; }

private:
    int count_ = 0;
};
