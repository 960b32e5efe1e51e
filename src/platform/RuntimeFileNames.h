// The file names and path suffixes that runtime discovery and class-path assembly probe,
// in the platform's spelling (Windows: "\bin\classic\jvm.dll"; POSIX:
// "/bin/classic/libjvm.so").
#pragma once

namespace platform {

struct RuntimeFileNames {
  const char* Java11Library;       // "javai.dll", looked for on the search path
  const char* MSJavaSuffix;        // "\msjava.dll"
  const char* ClassicJvmSuffix;    // "\bin\classic\jvm.dll"
  const char* HotspotJvmSuffix;    // "\hotspot\jvm.dll"
  const char* BinJava11Suffix;     // "\bin\javai.dll"
  const char* ClassesSuffix;       // "\classes"
  const char* LibExtDirSuffix;     // "\lib\ext\"
  const char* LibDirSuffix;        // "\lib\"
};

extern const RuntimeFileNames RuntimeFiles;

}  // namespace platform
