// Runs a Java class's static main in this process, the way the launcher starts its
// hosted application: the runtime found by discovery (the registry file named by
// TARVEL_REGISTRY, e.g. written by scripts/register-java), the default class path
// (JARS_DIR, CLASSPATH, the current directory), then TJavaRuntime::RunMain.
//
//   vm_run_java_main <main class> [argument line]...
//
// Each argument after the class becomes one line of the argument list. Exits 0 when main
// returned, 1 with "error: <message>" on standard error when the start failed.
#include <cstdio>
#include <exception>

#include "javahost/JavaRuntime.h"
#include "platform/Exception.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <main class> [argument line]...\n", argv[0]);
    return 2;
  }
  const TStringList lines(argv + 2, argv + argc);
  try {
    TJavaRuntime::Instance()->RunMain(argv[1], &lines);
  } catch (const Exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  std::fflush(stdout);
  return 0;
}
