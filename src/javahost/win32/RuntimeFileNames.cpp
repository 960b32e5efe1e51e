// The runtime library names and suffixes of a Windows Java installation.
#include "javahost/RuntimeFileNames.h"

namespace javahost {

const RuntimeFileNames RuntimeFiles = {
    "javai.dll",                // Java11Library
    "\\msjava.dll",             // MSJavaSuffix
    "\\bin\\classic\\jvm.dll",  // ClassicJvmSuffix
    "\\hotspot\\jvm.dll",       // HotspotJvmSuffix
    "\\bin\\javai.dll",         // BinJava11Suffix
    "\\classes",                // ClassesSuffix
    "\\lib\\ext\\",             // LibExtDirSuffix
    "\\lib\\",                  // LibDirSuffix
    "\\lib\\modules",           // ModulesImageSuffix
    "\\release",                // ReleaseFileSuffix
};

// Java's name for the launcher's machine; a Windows runtime keeps no folder of that name.
const char* const JavaMachineName =
#if defined(_M_ARM64) || defined(__aarch64__)
    "aarch64";
#elif defined(_WIN64)
    "amd64";
#else
    "x86";
#endif

// A JDK of Java 9 and later, or a JRE: bin\<vm>\; a JDK of Java 8 and earlier: jre\bin\<vm>\.
const char* const HomeLibrarySuffixes[] = {
    "\\bin\\server\\jvm.dll",
    "\\bin\\client\\jvm.dll",
    "\\jre\\bin\\server\\jvm.dll",
    "\\jre\\bin\\client\\jvm.dll",
};
const std::size_t HomeLibrarySuffixCount = sizeof HomeLibrarySuffixes / sizeof *HomeLibrarySuffixes;

}  // namespace javahost
