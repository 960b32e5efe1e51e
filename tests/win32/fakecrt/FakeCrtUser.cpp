// Makes the fake jvm.dll it is linked into import the fake C runtime: the import is
// resolved when the library is loaded, so the load fails where the C runtime is not
// found.
extern "C" __declspec(dllimport) int TarvelFakeCrtAnswer();

extern "C" __declspec(dllexport) int FakeJvmCrtAnswer() {
  return TarvelFakeCrtAnswer();
}
