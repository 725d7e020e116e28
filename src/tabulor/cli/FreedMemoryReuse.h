#pragma once

// Keeps the memory a run frees for the next piece of work instead of handing it back to the system.
void KeepFreedMemoryForReuse();
