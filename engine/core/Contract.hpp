#pragma once
// Checks of the engine's contracts, on in debug builds (no NDEBUG): a broken one logs what broke
// and where, then aborts, instead of running on into undefined behaviour. Release builds keep
// only the code around them.
namespace eng::detail {
[[noreturn]] void contractBroken(const char* what, const char* file, int line);
} // namespace eng::detail

#ifdef NDEBUG
#define ENG_CONTRACT(cond, what) ((void)0)
#else
#define ENG_CONTRACT(cond, what) ((cond) ? (void)0 : ::eng::detail::contractBroken(what, __FILE__, __LINE__))
#endif
