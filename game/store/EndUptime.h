#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The device's uptime when a farm's end time was saved, with the identity of that boot of the
// device (empty where the platform gives none). Within one boot the uptime since then bounds the
// time away whatever a server answers. Saved as one text record beside the end time, "UPTIME" or
// "UPTIME BOOT", so the two halves can never come from different saves.
struct EndUptime {
    int64_t uptime = 0;
    std::string bootId;

    // A boot identity kept in the record: 1 to 64 printable characters, no blanks. Anything else
    // the platform reports is not an identity and is kept as none.
    static std::string usableBootId(const std::string& reported);

    std::string format() const;
    // Nothing for text that was not written by format() from a positive uptime (a damaged record
    // counts as absent: the server's answer alone then decides, as for a store written before).
    static std::optional<EndUptime> parse(const std::string& text);

    bool operator==(const EndUptime&) const = default;
};
