// Layout facts of the launcher's own JNI declarations.
#include "JniLayoutFacts.h"
#include "javahost/jni.h"

JniLayoutFacts OurJniLayout() {
  JniLayoutFacts facts;
#include "JniLayoutFacts.inc"
  return facts;
}
