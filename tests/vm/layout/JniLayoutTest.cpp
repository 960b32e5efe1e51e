// Our JNI declarations against the published layout: against an installed JDK's jni.h
// where one was found, and against the published slot numbers and the JDK 1.1 record's
// field list (no current JDK header declares that record), computed by hand for LP64.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "JniLayoutFacts.h"
#include "javahost/jni.h"
#include "support/Skip.h"

namespace {

// Compares the launcher's JNI declarations with two independent references, because a shifted slot
// or field would still compile yet call the wrong VM function or fill the wrong memory. The first
// test needs an installed JDK: both layout functions expand the same fact list against different
// headers, and the resulting maps are matched by name. The other two need no JDK, since they check
// offsets measured from our header against numbers written into their tables.
TEST(JniLayout, MatchesTheInstalledJdkHeader) {
#ifndef TARVEL_HAVE_SYSTEM_JNI
  TARVEL_SKIP_MISSING() << "no JDK jni.h was found at configure time";
#else
  const JniLayoutFacts ours = OurJniLayout();
  const JniLayoutFacts theirs = SystemJniLayout();
  // The loop below passes trivially on an empty or nearly empty map, so a fact list that shrank
  // must stop the test here.
  ASSERT_GT(theirs.size(), 250u);  // sizes, fields, every slot, constants
  // Iterating over the JDK's facts makes this a one-way check: a name present only in our map is
  // not reported.
  for (const auto& [name, value] : theirs) {
    const auto it = ours.find(name);
    if (it == ours.end()) {
      ADD_FAILURE() << name << " is missing from our header";
      // Moving on to the next name keeps the missing entry's end iterator from being dereferenced
      // below, and lets one run list every difference.
      continue;
    }
    EXPECT_EQ(it->second, value) << name;
  }
#endif
}

// Dividing the byte offset by the pointer size gives an index that holds for 32-bit and 64-bit
// builds alike: FindClass at byte 48 with 8-byte pointers, or 24 with 4-byte ones, is slot 6. The
// cast matches the signed type of the table's columns.
#define SLOT(T, m) static_cast<long long>(offsetof(T, m) / sizeof(void*))

TEST(JniLayout, FunctionsTheLauncherCallsSitInTheirPublishedSlots) {
  const struct {
    const char* name;
    long long slot;
    long long expected;
  } cases[] = {
      {"GetVersion", SLOT(JNINativeInterface_, GetVersion), 4},
      {"FindClass", SLOT(JNINativeInterface_, FindClass), 6},
      {"ExceptionOccurred", SLOT(JNINativeInterface_, ExceptionOccurred), 15},
      {"ExceptionClear", SLOT(JNINativeInterface_, ExceptionClear), 17},
      {"NewGlobalRef", SLOT(JNINativeInterface_, NewGlobalRef), 21},
      {"DeleteLocalRef", SLOT(JNINativeInterface_, DeleteLocalRef), 23},
      {"GetStaticMethodID", SLOT(JNINativeInterface_, GetStaticMethodID), 113},
      {"CallStaticVoidMethodV", SLOT(JNINativeInterface_, CallStaticVoidMethodV), 142},
      {"NewStringUTF", SLOT(JNINativeInterface_, NewStringUTF), 167},
      {"NewObjectArray", SLOT(JNINativeInterface_, NewObjectArray), 172},
      {"SetObjectArrayElement", SLOT(JNINativeInterface_, SetObjectArrayElement), 174},
      {"GetJavaVM", SLOT(JNINativeInterface_, GetJavaVM), 219},
      {"ExceptionCheck", SLOT(JNINativeInterface_, ExceptionCheck), 228},
      {"GetModule", SLOT(JNINativeInterface_, GetModule), 233},
      {"IsVirtualThread", SLOT(JNINativeInterface_, IsVirtualThread), 234},
      {"DestroyJavaVM", SLOT(JNIInvokeInterface_, DestroyJavaVM), 3},
      {"AttachCurrentThread", SLOT(JNIInvokeInterface_, AttachCurrentThread), 4},
      {"DetachCurrentThread", SLOT(JNIInvokeInterface_, DetachCurrentThread), 5},
      {"GetEnv", SLOT(JNIInvokeInterface_, GetEnv), 6},
      {"AttachCurrentThreadAsDaemon", SLOT(JNIInvokeInterface_, AttachCurrentThreadAsDaemon), 7},
  };
  for (const auto& c : cases) EXPECT_EQ(c.slot, c.expected) << c.name;
  // The highest slot checked above is 234, so a size of 235 pointers shows that nothing follows
  // it; likewise 7 and 8 for the invocation table.
  EXPECT_EQ(sizeof(JNINativeInterface_), 235 * sizeof(void*));
  EXPECT_EQ(sizeof(JNIInvokeInterface_), 8 * sizeof(void*));
}

TEST(JniLayout, StartUpRecordsOnLp64) {
  // Padding depends on the pointer size: version takes 4 bytes, and properties starts at 8 only
  // because a 64-bit pointer must be aligned to 8.
  if (sizeof(void*) != 8) GTEST_SKIP() << "offsets computed for 64-bit pointers";
  const struct {
    const char* field;
    // The sizeof rows put a size in this column. They catch tail padding that no field offset
    // shows: ignoreUnrecognized starts at 16, yet JavaVMInitArgs occupies 24 bytes.
    std::size_t offset;
    std::size_t expected;
  } cases[] = {
      {"JDK1_1InitArgs.version", offsetof(JDK1_1InitArgs, version), 0},
      {"JDK1_1InitArgs.properties", offsetof(JDK1_1InitArgs, properties), 8},
      {"JDK1_1InitArgs.checkSource", offsetof(JDK1_1InitArgs, checkSource), 16},
      {"JDK1_1InitArgs.nativeStackSize", offsetof(JDK1_1InitArgs, nativeStackSize), 20},
      {"JDK1_1InitArgs.javaStackSize", offsetof(JDK1_1InitArgs, javaStackSize), 24},
      {"JDK1_1InitArgs.minHeapSize", offsetof(JDK1_1InitArgs, minHeapSize), 28},
      {"JDK1_1InitArgs.maxHeapSize", offsetof(JDK1_1InitArgs, maxHeapSize), 32},
      {"JDK1_1InitArgs.verifyMode", offsetof(JDK1_1InitArgs, verifyMode), 36},
      {"JDK1_1InitArgs.classpath", offsetof(JDK1_1InitArgs, classpath), 40},
      {"JDK1_1InitArgs.vfprintf", offsetof(JDK1_1InitArgs, vfprintf), 48},
      {"JDK1_1InitArgs.exit", offsetof(JDK1_1InitArgs, exit), 56},
      {"JDK1_1InitArgs.abort", offsetof(JDK1_1InitArgs, abort), 64},
      {"JDK1_1InitArgs.enableClassGC", offsetof(JDK1_1InitArgs, enableClassGC), 72},
      {"JDK1_1InitArgs.enableVerboseGC", offsetof(JDK1_1InitArgs, enableVerboseGC), 76},
      {"JDK1_1InitArgs.disableAsyncGC", offsetof(JDK1_1InitArgs, disableAsyncGC), 80},
      {"JDK1_1InitArgs.verbose", offsetof(JDK1_1InitArgs, verbose), 84},
      {"JDK1_1InitArgs.debugging", offsetof(JDK1_1InitArgs, debugging), 88},
      {"JDK1_1InitArgs.debugPort", offsetof(JDK1_1InitArgs, debugPort), 92},
      {"sizeof JDK1_1InitArgs", sizeof(JDK1_1InitArgs), 96},
      {"JavaVMInitArgs.version", offsetof(JavaVMInitArgs, version), 0},
      {"JavaVMInitArgs.nOptions", offsetof(JavaVMInitArgs, nOptions), 4},
      {"JavaVMInitArgs.options", offsetof(JavaVMInitArgs, options), 8},
      {"JavaVMInitArgs.ignoreUnrecognized", offsetof(JavaVMInitArgs, ignoreUnrecognized), 16},
      {"sizeof JavaVMInitArgs", sizeof(JavaVMInitArgs), 24},
      {"JavaVMOption.optionString", offsetof(JavaVMOption, optionString), 0},
      {"JavaVMOption.extraInfo", offsetof(JavaVMOption, extraInfo), 8},
      {"sizeof JavaVMOption", sizeof(JavaVMOption), 16},
  };
  for (const auto& c : cases) EXPECT_EQ(c.offset, c.expected) << c.field;
}

}  // namespace
