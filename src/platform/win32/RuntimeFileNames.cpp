// The runtime library names and suffixes of a Windows Java installation.
#include "platform/RuntimeFileNames.h"

namespace platform {

const RuntimeFileNames RuntimeFiles = {
    "javai.dll",                // Java11Library
    "\\msjava.dll",             // MSJavaSuffix
    "\\bin\\classic\\jvm.dll",  // ClassicJvmSuffix
    "\\hotspot\\jvm.dll",       // HotspotJvmSuffix
    "\\bin\\javai.dll",         // BinJava11Suffix
    "\\classes",                // ClassesSuffix
    "\\lib\\ext\\",             // LibExtDirSuffix
    "\\lib\\",                  // LibDirSuffix
};

}  // namespace platform
