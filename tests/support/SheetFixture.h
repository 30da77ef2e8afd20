#pragma once

#include <string>

#include "tests/support/PictureFixtures.h"

namespace testsupport {

// A content root in a temp dir with a 128 x 64 sheet ("sheet.png" + "sheet.plist") of four
// frames, plus "other.png" (16 x 16). Frames:
//   "coin.png"   rect {{2,4},{30,28}}, offset {1,-2}, source size {32,32}
//   "note.png"   rect {{40,0},{48,24}}, untrimmed
//   "turned.png" rect {{96,0},{10,20}}, rotated
//   "flash.png"  rect {{0,40},{8,8}}, untrimmed
// The content root and search paths are put back and the caches emptied at the end.
class SheetFixture {
public:
    SheetFixture();
    ~SheetFixture();

    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
};

}  // namespace testsupport
