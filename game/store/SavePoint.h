#pragma once

#include "engine/store/UserDefault.h"

// One save point of the game: the records written while it is open are committed together by
// commit(), or not at all (a kill, a refused write, a save point left without commit()). One
// opened inside another joins it. Inside a save point a backup's true only means "staged": what
// was kept is commit()'s answer, and only a Saved answer may be acted upon.
class SavePoint {
public:
    using Answer = engine::WriteAnswer;

    // `what` names the save point in the log line of a refusal.
    explicit SavePoint(const char* what);
    ~SavePoint() = default;
    SavePoint(const SavePoint&) = delete;
    SavePoint& operator=(const SavePoint&) = delete;

    // Saved once every write inside is on the disk; Staged when joined to an outer save point
    // (that one's commit decides); Refused, logged, with every record left as it was.
    [[nodiscard]] Answer commit();

private:
    const char* what_;
    engine::UserDefault::Batch batch_;
};
