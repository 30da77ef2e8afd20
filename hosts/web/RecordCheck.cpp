// The game's own judgement of imported records for the page (page/plumvale-transfer.js): the
// records of a file are handed over one by one, then held to RecordSchema exactly as the
// desktop's import holds them, so both refuse the same file with the same reason.
#include <emscripten.h>

#include <charconv>
#include <cstdint>
#include <string>

#include "game/store/RecordSchema.h"

namespace {

RecordSchema::Records records;
std::string answer;

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void plumvale_records_clear() {
    records.clear();
}

// The key and the text arrive as UTF-8 with their sizes (a text may hold a NUL).
EMSCRIPTEN_KEEPALIVE void plumvale_records_add_text(const char* key, size_t keySize,
                                                    const char* text, size_t textSize) {
    records[std::string(key, keySize)] = std::string(text, textSize);
}

// The integer as decimal text: a JS number cannot carry every 64-bit value. 0 when it is not one.
EMSCRIPTEN_KEEPALIVE int plumvale_records_add_integer(const char* key, size_t keySize,
                                                      const char* decimal) {
    int64_t value = 0;
    const std::string digits(decimal);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return 0;
    records[std::string(key, keySize)] = value;
    return 1;
}

// Empty when every record is what the game writes under its key, else the first complaint.
EMSCRIPTEN_KEEPALIVE const char* plumvale_records_check() {
    answer = RecordSchema::checkAll(records);
    return answer.c_str();
}

}  // extern "C"
