#pragma once
// How many cores this process may run on: its own set where the system says (a process
// pinned to two cores of fifteen has two), else the machine's. At least 1.
namespace eng::sdl {
int usableCores();
}
