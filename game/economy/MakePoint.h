#pragma once

// Where new Edo coins are thrown from; the factory manager only passes it through.
enum MAKE_POINT : int {
    MAKE_POINT_FACTORY = 0,
    MAKE_POINT_LUCKY_MACHINE = 1,
};
