#pragma once

#include <memory>
#include <string>

class TimestampServer;

// Where the game asks for the time: the command line's server, else the one the environment
// names, else a responder the host runs itself on a free loopback port (the desktop's default,
// so a player needs nothing else running).
class TimeServerChoice {
public:
    TimeServerChoice();
    ~TimeServerChoice();
    TimeServerChoice(const TimeServerChoice&) = delete;
    TimeServerChoice& operator=(const TimeServerChoice&) = delete;

    // False, with the reason in `error`, when the command line names a location that is not an
    // http or https address. An embedded responder that cannot start is logged and the build
    // default is kept.
    bool apply(const std::string& commandLineUrl, std::string& error);

    // The embedded responder, or null when another server was chosen.
    const TimestampServer* embedded() const { return server_.get(); }

private:
    std::unique_ptr<TimestampServer> server_;
};
