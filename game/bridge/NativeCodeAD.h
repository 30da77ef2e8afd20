#pragma once

// The game's calls into the platform shell's advertising class (ADynamic, Ast and Bead).
// Each forwards to the installed Shell; with none installed it is skipped and logged.
class NativeCodeAD {
public:
    static void initADynamic();
    static void initAst();
    static void initBead();
    static void notificationConversionAst();
    static void displayAst();
    static void nonDisplayAst();
    static void displayBead();
    static void displayADynamic(bool show);
    static void displayAstForResult();
};
