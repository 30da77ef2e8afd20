/*
 * Holds one store batch open from construction on; commit() passes on the batch's answer and logs
 * a refusal.
 */
#include "game/store/SavePoint.h"

#include "engine/base/Log.h"

// Only the pointer is kept, so the text must outlive the save point, as a string literal does.
SavePoint::SavePoint(const char* what) : what_(what), batch_(engine::UserDefault::getInstance()) {}

SavePoint::Answer SavePoint::commit() {
    const Answer answer = batch_.commit();
    if (!answer)
        ENGINE_LOGW("SavePoint", "%s was not saved; its records stay as they were", what_);
    return answer;
}
