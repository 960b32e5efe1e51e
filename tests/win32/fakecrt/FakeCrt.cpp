// A library that stands in for the C runtime that a jvm.dll of today imports from the
// bin folder of its runtime home (vcruntime140.dll, msvcp140.dll, msvcr100.dll).
extern "C" __declspec(dllexport) int TarvelFakeCrtAnswer() {
  return 42;
}
