// Layout facts of a JNI header: sizes, field offsets, function-table slot indices and
// constants, each under a name. Two translation units produce them, one from our
// javahost/jni.h and one from an installed JDK's jni.h, by including JniLayoutFacts.inc.
#pragma once

#include <cstddef>
#include <map>
#include <string>

using JniLayoutFacts = std::map<std::string, long long>;

JniLayoutFacts OurJniLayout();
// Only built when a JDK's jni.h was found (TARVEL_HAVE_SYSTEM_JNI).
JniLayoutFacts SystemJniLayout();
