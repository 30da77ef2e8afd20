/*
 * Writes a played session as a script of steps, frames and outside inputs. Listeners collect
 * random values, uptimes and server answers in memory, while quiet frames are merely counted. Each
 * step or frame that needs those inputs first writes the older frames, then the inputs, so that a
 * replay has them queued before the moment that used them. The script opens with startsFrom and
 * launched, goes on with steps and pairs of frameBegins and frameEnds, and closes with finish,
 * which writes the expected final state.
 */
#include "SessionRecorder.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "HostInputs.h"
#include "engine/net/HttpClient.h"
#include "game/app/NativeEntryPoints.h"
#include "game/play/FarmSceneState.h"

namespace {

// The simulator's own step, so the recorder knows what its uptime will read.
constexpr double kSimulatorFrame = static_cast<double>(SessionRecorder::kFrame);
constexpr size_t kRandomsPerLine = 16;

// Exact enough that the simulator parses the very float back.
std::string number(float value) {
    // Seventeen significant digits identify a double, and so the float inside it: 0.1f is written
    // as 0.10000000149011612.
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", static_cast<double>(value));
    return text;
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string recordsJson(const std::map<std::string, engine::UserDefault::Value>& records) {
    std::string out = "{";
    for (const auto& [key, value] : records) {
        // Longer than the opening brace means an entry is already there, so a comma is due. The
        // array writers below use the same test.
        if (out.size() > 1)
            out += ", ";
        out += jsonString(key) + ": ";
        if (const auto* n = std::get_if<int64_t>(&value))
            out += std::to_string(*n);
        else
            out += jsonString(std::get<std::string>(value));
    }
    return out + "}";
}

std::string factoriesJson(const FarmSceneState& s) {
    std::string out = "[";
    for (const FarmSceneState::Factory& f : s.factories) {
        if (out.size() > 1)
            out += ", ";
        out += "{\"type\": " + std::to_string(f.type) + ", \"line\": " + std::to_string(f.line) +
               ", \"price\": " + std::to_string(f.price) +
               ", \"maxLine\": " + std::to_string(f.maxLine) + "}";
    }
    return out + "]";
}

std::string coinsJson(const FarmSceneState& s) {
    std::string out = "[";
    for (const FarmSceneState::Coin& c : s.coins) {
        if (out.size() > 1)
            out += ", ";
        out += "{\"type\": " + std::to_string(c.type) + ", \"x\": " + number(c.x) +
               ", \"y\": " + number(c.y) + ", \"z\": " + std::to_string(c.z) +
               ", \"touchable\": " + (c.touchable ? "true" : "false") +
               ", \"value\": " + std::to_string(c.value) + "}";
    }
    return out + "]";
}

// A key the script's words can carry: no blanks, and not read as a comment.
bool writableKey(const std::string& key) {
    if (key.empty() || key[0] == '#')
        return false;
    // Control characters are refused along with blanks, while the bytes of non-ASCII letters pass
    // because they are read as unsigned.
    for (unsigned char c : key) {
        if (c <= ' ')
            return false;
    }
    return true;
}

}  // namespace

// Returns null when the file cannot be opened, with the system's reason in the optional string. An
// existing file is emptied.
std::unique_ptr<SessionRecorder> SessionRecorder::open(const std::string& file, std::string* why) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) {
        if (why)
            *why = "cannot write " + file + ": " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<SessionRecorder>(new SessionRecorder(std::move(out)));
}

SessionRecorder::~SessionRecorder() {
    // The listeners hold a pointer to this object, so they are removed before anything else. A
    // recorder that never listened leaves the hooks as they are.
    if (listening_) {
        HostInputs::listen({}, {});
        engine::HttpClient::setAnswerObserver({});
        native::setShellAnswerListener({});
    }
    // A session that ended without its final state still keeps what was played.
    writeFrames();
    writePending();
    out_.flush();
}

// Each callback captures this object, so it has to stay at one address until its destructor
// unhooks them.
void SessionRecorder::listen() {
    listening_ = true;
    HostInputs::listen([this](uint32_t value) { randomDrawn(value); },
                       [this](int64_t seconds) { uptimeRead(seconds); });
    engine::HttpClient::setAnswerObserver([this](const engine::HttpRequest&,
                                                 const engine::HttpResponse& response) {
        timeAnswer(response.isSucceed(), response.getResponseCode(), response.getResponseData());
    });
    native::setShellAnswerListener([this](const char* name) { shellAnswer(name); });
}

// Keeps a text on one script line: a line break becomes a backslash and an n. Backslashes are
// doubled so that a literal backslash followed by n stays distinct.
std::string SessionRecorder::escapeText(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void SessionRecorder::line(const std::string& text) {
    // Flushed line by line (a few a second), so a game that dies keeps what was played.
    out_ << text << '\n' << std::flush;
}

// Turns the counted frames into one run line, so 90 frames become a run of about 1.5 seconds. The
// count returns to zero, and a second call writes nothing.
void SessionRecorder::writeFrames() {
    if (framesUnwritten_ == 0)
        return;
    // `run` takes seconds and steps llround(seconds / (1/60 s)) frames: exactly these.
    char text[64];
    std::snprintf(text, sizeof text, "run %.17g",
                  static_cast<double>(framesUnwritten_) * kSimulatorFrame);
    line(text);
    framesUnwritten_ = 0;
}

// Callers write the frames counted so far first; otherwise these inputs would land ahead of frames
// that never saw them. Random values follow the other inputs, 16 to a line: 40 values give lines
// of 16, 16 and 8.
void SessionRecorder::writePending() {
    for (const std::string& text : pending_)
        line(text);
    pending_.clear();
    for (size_t at = 0; at < randoms_.size(); at += kRandomsPerLine) {
        std::string text = "random";
        for (size_t i = at; i < randoms_.size() && i < at + kRandomsPerLine; ++i) {
            text += ' ';
            text += std::to_string(randoms_[i]);
        }
        line(text);
    }
    randoms_.clear();
}

// Writes the heading, one line for each record the script can carry, and the server's initial
// silence. A record left out is replaced by a comment, so the gap shows in the file.
void SessionRecorder::startsFrom(const std::map<std::string, engine::UserDefault::Value>& records) {
    line("# A session of the Plumvale window game, recorded by plumvale --record; replay it with");
    line("#   plumvale-sim FILE");
    line("# What the simulator assumes where the hosts differ:");
    line("# - every frame advanced the game by 1/60 s, as the simulator's `run` steps it (the");
    line("#   recording window steps it so, however fast the wall clock went);");
    line("# - touches are in design coordinates, so the window's size and its changes do not");
    line("#   matter; every finger is the simulator's one finger;");
    line("# - the prompts the window showed are not shown; the answers that reached the game");
    line("#   are the `shell` lines;");
    line("# - the time server holds every request until the frame its answer arrived in;");
    line("# - the uptime is set wherever the simulator's own would read otherwise, and every");
    line("#   random value the game drew is queued before the step that drew it.");
    line("# The records the session started from:");
    for (const auto& [key, value] : records) {
        if (!writableKey(key)) {
            line("# (a record whose key the script cannot carry is left out)");
            continue;
        }
        if (const auto* n = std::get_if<int64_t>(&value)) {
            // Tested in 64 bits, before the value could be cut down to the script's int.
            if (*n < std::numeric_limits<int32_t>::min() ||
                *n > std::numeric_limits<int32_t>::max()) {
                line("# (" + key + " holds " + std::to_string(*n) +
                     ", wider than the store's integers; left out)");
                continue;
            }
            line("record int " + key + " " + std::to_string(*n));
        } else {
            line("record text " + key + " " + escapeText(std::get<std::string>(value)));
        }
    }
    line("server silent");
}

void SessionRecorder::launched(int width, int height, const std::string& bootId) {
    // The boot line goes ahead of the launch, and is left out when there is no id.
    if (!bootId.empty())
        step("boot " + bootId);
    step("launch " + std::to_string(width) + " " + std::to_string(height));
}

void SessionRecorder::uptimeRead(int64_t seconds) {
    // What the simulator's shell would report now: inside a frame its uptime has already moved
    // by that frame; an uptime of 0 stays 0.
    double simulated = simulatorUptime_;
    if (inFrame_ && simulated > 0)
        simulated += kSimulatorFrame;
    // Only whole seconds count. Inside a frame, a simulated 100.99 has moved to about 101.007, so
    // a reading of 101 needs no line; a reading of 105 queues one and restarts the simulated clock
    // at 105.
    if (static_cast<int64_t>(std::floor(simulated)) == seconds)
        return;
    pending_.push_back("uptime " + std::to_string(seconds < 0 ? 0 : seconds));
    simulatorUptime_ = static_cast<double>(seconds < 0 ? 0 : seconds);
}

void SessionRecorder::randomDrawn(uint32_t value) {
    randoms_.push_back(value);
}

void SessionRecorder::timeAnswer(bool succeeded, long status, const std::vector<char>& body) {
    if (succeeded) {
        pending_.push_back("server body " + escapeText(std::string(body.begin(), body.end())));
    } else {
        // The game tells failures apart only from a good answer; a transfer that never got a
        // status (refused, timed out) is a 503 here.
        const long shown = status >= 100 && status <= 599 && status != 200 ? status : 503;
        pending_.push_back("server status " + std::to_string(shown));
    }
    // Later requests wait again until their own answers' frames.
    silenceAfterFrame_ = true;
}

void SessionRecorder::shellAnswer(const char* name) {
    // Copied and held until stepDone, which writes it as a step of its own. A null name clears it.
    shellAnswer_ = name ? name : "";
}

void SessionRecorder::touch(const char* phase, engine::Vec2 at) {
    step(std::string("touch ") + phase + " " + number(at.x) + " " + number(at.y));
}

// The order matters: frames already played, then the inputs gathered since, then the step that
// uses them.
void SessionRecorder::step(const std::string& text) {
    writeFrames();
    writePending();
    line(text);
}

// Call this once a step has been handled. Random values drawn while the game was answering are
// written ahead of the shell line.
void SessionRecorder::stepDone() {
    if (shellAnswer_.empty())
        return;
    step("shell " + shellAnswer_);
    shellAnswer_.clear();
}

void SessionRecorder::frameBegins() {
    inFrame_ = true;
}

void SessionRecorder::frameEnds() {
    inFrame_ = false;
    // Inputs gathered during this frame must precede it in the script, so it is counted only
    // afterwards. If 30 quiet frames are followed by one that draws random values, the script gets
    // a run for the 30, then the random line, and the new frame opens the next run.
    if (!pending_.empty() || !randoms_.empty()) {
        writeFrames();
        writePending();
    }
    ++framesUnwritten_;
    // Follows the simulator's clock, where an uptime of 0 does not advance.
    if (simulatorUptime_ > 0)
        simulatorUptime_ += kSimulatorFrame;
    if (silenceAfterFrame_) {
        // The frame that received the answer is written out first, so the server falls silent
        // after it and not before.
        writeFrames();
        line("server silent");
        silenceAfterFrame_ = false;
    }
}

void SessionRecorder::frameResized(int width, int height) {
    // Written out first so that the note stands at the point in the session where the resize
    // happened. It is a comment and changes nothing in the replay.
    writeFrames();
    writePending();
    line("# the window became " + std::to_string(width) + " x " + std::to_string(height) +
         "; the simulator keeps the launch frame");
}

void SessionRecorder::finish(const FarmSceneState* scene,
                             const std::map<std::string, engine::UserDefault::Value>& records) {
    // A second call would repeat the expectations, so it returns at once.
    if (finished_)
        return;
    finished_ = true;
    // The remaining frames and inputs go before the expectations, which describe the state after
    // them.
    writeFrames();
    writePending();
    line("# The state the window game reached:");
    // Without a farm scene only the records are checked.
    if (scene) {
        line("expect /scene " + jsonString(scene->scene));
        line("expect /score " + std::to_string(scene->score));
        line("expect /total " + std::to_string(scene->total));
        line("expect /level " + std::to_string(scene->level));
        line("expect /factories " + factoriesJson(*scene));
        line("expect /coins " + coinsJson(*scene));
    }
    line("expect /records " + recordsJson(records));
    line("state");
    out_.flush();
}
