#pragma once
// The script worker's sandbox, entered once it is connected: limits on
// address space, CPU time and open files; death with the parent (and an end
// at once when the parent is already gone); then a system-call filter that
// leaves reading and writing the descriptors it has, memory, clocks and
// exiting. False when a step failed (the worker then ends).
bool EnterWorkerSandbox();
