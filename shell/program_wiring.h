#pragma once

namespace vexa {

// Connects the parts that cannot call each other directly: the plot draws into the
// graphics window and shows the result panel and the status line of the shell.
void wireProgram();

}  // namespace vexa
