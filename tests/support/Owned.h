#pragma once

#include <utility>

#include "engine/base/RefPtr.h"

namespace testsupport {

// A Ref made with `new` for a test, its creator's reference handed to the RefPtr: for classes
// that have no create(), such as the coin counters and factory managers.
template <class T, class... Args>
engine::RefPtr<T> owned(Args&&... args) {
    engine::RefPtr<T> kept(new T(std::forward<Args>(args)...));
    kept->release();
    return kept;
}

}  // namespace testsupport
