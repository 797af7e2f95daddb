#pragma once

// The coroutine library types under one name. Standard libraries that predate C++20's
// <coroutine> (the browser build's libc++) carry the same types in std::experimental,
// and the compiler looks for them there.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#else
#error "this standard library has no coroutine support"
#endif
