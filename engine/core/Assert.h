/*
 * Defines a check that prints the location, condition text and message to stderr and aborts, or
 * does nothing when NDEBUG is defined.
 */
#pragma once
// Programmer errors: on in debug builds and tests, compiled out in release.
#include <cstdio>
#include <cstdlib>

#ifndef NDEBUG
// The do/while makes it one statement, usable in an unbraced if with an else.
#define ENGINE_ASSERT(cond, message)                                                        \
    do {                                                                                    \
        if (!(cond)) {                                                                      \
            std::fprintf(stderr, "%s:%d: assertion failed: %s (%s)\n", __FILE__, __LINE__,  \
                         #cond, message);                                                   \
            std::abort();                                                                   \
        }                                                                                   \
    } while (false)
#else
// The condition is not evaluated here, so it must carry no needed side effects.
#define ENGINE_ASSERT(cond, message) ((void)0)
#endif
