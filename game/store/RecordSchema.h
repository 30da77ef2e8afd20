#pragma once

#include <map>
#include <string>

#include "engine/store/UserDefault.h"

// What every saved record may hold: its kind (a store integer, a 32- or 64-bit number kept as
// decimal text, free text) and its range. An imported save is held to it key by key, so a file
// the game would misread never replaces a good save. Keys the game does not know are let
// through: it never reads them.
class RecordSchema {
public:
    using Records = std::map<std::string, engine::UserDefault::Value>;

    // Empty when the record is what the game writes under that key, else one line saying why
    // not ("record \"gamescore_file\" is -5, outside 0 to 999999999999999999").
    static std::string check(const std::string& key, const engine::UserDefault::Value& value);
    // The first complaint about any of the records, or empty.
    static std::string checkAll(const Records& records);
    // Whether the game reads this key.
    static bool knows(const std::string& key);
};
