// The runtime library names and suffixes of a Java installation on POSIX: the Windows
// names with '/' for '\' and "libNAME.so" for "NAME.dll".
#include "platform/RuntimeFileNames.h"

namespace platform {

const RuntimeFileNames RuntimeFiles = {
    "libjavai.so",             // Java11Library
    "/libmsjava.so",           // MSJavaSuffix
    "/bin/classic/libjvm.so",  // ClassicJvmSuffix
    "/hotspot/libjvm.so",      // HotspotJvmSuffix
    "/bin/libjavai.so",        // BinJava11Suffix
    "/classes",                // ClassesSuffix
    "/lib/ext/",               // LibExtDirSuffix
    "/lib/",                   // LibDirSuffix
};

}  // namespace platform
