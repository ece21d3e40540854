#pragma once
// Kel is a shared library offered to other programs as well; only what is
// marked KEL_API leaves it, everything else stays private to the library.
#if defined(_WIN32)
#if defined(Kel_EXPORTS)
#define KEL_API __declspec(dllexport)
#else
#define KEL_API __declspec(dllimport)
#endif
#else
#define KEL_API __attribute__((visibility("default")))
#endif
