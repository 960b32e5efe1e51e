// The file names and path suffixes that runtime discovery and class-path assembly probe,
// in the platform's spelling (Windows: "\bin\classic\jvm.dll"; POSIX:
// "/bin/classic/libjvm.so").
#pragma once

#include <cstddef>

namespace javahost {

struct RuntimeFileNames {
  const char* Java11Library;       // "javai.dll", looked for on the search path
  const char* MSJavaSuffix;        // "\msjava.dll"
  const char* ClassicJvmSuffix;    // "\bin\classic\jvm.dll"
  const char* HotspotJvmSuffix;    // "\hotspot\jvm.dll"
  const char* BinJava11Suffix;     // "\bin\javai.dll"
  const char* ClassesSuffix;       // "\classes"
  const char* LibExtDirSuffix;     // "\lib\ext\"
  const char* LibDirSuffix;        // "\lib\"
  const char* ModulesImageSuffix;  // "\lib\modules": the class image of Java 9 and later
  const char* ReleaseFileSuffix;   // "\release": the home's version description
};

extern const RuntimeFileNames RuntimeFiles;

// The name Java gives the machine the launcher is built for, as its os.arch property
// says it ("amd64", "aarch64", "ppc64le", "i386", ...; Windows: "amd64", "x86",
// "aarch64"), chosen when the launcher is compiled; empty for a machine it does not
// know.
extern const char* const JavaMachineName;

// Where a runtime home of today keeps its VM library, in the order they are tried
// (Windows: "\bin\server\jvm.dll", "\bin\client\jvm.dll", "\jre\bin\server\jvm.dll",
// "\jre\bin\client\jvm.dll"; POSIX: "/lib/server/libjvm.so", "/lib/client/libjvm.so",
// "/lib/zero/libjvm.so", and Java 8's "/jre/lib/<JavaMachineName>/server/libjvm.so"
// when the machine's name is known).
extern const char* const HomeLibrarySuffixes[];
extern const std::size_t HomeLibrarySuffixCount;

}  // namespace javahost
