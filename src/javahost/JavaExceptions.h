// The exceptions raised by the Java runtime host. Each carries only its message.
#pragma once

#include "platform/Exception.h"

// No JNI environment for the calling thread: "No penv pointer is available".
class EJvmException : public Exception {
 public:
  using Exception::Exception;
};

// "Could not find class " + the class name as passed.
class EJavaClassNotFound : public EJvmException {
 public:
  using EJvmException::EJvmException;
};

// "Could not find main method in class " + the class name as passed.
class EJavaMethodNotFound : public EJvmException {
 public:
  using EJvmException::EJvmException;
};

// One runtime flavour was not found: "Java 1.1 runtime not found",
// "Java 2 runtime not found", "MS Java runtime not found".
class EJavaRuntimeNotFound : public Exception {
 public:
  using Exception::Exception;
};

// The runtime object or the VM could not be made: "Can only instantiate one Java
// runtime per process", "Could not load DLL " + library, "Dynamic Link Library " +
// library + " is not valid.", "Could not create JVM".
class EJavaRuntimeCreation : public Exception {
 public:
  using Exception::Exception;
};
