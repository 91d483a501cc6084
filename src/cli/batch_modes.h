#pragma once

#include "app/command_line.h"

namespace mw::cli {

// Each prints to standard output, reports failures on standard error as "ath: FILE: message", and
// returns the exit status: kExitDone, kExitFileFailed when a file could not be read or written.
int RunAnalyze(const CommandLine &cl);
int RunSummary(const CommandLine &cl);
int RunExportCsv(const CommandLine &cl);
int RunGenerate(const CommandLine &cl);
int RunFindFood(const CommandLine &cl);
// The one mode of these that needs Qt (fonts and the PDF writer): it runs in the window program.
int RunReport(int &argc, char **argv, const CommandLine &cl);

}  // namespace mw::cli
