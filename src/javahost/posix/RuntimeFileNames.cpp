// The runtime library names and suffixes of a Java installation on POSIX: the Windows
// names with '/' for '\' and "libNAME.so" for "NAME.dll".
#include "javahost/RuntimeFileNames.h"

namespace javahost {

const RuntimeFileNames RuntimeFiles = {
    "libjavai.so",             // Java11Library
    "/libmsjava.so",           // MSJavaSuffix
    "/bin/classic/libjvm.so",  // ClassicJvmSuffix
    "/hotspot/libjvm.so",      // HotspotJvmSuffix
    "/bin/libjavai.so",        // BinJava11Suffix
    "/classes",                // ClassesSuffix
    "/lib/ext/",               // LibExtDirSuffix
    "/lib/",                   // LibDirSuffix
    "/lib/modules",            // ModulesImageSuffix
    "/release",                // ReleaseFileSuffix
};

// Java 9 and later keep the VM in lib/<vm>/; Java 8 in jre/lib/<arch>/<vm>/.
const char* const HomeLibrarySuffixes[] = {
    "/lib/server/libjvm.so",
    "/lib/client/libjvm.so",
    "/lib/zero/libjvm.so",
    "/jre/lib/amd64/server/libjvm.so",
};
const std::size_t HomeLibrarySuffixCount = sizeof HomeLibrarySuffixes / sizeof *HomeLibrarySuffixes;

}  // namespace javahost
