#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

// The simulator's timestamp responder: a real HTTP server on a loopback port whose answer the
// script sets. It answers a body with status 200, or a bare status, or holds every request
// unanswered ("silent") until the script picks another answer; "refuse" is a second loopback
// port that is bound but never listens, so a connection to it is refused at once.
class ScriptedTimeServer {
public:
    enum class Mode { Body, Status, Silent, Refuse };

    ScriptedTimeServer();
    ~ScriptedTimeServer();
    ScriptedTimeServer(const ScriptedTimeServer&) = delete;
    ScriptedTimeServer& operator=(const ScriptedTimeServer&) = delete;

    // Listens on 127.0.0.1 and binds the refusing port; false with the reason when it cannot.
    bool start(std::string* why);
    void stop();

    // From now on: 200 with this body; a bare status; no answer; connections refused. Requests
    // held by silence are answered as the new mode says (503 when connections are now refused).
    void answerBody(std::string body);
    void answerStatus(int status);
    void beSilent();
    void refuse();

    Mode mode() const;
    // Where the game should ask: the listening port, or the refusing one.
    std::string baseUrl() const;
    // Requests held unanswered right now.
    int heldRequests() const;
    // Requests that reached the server so far.
    int receivedRequests() const;

private:
    void handle(int& status, std::string& body);
    void setMode(Mode mode);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    int refusingSocket_ = -1;
    int refusingPort_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable modeChanged_;
    Mode mode_ = Mode::Body;
    std::string body_;
    int status_ = 200;
    int held_ = 0;
    uint64_t silence_ = 0;  // counts the ends of silence; a held request waits for the next
    int received_ = 0;
    bool stopping_ = false;
};
