#pragma once

#include "app/command_line.h"

namespace mw::cli {

// Each prints to standard output, reports failures on standard error, and returns the exit status.
int RunAnalyze(const CommandLine &cl);
int RunReport(int &argc, char **argv, const CommandLine &cl);
int RunGenerate(const CommandLine &cl);

}  // namespace mw::cli
