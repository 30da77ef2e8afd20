// The timestamp server's answer as the game reads it: any bytes at all.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "game/play/TimestampAnswer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<char> body(data, data + size);
    const std::optional<int64_t> parsed = TimestampAnswer::parse(body);
    const std::optional<int64_t> plausible = TimestampAnswer::plausibleTime(body);
    if (plausible &&
        (!parsed || *parsed != *plausible || !TimestampAnswer::isPlausible(*plausible)))
        fuzz::fail("a plausible time that is not the parsed one");
    if (parsed && TimestampAnswer::isPlausible(*parsed) && !plausible)
        fuzz::fail("a plausible parsed time refused");
    // Whatever was read is the decimal text at the start: it reads back the same.
    if (parsed) {
        const std::string text = std::to_string(*parsed);
        const std::optional<int64_t> again =
            TimestampAnswer::parse(std::vector<char>(text.begin(), text.end()));
        if (again != parsed)
            fuzz::fail("a parsed time does not read back");
    }
    return 0;
}
