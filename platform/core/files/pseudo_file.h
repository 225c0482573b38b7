#pragma once
// Files of the kernel's own file systems (/proc, /sys and their kin): their
// sizes do not tell what a read gives, and writing one is a command to the
// kernel, not a save. The program neither opens nor writes them.

// Whether the open descriptor is a file on one of the kernel's pseudo file
// systems.
bool IsKernelPseudoFile(int fd);
