/*
 * Sends each advertising call to the installed Shell through one local helper that adds the class
 * name. Every method passes its own name, used for the log line when no shell is installed, and a
 * lambda that makes the matching Shell call.
 */
#include "game/bridge/NativeCodeAD.h"

#include "game/bridge/ShellCall.h"

namespace {

constexpr const char* kClass = "NativeCodeAD";

void forward(const char* method, auto call) {
    forwardToShell(kClass, method, call);
}

}  // namespace

void NativeCodeAD::initADynamic() {
    forward("initADynamic", [](Shell& s) { s.initADynamic(); });
}
void NativeCodeAD::initAst() {
    forward("initAst", [](Shell& s) { s.initAst(); });
}
void NativeCodeAD::initBead() {
    forward("initBead", [](Shell& s) { s.initBead(); });
}
void NativeCodeAD::notificationConversionAst() {
    forward("notificationConversionAst", [](Shell& s) { s.notificationConversionAst(); });
}
void NativeCodeAD::displayAst() {
    forward("displayAst", [](Shell& s) { s.displayAst(); });
}
void NativeCodeAD::nonDisplayAst() {
    forward("nonDisplayAst", [](Shell& s) { s.nonDisplayAst(); });
}
void NativeCodeAD::displayBead() {
    forward("displayBead", [](Shell& s) { s.displayBead(); });
}
// The lambda can capture by reference because forwardToShell() runs it before returning and does
// not keep it.
void NativeCodeAD::displayADynamic(bool show) {
    forward("displayADynamic", [&](Shell& s) { s.displayADynamic(show); });
}
void NativeCodeAD::displayAstForResult() {
    forward("displayAstForResult", [](Shell& s) { s.displayAstForResult(); });
}
