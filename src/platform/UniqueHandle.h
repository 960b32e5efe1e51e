// The one owner of an operating-system handle (a descriptor, a kernel handle, a search,
// a registry key, a library, a window, an icon, ...): it closes what it holds when it is
// destroyed or given another handle, and it can be moved but not copied.
//
// `Traits` says what the handle is and how it ends:
//   using Handle = ...;                    the handle's type
//   static Handle Invalid();               the value that holds nothing
//   static void Close(Handle handle);      ends a handle that is held
//   static bool IsValid(Handle handle);    optional: whether a value is held; without
//                                          it, any value but Invalid() is held
// The traits of each platform's handles live beside its API (posix/Posix.h,
// win32/Win32.h, ui/win32/Win32Ui.h).
#pragma once

#include <utility>

namespace platform {

template <typename Traits>
class UniqueHandle {
 public:
  using Handle = typename Traits::Handle;

  UniqueHandle() noexcept : FHandle(Traits::Invalid()) {}
  explicit UniqueHandle(Handle handle) noexcept : FHandle(handle) {}
  ~UniqueHandle() { Reset(); }

  UniqueHandle(UniqueHandle&& other) noexcept : FHandle(other.Release()) {}
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;

  Handle Get() const noexcept { return FHandle; }
  bool Valid() const noexcept { return IsHeld(FHandle); }

  // Closes the handle held, if any, and holds `handle` instead.
  void Reset(Handle handle = Traits::Invalid()) noexcept {
    const Handle old = std::exchange(FHandle, handle);
    if (IsHeld(old)) Traits::Close(old);
  }

  // Gives up the handle without closing it.
  Handle Release() noexcept { return std::exchange(FHandle, Traits::Invalid()); }

 private:
  static bool IsHeld(Handle handle) noexcept {
    if constexpr (requires { Traits::IsValid(handle); })
      return Traits::IsValid(handle);
    else
      return handle != Traits::Invalid();
  }

  Handle FHandle;
};

}  // namespace platform
