// The simulator's script language: any bytes as a script, cut into lines and words as the
// simulator does, then run by a real simulator, except the lines that would start the game or
// write a file (each input would then take seconds, or write anywhere).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "ScriptLine.h"
#include "Simulator.h"

namespace {

std::unique_ptr<Simulator> simulator;

bool runnable(const ScriptLine& line) {
    if (line.isEmpty())
        return true;
    const std::string& command = line.command();
    return command != "launch" && command != "screenshot";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    Simulator::Options options;
    options.dataDir = (fuzz::scratch() / "data").string();
    options.contentDir = (fuzz::scratch() / "content").string();
    simulator = std::make_unique<Simulator>(options);
    std::string why;
    if (!simulator->start(&why))
        fuzz::fail(("the simulator did not start: " + why).c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string script(reinterpret_cast<const char*>(data), size);
    std::istringstream lines(script);
    std::string text;
    std::string kept;
    int number = 0;
    while (std::getline(lines, text)) {
        const ScriptLine line = ScriptLine::parse(++number, text);
        if (!line.isEmpty() && line.command().empty())
            fuzz::fail("an empty command word");
        for (size_t i = 0; !line.isEmpty() && i < line.argumentCount(); ++i) {
            (void)parseInteger(line.argument(i));
            (void)parseReal(line.argument(i));
        }
        for (size_t n = 0; n <= line.words.size(); ++n)
            (void)line.textAfter(n);
        kept += runnable(line) ? text : std::string();
        kept += '\n';
    }
    std::istringstream filtered(kept);
    std::ostringstream out;
    const int status = simulator->run(filtered, out);
    if (status != Simulator::kPassed && status != Simulator::kExpectationFailed &&
        status != Simulator::kScriptError && status != Simulator::kCannotStart)
        fuzz::fail("an exit status outside the documented ones");
    return 0;
}
