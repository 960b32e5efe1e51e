// The fake Java runtime library's log and switches: what a test can read back after
// the launcher (or a test of it) has loaded the fake libjvm.so.
//
// The library appends one line per event to the file named by FAKEJVM_LOG (nothing is
// logged when it is unset). Each line is a keyword, then fields; a text field that may
// hold blanks is always the rest of its line. Lines, in the order they can occur:
//
//   defaults version=0x10001                JNI_GetDefaultJavaVMInitArgs was called; the
//                                           version field of the record it was handed
//   defaults result=0                       what it returned (0, or FAKEJVM_DEFAULTS_RESULT)
//   getcreatedvms                           JNI_GetCreatedJavaVMs was called
//   create version=0x10002 nOptions=1 ignoreUnrecognized=1
//                                           JNI_CreateJavaVM with a JavaVMInitArgs record
//   options-at 0x55d0c0ffee10               address of its option array (each filling
//                                           of the record allocates a new one)
//   option -Djava.class.path=/a:/b          one line per option, its optionString
//   option-extrainfo 0 set                  only when options[0].extraInfo is not null
//   option-read -Djava.class.path=C:\a;C:\b  Windows: after the option lines, each
//                                           option's text as a VM reads it (in the ANSI
//                                           code page), in UTF-8, each class path entry
//                                           by its long name
//   create version=0x10001 properties=null checkSource=0 nativeStackSize=131072
//     javaStackSize=262144 minHeapSize=1048576 maxHeapSize=16777216 verifyMode=1
//     vfprintf=default exit=default abort=default enableClassGC=0 enableVerboseGC=0
//     disableAsyncGC=0 verbose=0 debugging=0 debugPort=8000
//                                           JNI_CreateJavaVM with a JDK1_1InitArgs record
//                                           (version 0x10001), all on one line; a hook
//                                           reads default (the library's own), null or
//                                           other; properties reads null or set
//   classpath /a:/b                         its classpath text (null: "classpath (null)")
//   create failed                           this creation failed (FAKEJVM_FAIL_CREATE)
//   create ok                               the VM exists now
//   create refused                          a second creation after success (JNI_EEXIST)
//   findclass a/b/Main                      FindClass, the name exactly as passed
//   getstaticmethodid a/b/Main main ([Ljava/lang/String;)V
//   newglobalref class java/lang/String     NewGlobalRef: kind and name of the object
//   newobjectarray length=2 class=java/lang/String init=
//                                           NewObjectArray; init= the initial element's text
//   callstaticvoidmethod a/b/Main main ([Ljava/lang/String;)V
//   main argc=2                             the array main was given...
//   main arg[0]=one two                     ...and each element's bytes
//   main waiting                            main blocks until a file exists (FAKEJVM_MAIN_WAIT)
//   main resumed                            ...and has seen it (or waited two minutes)
//   main threw java/lang/RuntimeException   main "threw" (FAKEJVM_THROW_MAIN)
//   deletelocalref array                    DeleteLocalRef: kind (and name) of the object,
//   deletelocalref throwable java/lang/NoClassDefFoundError    e.g. a cleared exception
//   exceptionoccurred java/lang/NoClassDefFoundError           (or "exceptionoccurred none")
//   exceptionclear
//   unexpected call GetVersion              a JNI or invocation function the fake does not
//                                           offer; the process then aborts
//   error call with pending exception: FindClass
//                                           a JNI call other than ExceptionOccurred,
//                                           ExceptionClear or DeleteLocalRef while a Java
//                                           exception is pending; the process then aborts
//
// The JDK 1.1 defaults the library writes (when the handed record's version is 0x10001
// and the result is 0): nativeStackSize 131072, javaStackSize 262144, minHeapSize
// 1048576, maxHeapSize 16777216, debugPort 8000, its own vfprintf/exit/abort hooks, and
// in the fields the launcher must overwrite: properties set, checkSource 2, verifyMode 2,
// classpath "fake-default-classpath", enableClassGC 1, enableVerboseGC 1,
// disableAsyncGC 1, verbose 1.
//
// A failed creation scribbles over the fields the launcher fills (a JavaVMInitArgs
// record: version 0, nOptions 0, ignoreUnrecognized 0 and options[0].optionString; a
// JDK 1.1 record: checkSource, verifyMode, verbose, classpath), so a retry that does not
// fill the record again shows.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace fakejvm {

// The switches, read at each call.
inline constexpr const char LogVar[] = "FAKEJVM_LOG";
// N: the first N creations of the process fail with JNI_ERR.
inline constexpr const char FailCreateVar[] = "FAKEJVM_FAIL_CREATE";
// A class name (slashed form, as FindClass receives it) that is not found. The empty
// name is never found.
inline constexpr const char MissingClassVar[] = "FAKEJVM_MISSING_CLASS";
// 1: no class has a static main.
inline constexpr const char NoMainVar[] = "FAKEJVM_NO_MAIN";
// 1: main throws java/lang/RuntimeException (left pending after the call).
inline constexpr const char ThrowMainVar[] = "FAKEJVM_THROW_MAIN";
// A path: main does not return before that file exists (at most two minutes), as a
// hosted main that runs long.
inline constexpr const char MainWaitVar[] = "FAKEJVM_MAIN_WAIT";
// A path: a successful JNI_CreateJavaVM does not return before that file exists (at
// most two minutes), as a runtime that takes long to start.
inline constexpr const char CreateWaitVar[] = "FAKEJVM_CREATE_WAIT";
// A number: JNI_GetDefaultJavaVMInitArgs returns it; when it is not 0 it writes nothing.
inline constexpr const char DefaultsResultVar[] = "FAKEJVM_DEFAULTS_RESULT";

// How the creation ends the process, as real runtimes do for a failure during it: it
// writes "fake: cannot create" to the standard error and "fake: no heap" to the
// standard output, then "exit" calls exit(1), "abort-hook" calls the record's abort
// hook and then _exit(1), "exit-hook" calls its exit hook with 1 and then _exit(1);
// "exit-hook-thread" calls the exit hook with 7 from a thread of its own (as a VM
// thread that ends the process while another one creates the VM) and waits for it.
inline constexpr const char EndInCreateVar[] = "FAKEJVM_END_IN_CREATE";

// The log's lines (an empty list when there is no such file).
inline std::vector<std::string> ReadLog(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace fakejvm
