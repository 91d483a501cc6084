#pragma once

namespace mw::cli {

// Replaces this process by the window program with the same arguments (argv[0] too, so that the
// window is still named "ath" on the desktop). It is looked for where the installation puts it,
// relative to this program, then beside this program (a build tree). Returns only on failure, with
// the exit status, after saying why.
int ExecWindowProgram(char **argv);

}  // namespace mw::cli
