// Layout facts of an installed JDK's jni.h, to check ours against. Only this file of the
// tests includes a system JNI header.
#include <jni.h>

#include "JniLayoutFacts.h"

JniLayoutFacts SystemJniLayout() {
  JniLayoutFacts facts;
#include "JniLayoutFacts.inc"
  return facts;
}
