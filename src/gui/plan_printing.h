#pragma once

#include "gui/printing.h"
#include "trackers/plan_report.h"

namespace mw::gui {

// The weight control plan's report on the program's printer, without a print dialog; with no
// printer installed, into a PDF file the user names. False when nothing was printed; the planner
// tells the user nothing either way.
bool PrintPlan(const PrintEnvironment &env, const CPlanReport &report);

class CAthApp;

// Gives the planner dialogs of the program their printer: env.state.printPlan prints through env,
// whose state, font and services must outlive that state's dialogs.
void InstallPlanPrinting(const PrintEnvironment &env);
// The same for the running program: its printer and print font, its main window as the parent of
// the file dialog.
void InstallPlanPrinting(CAthApp &app);

}  // namespace mw::gui
