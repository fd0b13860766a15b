#pragma once

// C++20 coroutines under one set of names. The browser build's libc++ 14 has them only as the
// Coroutines TS (<experimental/coroutine>), whose names the compiler also looks up there; the names the
// engine uses are brought into std so the same code compiles on both.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
