#pragma once
// The C++20 coroutine library types under their standard names. Older standard libraries (the
// browser build's) ship them only as <experimental/coroutine>; their compiler finds the traits
// there by itself, and the names the routines use are brought into std here.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif

// Symmetric transfer (await_suspend returning the next handle) compiles to a guaranteed tail call,
// which WebAssembly has only as an extension not every browser runs: there the next coroutine is
// resumed from inside await_suspend instead.
#ifdef __EMSCRIPTEN__
#define ENGINE_SYMMETRIC_TRANSFER 0
#else
#define ENGINE_SYMMETRIC_TRANSFER 1
#endif
