// What the program chooses for itself before the toolkit starts: WebKit's renderer, and in a
// build without debugging (NDEBUG) the toolkit's release defaults, which its own main() would
// have applied: no assert handler (a failed toolkit assertion would open the toolkit's own modal
// box, outside the program's boxes) and no debug messages in the log.
#pragma once

// Called by the program's main() once, before the toolkit starts. The tests' and the window
// benchmarks' mains do not call it: they keep assertions on.
void MakeProgramStartChoices();
