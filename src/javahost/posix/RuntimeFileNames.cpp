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

// The name Java gives the machine this launcher is built for (its os.arch), from the
// compiler's target: the launcher loads only a VM of its own machine, whatever machine
// the system runs (a 32-bit launcher on a 64-bit system takes an i386 runtime).
#if defined(__x86_64__)
#define TARVEL_JAVA_MACHINE "amd64"
#elif defined(__i386__)
#define TARVEL_JAVA_MACHINE "i386"
#elif defined(__aarch64__)
#define TARVEL_JAVA_MACHINE "aarch64"
#elif defined(__arm__)
#define TARVEL_JAVA_MACHINE "arm"
#elif defined(__powerpc64__) && defined(__LITTLE_ENDIAN__)
#define TARVEL_JAVA_MACHINE "ppc64le"
#elif defined(__powerpc64__)
#define TARVEL_JAVA_MACHINE "ppc64"
#elif defined(__powerpc__)
#define TARVEL_JAVA_MACHINE "ppc"
#elif defined(__s390x__)
#define TARVEL_JAVA_MACHINE "s390x"
#elif defined(__riscv) && __riscv_xlen == 64
#define TARVEL_JAVA_MACHINE "riscv64"
#elif defined(__loongarch64)
#define TARVEL_JAVA_MACHINE "loongarch64"
#elif defined(__sparc__) && defined(__arch64__)
#define TARVEL_JAVA_MACHINE "sparcv9"
#endif

#ifdef TARVEL_JAVA_MACHINE
const char* const JavaMachineName = TARVEL_JAVA_MACHINE;
#else
const char* const JavaMachineName = "";
#endif

// Java 9 and later keep the VM in lib/<vm>/; Java 8 in jre/lib/<os.arch>/<vm>/ (on a
// machine whose Java name the launcher does not know, that layout is not looked for).
const char* const HomeLibrarySuffixes[] = {
    "/lib/server/libjvm.so",
    "/lib/client/libjvm.so",
    "/lib/zero/libjvm.so",
#ifdef TARVEL_JAVA_MACHINE
    "/jre/lib/" TARVEL_JAVA_MACHINE "/server/libjvm.so",
#endif
};
const std::size_t HomeLibrarySuffixCount = sizeof HomeLibrarySuffixes / sizeof *HomeLibrarySuffixes;

}  // namespace javahost
