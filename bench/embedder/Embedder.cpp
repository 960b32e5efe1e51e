// The smallest program that hosts a Java VM the way the launcher does: dlopen the
// runtime library, create the VM with one -Djava.class.path option, find the class
// and its static main, and call it with an empty argument array. It is the floor the
// launcher's start-up is measured against.
//
// Usage: minimal_embedder LIBJVM CLASSPATH CLASS   (CLASS with slashes, e.g. Exit0)
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "javahost/jni.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s LIBJVM CLASSPATH CLASS\n", argc > 0 ? argv[0] : "embedder");
    return 2;
  }
  // The runtime library stays loaded until the process ends, as in the launcher.
  void* library = dlopen(argv[1], RTLD_NOW | RTLD_GLOBAL);
  if (library == nullptr) {
    std::fprintf(stderr, "embedder: %s\n", dlerror());
    return 1;
  }
  auto create = reinterpret_cast<JNICreateJavaVMFunc>(dlsym(library, "JNI_CreateJavaVM"));
  if (create == nullptr) {
    std::fprintf(stderr, "embedder: no JNI_CreateJavaVM in %s\n", argv[1]);
    return 1;
  }

  std::string option = std::string("-Djava.class.path=") + argv[2];
  JavaVMOption options[1] = {};
  options[0].optionString = option.data();
  JavaVMInitArgs args = {};
  args.version = JNI_VERSION_1_2;
  args.nOptions = 1;
  args.options = options;
  args.ignoreUnrecognized = JNI_TRUE;

  JavaVM* vm = nullptr;
  JNIEnv* env = nullptr;
  if (create(&vm, reinterpret_cast<void**>(&env), &args) != 0) {
    std::fprintf(stderr, "embedder: could not create the VM\n");
    return 1;
  }
  jclass cls = (*env)->FindClass(env, argv[3]);
  if (cls == nullptr) {
    std::fprintf(stderr, "embedder: class %s not found\n", argv[3]);
    return 1;
  }
  jmethodID mainMethod = (*env)->GetStaticMethodID(env, cls, "main", "([Ljava/lang/String;)V");
  if (mainMethod == nullptr) {
    std::fprintf(stderr, "embedder: no main in %s\n", argv[3]);
    return 1;
  }
  jclass stringClass = (*env)->FindClass(env, "java/lang/String");
  jobjectArray mainArgs = (*env)->NewObjectArray(env, 0, stringClass, nullptr);
  (*env)->CallStaticVoidMethod(env, cls, mainMethod, mainArgs);
  // A main that returns (rather than calling System.exit) ends here; the VM is left
  // to the process end, as the launcher leaves it.
  std::fflush(nullptr);
  std::_Exit((*env)->ExceptionCheck(env) ? 1 : 0);
}
