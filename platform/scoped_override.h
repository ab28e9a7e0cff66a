#pragma once
// Puts a replacement for one of the desktop's services in place for as long
// as the guard lives (tests use it for fakes); Current() is null otherwise.
namespace octaro::platform {

template <typename Service>
class ScopedOverride {
 public:
  explicit ScopedOverride(Service& replacement) : previous_(Slot()) { Slot() = &replacement; }
  ~ScopedOverride() { Slot() = previous_; }
  ScopedOverride(const ScopedOverride&) = delete;
  ScopedOverride& operator=(const ScopedOverride&) = delete;

  static Service* Current() { return Slot(); }

 private:
  static Service*& Slot() {
    static Service* slot = nullptr;
    return slot;
  }
  Service* previous_;
};

}  // namespace octaro::platform
