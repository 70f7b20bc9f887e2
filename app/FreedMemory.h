// SPDX-License-Identifier: MIT

#pragma once

namespace vexlo {

// Hands the memory the program has freed back to the system. The allocator
// keeps what was freed for later use, and a clock that idles for days after
// a start-up or a dialog would hold it all that time.
void GiveBackFreedMemory();

// The same, once the events being handled now are done.
void GiveBackFreedMemorySoon();

} // namespace vexlo
