// Preloaded into a program, leaves the x87 unit at 53-bit precision before
// main runs, as a graphics runtime or a hook loaded into the process may.
namespace {

[[gnu::constructor]] void ReducePrecision() {
  const unsigned short control = 0x027F;
  __asm__ volatile("fldcw %0" : : "m"(control));
}

}  // namespace
