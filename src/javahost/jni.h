// The Java Native Interface as the launcher uses it: the JNI types, the function table
// reached through a JNIEnv, the invocation interface reached through a JavaVM, the
// start-up records and the three exports of a runtime library. Written in the published
// layout, C style (a JNIEnv is a pointer to a pointer to the function table, so a call
// reads (*env)->FindClass(env, name)); it compiles as C and as C++.
//
// The launcher needs no Java installation to build: the runtime library is found and
// loaded at run time, and a test compares this layout with an installed JDK's header.
#pragma once

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>

// The JNI calling convention: __stdcall on 32-bit Windows, the platform's C
// convention everywhere else (x86-64 Windows has a single convention).
#if defined(_WIN32) && !defined(_WIN64)
#define JNICALL __stdcall
#else
#define JNICALL
#endif

// Symbol visibility for code that implements or calls JNI exports.
#if defined(_WIN32)
#define JNIEXPORT __declspec(dllexport)
// An imported function is reached through the DLL's import table. The mark alone adds no
// dependency: the linker needs the runtime's import library only once the program calls one of the
// marked functions by name.
#define JNIIMPORT __declspec(dllimport)
#else
// Default visibility keeps the symbol in the dynamic symbol table even when the library is built
// with hidden visibility; without it a lookup by name with dlsym would not find the function.
#define JNIEXPORT __attribute__((visibility("default")))
// Same expansion as JNIEXPORT, because these platforms have no separate import mark. Defining
// JNI_IMPLEMENTING_RUNTIME therefore changes the declarations at the end of this header on Windows
// only.
#define JNIIMPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// ---- Primitive types ------------------------------------------------------------------

typedef int32_t jint;
// A fixed 64-bit type and not C's long, which has 32 bits on 64-bit Windows and 64 bits on 64-bit
// Linux.
typedef int64_t jlong;
// Signed like Java's byte: the bits 0xFF read as -1, so mask with 0xFF where an unsigned value is
// wanted.
typedef int8_t jbyte;
// One unsigned byte. Storing a wider integer keeps its low 8 bits, so a flag test such as (x &
// 0x100) becomes 0 here; compare with zero first and store JNI_TRUE or JNI_FALSE.
typedef uint8_t jboolean;
// One UTF-16 unit, which is not wchar_t on platforms where that has 32 bits. A character beyond
// U+FFFF takes two of them: U+1F600 is 0xD83D followed by 0xDE00.
typedef uint16_t jchar;
typedef int16_t jshort;
typedef float jfloat;
typedef double jdouble;
// Signed 32 bits, so lengths and indexes end at 2147483647. Check a size_t against that before
// narrowing it, or a large one arrives negative or cut off.
typedef jint jsize;

// ---- Reference types ------------------------------------------------------------------
// Opaque handles owned by the VM. Every reference type is a jobject; the other names
// say what the handle refers to.

struct _jobject;
// The struct is declared and not defined, so a handle can be passed and compared with null but not
// dereferenced. Two handles to the same object may differ in value; compare them with
// IsSameObject.
typedef struct _jobject* jobject;
// These names are aliases of one pointer type, in C++ as well. The compiler accepts a jstring
// where a jclass is meant, and two overloads that differ only in such names would be the same
// function.
typedef jobject jclass;
typedef jobject jthrowable;
typedef jobject jstring;
typedef jobject jarray;
// The element type lives in the name alone. Passing a jintArray to a function of the jlong family
// compiles, so the caller has to match the function family to the array's real element type.
typedef jarray jbooleanArray;
typedef jarray jbyteArray;
typedef jarray jcharArray;
typedef jarray jshortArray;
typedef jarray jintArray;
typedef jarray jlongArray;
typedef jarray jfloatArray;
typedef jarray jdoubleArray;
typedef jarray jobjectArray;
// Does not keep its object alive: the collector may clear it between two calls. Turn it into a
// strong reference with NewLocalRef and test the result for null before using the object.
typedef jobject jweak;

// One argument for the functions ending in A, which take an array with one entry per parameter.
// Set the member of the parameter's declared type: for the signature (JI)V that is args[0].j and
// args[1].i. The members share their storage, so writing a second one overwrites the first.
typedef union jvalue {
  jboolean z;
  jbyte b;
  jchar c;
  jshort s;
  jint i;
  jlong j;
  jfloat f;
  jdouble d;
  jobject l;
} jvalue;

struct _jfieldID;
// An ID is not an object reference: it isn't released with DeleteLocalRef or DeleteGlobalRef, and
// it stays valid until its class is unloaded. The separate struct types let the compiler reject a
// field ID passed as a method ID.
typedef struct _jfieldID* jfieldID;
struct _jmethodID;
typedef struct _jmethodID* jmethodID;

// The numbers are written out because the VM returns them across the binary interface; they must
// not be renumbered. Zero is the answer for a handle that is not a valid reference.
typedef enum _jobjectType {
  JNIInvalidRefType = 0,
  JNILocalRefType = 1,
  JNIGlobalRefType = 2,
  JNIWeakGlobalRefType = 3
} jobjectRefType;

// ---- Constants ------------------------------------------------------------------------

#define JNI_FALSE 0
#define JNI_TRUE 1

// Success is zero and the failures below are negative, so a result can be tested with != JNI_OK or
// with < 0. Testing it as a boolean would turn success into failure.
#define JNI_OK 0
#define JNI_ERR (-1)
// GetEnv's answer on a thread the VM does not know yet. It calls for AttachCurrentThread before
// any JNIEnv is used there.
#define JNI_EDETACHED (-2)
// The requested JNI version is not supported, as opposed to a VM that supports it and failed for
// another reason.
#define JNI_EVERSION (-3)
#define JNI_ENOMEM (-4)
#define JNI_EEXIST (-5)
#define JNI_EINVAL (-6)

// Modes of the Release<Type>ArrayElements functions.
#define JNI_COMMIT 1
// Frees the elements without copying them back, which fits an array that was only read. JNI_COMMIT
// copies back and keeps the buffer, so another release has to follow it; mode 0 copies back and
// frees.
#define JNI_ABORT 2

// The major number stands in the upper 16 bits and the minor one in the lower 16, so plain integer
// comparison orders the versions: 0x00010008 (1.8) is less than 0x00090000 (9).
#define JNI_VERSION_1_1 0x00010001
#define JNI_VERSION_1_2 0x00010002
#define JNI_VERSION_1_4 0x00010004
#define JNI_VERSION_1_6 0x00010006
#define JNI_VERSION_1_8 0x00010008
// From here on the major half holds the Java release itself and the minor half is zero. The digits
// are hexadecimal: 0x000a is 10, 0x0013 is 19 and 0x0015 is 21.
#define JNI_VERSION_9 0x00090000
#define JNI_VERSION_10 0x000a0000
#define JNI_VERSION_19 0x00130000
#define JNI_VERSION_20 0x00140000
#define JNI_VERSION_21 0x00150000

// One native method for RegisterNatives.
typedef struct {
  // Not const, so C++ code needs a const_cast or a writable array to put a string literal here.
  char* name;
  // The descriptor of the Java method, parameters in parentheses and then the result: (I)V takes
  // an int and returns nothing. Together with the name it has to match a method declared native in
  // the class.
  char* signature;
  // Untyped, so neither the compiler nor the VM can check the function behind it. It must be
  // JNICALL and take the JNIEnv* first, then the object (the class for a static method), then the
  // Java parameters; a mismatch shows up as wrong arguments or a damaged stack.
  void* fnPtr;
} JNINativeMethod;

// ---- The environment and the VM -------------------------------------------------------

struct JNINativeInterface_;
// Both tables are declared ahead of their bodies because the dependency is circular: JNIEnv and
// JavaVM point to the tables, while the tables' functions take JNIEnv* and JavaVM* parameters.
struct JNIInvokeInterface_;

// A thread's JNI environment: a pointer to the function table.
typedef const struct JNINativeInterface_* JNIEnv;
// A Java VM: a pointer to the invocation interface table.
typedef const struct JNIInvokeInterface_* JavaVM;

// The JNI function table, slot by slot in the published order (index 0 is reserved0).
struct JNINativeInterface_ {
  // Four unused pointers hold the first slots, which puts GetVersion at index 4, or 32 bytes in
  // with 8-byte pointers. The VM fills the table by position, so removing, adding or moving a
  // member makes the later calls reach the wrong function.
  void* reserved0;
  void* reserved1;
  void* reserved2;
  void* reserved3;

  // The result uses the encoding of the JNI_VERSION constants and can be compared with them
  // directly, for instance before using a slot that an older table lacks.
  jint(JNICALL* GetVersion)(JNIEnv* env);

  // buf holds len bytes of a class file and need not end with a zero byte, since the length is
  // passed on its own.
  jclass(JNICALL* DefineClass)(JNIEnv* env, const char* name, jobject loader, const jbyte* buf,
                               jsize len);
  // Takes the name with slashes, as in java/lang/String, and not with dots. On failure it returns
  // null and leaves an exception pending, which has to be dealt with before most other calls.
  jclass(JNICALL* FindClass)(JNIEnv* env, const char* name);

  jmethodID(JNICALL* FromReflectedMethod)(JNIEnv* env, jobject method);
  jfieldID(JNICALL* FromReflectedField)(JNIEnv* env, jobject field);
  // isStatic has to agree with the method the ID came from, because the ID alone does not tell the
  // caller which kind it is.
  jobject(JNICALL* ToReflectedMethod)(JNIEnv* env, jclass cls, jmethodID methodID,
                                      jboolean isStatic);

  // Null for java.lang.Object and for an interface, so a loop that climbs the hierarchy ends on
  // null.
  jclass(JNICALL* GetSuperclass)(JNIEnv* env, jclass sub);
  // The class to be converted comes first and the target second. Both are jclass, so swapped
  // arguments compile and answer the opposite question.
  jboolean(JNICALL* IsAssignableFrom)(JNIEnv* env, jclass sub, jclass sup);

  // Stands apart from ToReflectedMethod because its published slot is 12, after GetSuperclass and
  // IsAssignableFrom; grouping the two would shift the slots between them.
  jobject(JNICALL* ToReflectedField)(JNIEnv* env, jclass cls, jfieldID fieldID, jboolean isStatic);

  // Only makes the exception pending: the C code goes on with its next statement and has to return
  // by itself. Zero means that the exception was set.
  jint(JNICALL* Throw)(JNIEnv* env, jthrowable obj);
  jint(JNICALL* ThrowNew)(JNIEnv* env, jclass clazz, const char* msg);
  // Gives a new local reference, or null when nothing is pending. The exception stays pending
  // until ExceptionClear or until the native method returns to Java.
  jthrowable(JNICALL* ExceptionOccurred)(JNIEnv* env);
  // Prints the stack trace and clears the pending exception as a side effect. Call
  // ExceptionOccurred first when the throwable is still needed.
  void(JNICALL* ExceptionDescribe)(JNIEnv* env);
  void(JNICALL* ExceptionClear)(JNIEnv* env);
  // Ends the process and does not return, so cleanup written after the call is not reached.
  void(JNICALL* FatalError)(JNIEnv* env, const char* msg);

  // Opens a frame that collects the local references made from now on. A nonzero result means that
  // no frame was opened, and PopLocalFrame must then not be called for it.
  jint(JNICALL* PushLocalFrame)(JNIEnv* env, jint capacity);
  // Frees the local references made since the matching PushLocalFrame. To keep one object, pass it
  // as result and use the returned handle, since the old handle dies with the frame; pass null
  // when nothing is kept.
  jobject(JNICALL* PopLocalFrame)(JNIEnv* env, jobject result);

  // Needed to keep an object beyond the current native call or to use it on another thread, as a
  // local reference is valid only on its own thread. The object stays alive until DeleteGlobalRef.
  jobject(JNICALL* NewGlobalRef)(JNIEnv* env, jobject lobj);
  void(JNICALL* DeleteGlobalRef)(JNIEnv* env, jobject gref);
  // Worth calling in long loops, and in native code that does not return to Java, where local
  // references otherwise pile up until the thread detaches.
  void(JNICALL* DeleteLocalRef)(JNIEnv* env, jobject obj);
  // Also the test for a cleared weak reference: comparing it with null gives JNI_TRUE once its
  // object has been collected.
  jboolean(JNICALL* IsSameObject)(JNIEnv* env, jobject obj1, jobject obj2);
  jobject(JNICALL* NewLocalRef)(JNIEnv* env, jobject ref);
  jint(JNICALL* EnsureLocalCapacity)(JNIEnv* env, jint capacity);

  // Creates the object without running a constructor, so its fields keep their zero values;
  // NewObject is the form that runs one.
  jobject(JNICALL* AllocObject)(JNIEnv* env, jclass clazz);
  // methodID is that of a constructor, looked up under the name <init> with the result type V. The
  // arguments follow unchecked, so their C types must fit the signature exactly.
  jobject(JNICALL* NewObject)(JNIEnv* env, jclass clazz, jmethodID methodID, ...);
  jobject(JNICALL* NewObjectV)(JNIEnv* env, jclass clazz, jmethodID methodID, va_list args);
  jobject(JNICALL* NewObjectA)(JNIEnv* env, jclass clazz, jmethodID methodID, const jvalue* args);

  jclass(JNICALL* GetObjectClass)(JNIEnv* env, jobject obj);
  // A null obj gives JNI_TRUE, since null can be cast to any class. Test for null separately when
  // an actual instance is required.
  jboolean(JNICALL* IsInstanceOf)(JNIEnv* env, jobject obj, jclass clazz);

  // Finds instance methods and constructors, inherited methods included; a static method needs
  // GetStaticMethodID. The lookup also initializes the class, so it can run Java code and fail
  // with that code's exception.
  jmethodID(JNICALL* GetMethodID)(JNIEnv* env, jclass clazz, const char* name, const char* sig);

  // Instance methods.
  jobject(JNICALL* CallObjectMethod)(JNIEnv* env, jobject obj, jmethodID methodID, ...);
  // The three forms differ in how arguments arrive: variadic, va_list here, and a jvalue array in
  // the A form. This repeats for each result type, so one type fills three slots: the object form
  // starts at index 34 and the boolean form at 37.
  jobject(JNICALL* CallObjectMethodV)(JNIEnv* env, jobject obj, jmethodID methodID, va_list args);
  jobject(JNICALL* CallObjectMethodA)(JNIEnv* env, jobject obj, jmethodID methodID,
                                      const jvalue* args);
  // The function is chosen by the method's declared result type, not by its parameters. Calling a
  // method through the family of another type gives undefined results.
  jboolean(JNICALL* CallBooleanMethod)(JNIEnv* env, jobject obj, jmethodID methodID, ...);
  jboolean(JNICALL* CallBooleanMethodV)(JNIEnv* env, jobject obj, jmethodID methodID, va_list args);
  jboolean(JNICALL* CallBooleanMethodA)(JNIEnv* env, jobject obj, jmethodID methodID,
                                        const jvalue* args);
  jbyte(JNICALL* CallByteMethod)(JNIEnv* env, jobject obj, jmethodID methodID, ...);
  jbyte(JNICALL* CallByteMethodV)(JNIEnv* env, jobject obj, jmethodID methodID, va_list args);
  jbyte(JNICALL* CallByteMethodA)(JNIEnv* env, jobject obj, jmethodID methodID, const jvalue* args);
  jchar(JNICALL* CallCharMethod)(JNIEnv* env, jobject obj, jmethodID methodID, ...);
  jchar(JNICALL* CallCharMethodV)(JNIEnv* env, jobject obj, jmethodID methodID, va_list args);
  jchar(JNICALL* CallCharMethodA)(JNIEnv* env, jobject obj, jmethodID methodID, const jvalue* args);
  jshort(JNICALL* CallShortMethod)(JNIEnv* env, jobject obj, jmethodID methodID, ...);
  jshort(JNICALL* CallShortMethodV)(JNIEnv* env, jobject obj, jmethodID methodID, va_list args);
  jshort(JNICALL* CallShortMethodA)(JNIEnv* env, jobject obj, jmethodID methodID,
                                    const jvalue* args);
  jint(JNICALL* CallIntMethod)(JNIEnv* env, jobject obj, jmethodID methodID, ...);
  jint(JNICALL* CallIntMethodV)(JNIEnv* env, jobject obj, jmethodID methodID, va_list args);
  jint(JNICALL* CallIntMethodA)(JNIEnv* env, jobject obj, jmethodID methodID, const jvalue* args);
  jlong(JNICALL* CallLongMethod)(JNIEnv* env, jobject obj, jmethodID methodID, ...);
  jlong(JNICALL* CallLongMethodV)(JNIEnv* env, jobject obj, jmethodID methodID, va_list args);
  jlong(JNICALL* CallLongMethodA)(JNIEnv* env, jobject obj, jmethodID methodID, const jvalue* args);
  // Through the variadic form a jfloat argument is promoted to double, as C requires; in the A
  // form it goes unpromoted into the jvalue member of type jfloat.
  jfloat(JNICALL* CallFloatMethod)(JNIEnv* env, jobject obj, jmethodID methodID, ...);
  jfloat(JNICALL* CallFloatMethodV)(JNIEnv* env, jobject obj, jmethodID methodID, va_list args);
  jfloat(JNICALL* CallFloatMethodA)(JNIEnv* env, jobject obj, jmethodID methodID,
                                    const jvalue* args);
  jdouble(JNICALL* CallDoubleMethod)(JNIEnv* env, jobject obj, jmethodID methodID, ...);
  jdouble(JNICALL* CallDoubleMethodV)(JNIEnv* env, jobject obj, jmethodID methodID, va_list args);
  jdouble(JNICALL* CallDoubleMethodA)(JNIEnv* env, jobject obj, jmethodID methodID,
                                      const jvalue* args);
  // There is no result to show a failure, so ExceptionCheck afterwards is the only way to learn
  // that the method threw.
  void(JNICALL* CallVoidMethod)(JNIEnv* env, jobject obj, jmethodID methodID, ...);
  void(JNICALL* CallVoidMethodV)(JNIEnv* env, jobject obj, jmethodID methodID, va_list args);
  void(JNICALL* CallVoidMethodA)(JNIEnv* env, jobject obj, jmethodID methodID, const jvalue* args);

  // Instance methods of a given class, without virtual dispatch.
  jobject(JNICALL* CallNonvirtualObjectMethod)(JNIEnv* env, jobject obj, jclass clazz,
                                               jmethodID methodID, ...);
  // clazz must be the class the ID was obtained from, and obj an instance of it. The body run is
  // that class's own, even where the object's class overrides the method, as with a super call in
  // Java.
  jobject(JNICALL* CallNonvirtualObjectMethodV)(JNIEnv* env, jobject obj, jclass clazz,
                                                jmethodID methodID, va_list args);
  jobject(JNICALL* CallNonvirtualObjectMethodA)(JNIEnv* env, jobject obj, jclass clazz,
                                                jmethodID methodID, const jvalue* args);
  jboolean(JNICALL* CallNonvirtualBooleanMethod)(JNIEnv* env, jobject obj, jclass clazz,
                                                 jmethodID methodID, ...);
  jboolean(JNICALL* CallNonvirtualBooleanMethodV)(JNIEnv* env, jobject obj, jclass clazz,
                                                  jmethodID methodID, va_list args);
  jboolean(JNICALL* CallNonvirtualBooleanMethodA)(JNIEnv* env, jobject obj, jclass clazz,
                                                  jmethodID methodID, const jvalue* args);
  jbyte(JNICALL* CallNonvirtualByteMethod)(JNIEnv* env, jobject obj, jclass clazz,
                                           jmethodID methodID, ...);
  jbyte(JNICALL* CallNonvirtualByteMethodV)(JNIEnv* env, jobject obj, jclass clazz,
                                            jmethodID methodID, va_list args);
  jbyte(JNICALL* CallNonvirtualByteMethodA)(JNIEnv* env, jobject obj, jclass clazz,
                                            jmethodID methodID, const jvalue* args);
  jchar(JNICALL* CallNonvirtualCharMethod)(JNIEnv* env, jobject obj, jclass clazz,
                                           jmethodID methodID, ...);
  jchar(JNICALL* CallNonvirtualCharMethodV)(JNIEnv* env, jobject obj, jclass clazz,
                                            jmethodID methodID, va_list args);
  jchar(JNICALL* CallNonvirtualCharMethodA)(JNIEnv* env, jobject obj, jclass clazz,
                                            jmethodID methodID, const jvalue* args);
  jshort(JNICALL* CallNonvirtualShortMethod)(JNIEnv* env, jobject obj, jclass clazz,
                                             jmethodID methodID, ...);
  jshort(JNICALL* CallNonvirtualShortMethodV)(JNIEnv* env, jobject obj, jclass clazz,
                                              jmethodID methodID, va_list args);
  jshort(JNICALL* CallNonvirtualShortMethodA)(JNIEnv* env, jobject obj, jclass clazz,
                                              jmethodID methodID, const jvalue* args);
  jint(JNICALL* CallNonvirtualIntMethod)(JNIEnv* env, jobject obj, jclass clazz, jmethodID methodID,
                                         ...);
  jint(JNICALL* CallNonvirtualIntMethodV)(JNIEnv* env, jobject obj, jclass clazz,
                                          jmethodID methodID, va_list args);
  jint(JNICALL* CallNonvirtualIntMethodA)(JNIEnv* env, jobject obj, jclass clazz,
                                          jmethodID methodID, const jvalue* args);
  jlong(JNICALL* CallNonvirtualLongMethod)(JNIEnv* env, jobject obj, jclass clazz,
                                           jmethodID methodID, ...);
  jlong(JNICALL* CallNonvirtualLongMethodV)(JNIEnv* env, jobject obj, jclass clazz,
                                            jmethodID methodID, va_list args);
  jlong(JNICALL* CallNonvirtualLongMethodA)(JNIEnv* env, jobject obj, jclass clazz,
                                            jmethodID methodID, const jvalue* args);
  jfloat(JNICALL* CallNonvirtualFloatMethod)(JNIEnv* env, jobject obj, jclass clazz,
                                             jmethodID methodID, ...);
  jfloat(JNICALL* CallNonvirtualFloatMethodV)(JNIEnv* env, jobject obj, jclass clazz,
                                              jmethodID methodID, va_list args);
  jfloat(JNICALL* CallNonvirtualFloatMethodA)(JNIEnv* env, jobject obj, jclass clazz,
                                              jmethodID methodID, const jvalue* args);
  jdouble(JNICALL* CallNonvirtualDoubleMethod)(JNIEnv* env, jobject obj, jclass clazz,
                                               jmethodID methodID, ...);
  jdouble(JNICALL* CallNonvirtualDoubleMethodV)(JNIEnv* env, jobject obj, jclass clazz,
                                                jmethodID methodID, va_list args);
  jdouble(JNICALL* CallNonvirtualDoubleMethodA)(JNIEnv* env, jobject obj, jclass clazz,
                                                jmethodID methodID, const jvalue* args);
  void(JNICALL* CallNonvirtualVoidMethod)(JNIEnv* env, jobject obj, jclass clazz,
                                          jmethodID methodID, ...);
  void(JNICALL* CallNonvirtualVoidMethodV)(JNIEnv* env, jobject obj, jclass clazz,
                                           jmethodID methodID, va_list args);
  void(JNICALL* CallNonvirtualVoidMethodA)(JNIEnv* env, jobject obj, jclass clazz,
                                           jmethodID methodID, const jvalue* args);

  // Instance fields.
  jfieldID(JNICALL* GetFieldID)(JNIEnv* env, jclass clazz, const char* name, const char* sig);

  // Each call that finds an object returns a new local reference; a null field gives null. The ID
  // comes from GetFieldID and not from GetStaticFieldID.
  jobject(JNICALL* GetObjectField)(JNIEnv* env, jobject obj, jfieldID fieldID);
  jboolean(JNICALL* GetBooleanField)(JNIEnv* env, jobject obj, jfieldID fieldID);
  jbyte(JNICALL* GetByteField)(JNIEnv* env, jobject obj, jfieldID fieldID);
  jchar(JNICALL* GetCharField)(JNIEnv* env, jobject obj, jfieldID fieldID);
  jshort(JNICALL* GetShortField)(JNIEnv* env, jobject obj, jfieldID fieldID);
  jint(JNICALL* GetIntField)(JNIEnv* env, jobject obj, jfieldID fieldID);
  jlong(JNICALL* GetLongField)(JNIEnv* env, jobject obj, jfieldID fieldID);
  jfloat(JNICALL* GetFloatField)(JNIEnv* env, jobject obj, jfieldID fieldID);
  jdouble(JNICALL* GetDoubleField)(JNIEnv* env, jobject obj, jfieldID fieldID);

  // Stores the reference without checking val against the field's declared type, so the caller
  // answers for the match.
  void(JNICALL* SetObjectField)(JNIEnv* env, jobject obj, jfieldID fieldID, jobject val);
  void(JNICALL* SetBooleanField)(JNIEnv* env, jobject obj, jfieldID fieldID, jboolean val);
  void(JNICALL* SetByteField)(JNIEnv* env, jobject obj, jfieldID fieldID, jbyte val);
  void(JNICALL* SetCharField)(JNIEnv* env, jobject obj, jfieldID fieldID, jchar val);
  void(JNICALL* SetShortField)(JNIEnv* env, jobject obj, jfieldID fieldID, jshort val);
  void(JNICALL* SetIntField)(JNIEnv* env, jobject obj, jfieldID fieldID, jint val);
  void(JNICALL* SetLongField)(JNIEnv* env, jobject obj, jfieldID fieldID, jlong val);
  void(JNICALL* SetFloatField)(JNIEnv* env, jobject obj, jfieldID fieldID, jfloat val);
  void(JNICALL* SetDoubleField)(JNIEnv* env, jobject obj, jfieldID fieldID, jdouble val);

  // Static methods.
  jmethodID(JNICALL* GetStaticMethodID)(JNIEnv* env, jclass clazz, const char* name,
                                        const char* sig);

  // Takes the class in place of an object, with an ID from GetStaticMethodID. An ID from
  // GetMethodID has the same C type and would compile here.
  jobject(JNICALL* CallStaticObjectMethod)(JNIEnv* env, jclass clazz, jmethodID methodID, ...);
  jobject(JNICALL* CallStaticObjectMethodV)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                            va_list args);
  jobject(JNICALL* CallStaticObjectMethodA)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                            const jvalue* args);
  jboolean(JNICALL* CallStaticBooleanMethod)(JNIEnv* env, jclass clazz, jmethodID methodID, ...);
  jboolean(JNICALL* CallStaticBooleanMethodV)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                              va_list args);
  jboolean(JNICALL* CallStaticBooleanMethodA)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                              const jvalue* args);
  jbyte(JNICALL* CallStaticByteMethod)(JNIEnv* env, jclass clazz, jmethodID methodID, ...);
  jbyte(JNICALL* CallStaticByteMethodV)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                        va_list args);
  jbyte(JNICALL* CallStaticByteMethodA)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                        const jvalue* args);
  jchar(JNICALL* CallStaticCharMethod)(JNIEnv* env, jclass clazz, jmethodID methodID, ...);
  jchar(JNICALL* CallStaticCharMethodV)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                        va_list args);
  jchar(JNICALL* CallStaticCharMethodA)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                        const jvalue* args);
  jshort(JNICALL* CallStaticShortMethod)(JNIEnv* env, jclass clazz, jmethodID methodID, ...);
  jshort(JNICALL* CallStaticShortMethodV)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                          va_list args);
  jshort(JNICALL* CallStaticShortMethodA)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                          const jvalue* args);
  jint(JNICALL* CallStaticIntMethod)(JNIEnv* env, jclass clazz, jmethodID methodID, ...);
  jint(JNICALL* CallStaticIntMethodV)(JNIEnv* env, jclass clazz, jmethodID methodID, va_list args);
  jint(JNICALL* CallStaticIntMethodA)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                      const jvalue* args);
  jlong(JNICALL* CallStaticLongMethod)(JNIEnv* env, jclass clazz, jmethodID methodID, ...);
  jlong(JNICALL* CallStaticLongMethodV)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                        va_list args);
  jlong(JNICALL* CallStaticLongMethodA)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                        const jvalue* args);
  jfloat(JNICALL* CallStaticFloatMethod)(JNIEnv* env, jclass clazz, jmethodID methodID, ...);
  jfloat(JNICALL* CallStaticFloatMethodV)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                          va_list args);
  jfloat(JNICALL* CallStaticFloatMethodA)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                          const jvalue* args);
  jdouble(JNICALL* CallStaticDoubleMethod)(JNIEnv* env, jclass clazz, jmethodID methodID, ...);
  jdouble(JNICALL* CallStaticDoubleMethodV)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                            va_list args);
  jdouble(JNICALL* CallStaticDoubleMethodA)(JNIEnv* env, jclass clazz, jmethodID methodID,
                                            const jvalue* args);
  // The form for a Java main method, whose signature is ([Ljava/lang/String;)V and whose single
  // argument is a String array. The call returns when that method does, or with its exception
  // pending.
  void(JNICALL* CallStaticVoidMethod)(JNIEnv* env, jclass cls, jmethodID methodID, ...);
  void(JNICALL* CallStaticVoidMethodV)(JNIEnv* env, jclass cls, jmethodID methodID, va_list args);
  void(JNICALL* CallStaticVoidMethodA)(JNIEnv* env, jclass cls, jmethodID methodID,
                                       const jvalue* args);

  // Static fields.
  jfieldID(JNICALL* GetStaticFieldID)(JNIEnv* env, jclass clazz, const char* name, const char* sig);
  // Pairs with an ID from GetStaticFieldID. As with instance fields, the function must match the
  // field's declared type, because the ID does not carry it in its C type.
  jobject(JNICALL* GetStaticObjectField)(JNIEnv* env, jclass clazz, jfieldID fieldID);
  jboolean(JNICALL* GetStaticBooleanField)(JNIEnv* env, jclass clazz, jfieldID fieldID);
  jbyte(JNICALL* GetStaticByteField)(JNIEnv* env, jclass clazz, jfieldID fieldID);
  jchar(JNICALL* GetStaticCharField)(JNIEnv* env, jclass clazz, jfieldID fieldID);
  jshort(JNICALL* GetStaticShortField)(JNIEnv* env, jclass clazz, jfieldID fieldID);
  jint(JNICALL* GetStaticIntField)(JNIEnv* env, jclass clazz, jfieldID fieldID);
  jlong(JNICALL* GetStaticLongField)(JNIEnv* env, jclass clazz, jfieldID fieldID);
  jfloat(JNICALL* GetStaticFloatField)(JNIEnv* env, jclass clazz, jfieldID fieldID);
  jdouble(JNICALL* GetStaticDoubleField)(JNIEnv* env, jclass clazz, jfieldID fieldID);

  void(JNICALL* SetStaticObjectField)(JNIEnv* env, jclass clazz, jfieldID fieldID, jobject value);
  void(JNICALL* SetStaticBooleanField)(JNIEnv* env, jclass clazz, jfieldID fieldID, jboolean value);
  void(JNICALL* SetStaticByteField)(JNIEnv* env, jclass clazz, jfieldID fieldID, jbyte value);
  void(JNICALL* SetStaticCharField)(JNIEnv* env, jclass clazz, jfieldID fieldID, jchar value);
  void(JNICALL* SetStaticShortField)(JNIEnv* env, jclass clazz, jfieldID fieldID, jshort value);
  void(JNICALL* SetStaticIntField)(JNIEnv* env, jclass clazz, jfieldID fieldID, jint value);
  void(JNICALL* SetStaticLongField)(JNIEnv* env, jclass clazz, jfieldID fieldID, jlong value);
  void(JNICALL* SetStaticFloatField)(JNIEnv* env, jclass clazz, jfieldID fieldID, jfloat value);
  void(JNICALL* SetStaticDoubleField)(JNIEnv* env, jclass clazz, jfieldID fieldID, jdouble value);

  // Strings.
  jstring(JNICALL* NewString)(JNIEnv* env, const jchar* unicode, jsize len);
  // Counts UTF-16 units and not characters: a string holding just U+1F600 has length 2.
  jsize(JNICALL* GetStringLength)(JNIEnv* env, jstring str);
  const jchar*(JNICALL* GetStringChars)(JNIEnv* env, jstring str, jboolean* isCopy);
  // Wants the very pointer that GetStringChars returned, so keep it when a loop advances a copy.
  // The characters need not end with a zero, which is why GetStringLength goes with them.
  void(JNICALL* ReleaseStringChars)(JNIEnv* env, jstring str, const jchar* chars);

  // Reads modified UTF-8, not the standard form: a character beyond U+FFFF is written as two
  // surrogates of 3 bytes each, 6 bytes instead of 4. Text that may hold such characters is better
  // converted to UTF-16 and passed to NewString.
  jstring(JNICALL* NewStringUTF)(JNIEnv* env, const char* utf);
  // The length in bytes of the modified UTF-8 form, without a terminating zero; a buffer for the
  // text needs one byte more.
  jsize(JNICALL* GetStringUTFLength)(JNIEnv* env, jstring str);
  const char*(JNICALL* GetStringUTFChars)(JNIEnv* env, jstring str, jboolean* isCopy);
  // Due for each successful GetStringUTFChars, whether or not isCopy reported a copy. After it the
  // pointer must no longer be read.
  void(JNICALL* ReleaseStringUTFChars)(JNIEnv* env, jstring str, const char* chars);

  // Arrays.
  jsize(JNICALL* GetArrayLength)(JNIEnv* env, jarray array);

  // init is stored in all len elements; null leaves them null. With a non-null init the elements
  // share that one object.
  jobjectArray(JNICALL* NewObjectArray)(JNIEnv* env, jsize len, jclass clazz, jobject init);
  // Returns a local reference for each element read, so a loop over a large array should delete
  // each one before taking the next. An index out of range leaves an exception pending.
  jobject(JNICALL* GetObjectArrayElement)(JNIEnv* env, jobjectArray array, jsize index);
  // Unlike SetObjectField this one checks the type: a value that does not fit the array's element
  // class raises ArrayStoreException.
  void(JNICALL* SetObjectArrayElement)(JNIEnv* env, jobjectArray array, jsize index, jobject val);

  // The new elements are zero, as for an array made in Java. Null means that the array could not
  // be allocated, with an exception pending.
  jbooleanArray(JNICALL* NewBooleanArray)(JNIEnv* env, jsize len);
  jbyteArray(JNICALL* NewByteArray)(JNIEnv* env, jsize len);
  jcharArray(JNICALL* NewCharArray)(JNIEnv* env, jsize len);
  jshortArray(JNICALL* NewShortArray)(JNIEnv* env, jsize len);
  jintArray(JNICALL* NewIntArray)(JNIEnv* env, jsize len);
  jlongArray(JNICALL* NewLongArray)(JNIEnv* env, jsize len);
  jfloatArray(JNICALL* NewFloatArray)(JNIEnv* env, jsize len);
  jdoubleArray(JNICALL* NewDoubleArray)(JNIEnv* env, jsize len);

  // isCopy may be null when the caller doesn't care. Changes made through the pointer are certain
  // to reach the Java array only after the matching release, because the VM may have handed out a
  // copy.
  jboolean*(JNICALL* GetBooleanArrayElements)(JNIEnv* env, jbooleanArray array, jboolean* isCopy);
  jbyte*(JNICALL* GetByteArrayElements)(JNIEnv* env, jbyteArray array, jboolean* isCopy);
  jchar*(JNICALL* GetCharArrayElements)(JNIEnv* env, jcharArray array, jboolean* isCopy);
  jshort*(JNICALL* GetShortArrayElements)(JNIEnv* env, jshortArray array, jboolean* isCopy);
  jint*(JNICALL* GetIntArrayElements)(JNIEnv* env, jintArray array, jboolean* isCopy);
  jlong*(JNICALL* GetLongArrayElements)(JNIEnv* env, jlongArray array, jboolean* isCopy);
  jfloat*(JNICALL* GetFloatArrayElements)(JNIEnv* env, jfloatArray array, jboolean* isCopy);
  jdouble*(JNICALL* GetDoubleArrayElements)(JNIEnv* env, jdoubleArray array, jboolean* isCopy);

  // mode is 0, JNI_COMMIT or JNI_ABORT. When the elements were not a copy, changes are already in
  // the array and JNI_ABORT does not undo them.
  void(JNICALL* ReleaseBooleanArrayElements)(JNIEnv* env, jbooleanArray array, jboolean* elems,
                                             jint mode);
  void(JNICALL* ReleaseByteArrayElements)(JNIEnv* env, jbyteArray array, jbyte* elems, jint mode);
  void(JNICALL* ReleaseCharArrayElements)(JNIEnv* env, jcharArray array, jchar* elems, jint mode);
  void(JNICALL* ReleaseShortArrayElements)(JNIEnv* env, jshortArray array, jshort* elems,
                                           jint mode);
  void(JNICALL* ReleaseIntArrayElements)(JNIEnv* env, jintArray array, jint* elems, jint mode);
  void(JNICALL* ReleaseLongArrayElements)(JNIEnv* env, jlongArray array, jlong* elems, jint mode);
  void(JNICALL* ReleaseFloatArrayElements)(JNIEnv* env, jfloatArray array, jfloat* elems,
                                           jint mode);
  void(JNICALL* ReleaseDoubleArrayElements)(JNIEnv* env, jdoubleArray array, jdouble* elems,
                                            jint mode);

  void(JNICALL* GetBooleanArrayRegion)(JNIEnv* env, jbooleanArray array, jsize start, jsize l,
                                       jboolean* buf);
  // Copies into the caller's own buffer, so nothing has to be released. start and len count
  // elements, and a range outside the array raises an exception instead of being shortened.
  void(JNICALL* GetByteArrayRegion)(JNIEnv* env, jbyteArray array, jsize start, jsize len,
                                    jbyte* buf);
  void(JNICALL* GetCharArrayRegion)(JNIEnv* env, jcharArray array, jsize start, jsize len,
                                    jchar* buf);
  void(JNICALL* GetShortArrayRegion)(JNIEnv* env, jshortArray array, jsize start, jsize len,
                                     jshort* buf);
  void(JNICALL* GetIntArrayRegion)(JNIEnv* env, jintArray array, jsize start, jsize len, jint* buf);
  void(JNICALL* GetLongArrayRegion)(JNIEnv* env, jlongArray array, jsize start, jsize len,
                                    jlong* buf);
  void(JNICALL* GetFloatArrayRegion)(JNIEnv* env, jfloatArray array, jsize start, jsize len,
                                     jfloat* buf);
  void(JNICALL* GetDoubleArrayRegion)(JNIEnv* env, jdoubleArray array, jsize start, jsize len,
                                      jdouble* buf);

  void(JNICALL* SetBooleanArrayRegion)(JNIEnv* env, jbooleanArray array, jsize start, jsize l,
                                       const jboolean* buf);
  // Writes len elements from buf into the array starting at start. For small parts of an array
  // this avoids the get and release pair.
  void(JNICALL* SetByteArrayRegion)(JNIEnv* env, jbyteArray array, jsize start, jsize len,
                                    const jbyte* buf);
  void(JNICALL* SetCharArrayRegion)(JNIEnv* env, jcharArray array, jsize start, jsize len,
                                    const jchar* buf);
  void(JNICALL* SetShortArrayRegion)(JNIEnv* env, jshortArray array, jsize start, jsize len,
                                     const jshort* buf);
  void(JNICALL* SetIntArrayRegion)(JNIEnv* env, jintArray array, jsize start, jsize len,
                                   const jint* buf);
  void(JNICALL* SetLongArrayRegion)(JNIEnv* env, jlongArray array, jsize start, jsize len,
                                    const jlong* buf);
  void(JNICALL* SetFloatArrayRegion)(JNIEnv* env, jfloatArray array, jsize start, jsize len,
                                     const jfloat* buf);
  void(JNICALL* SetDoubleArrayRegion)(JNIEnv* env, jdoubleArray array, jsize start, jsize len,
                                      const jdouble* buf);

  // Native methods and monitors.
  jint(JNICALL* RegisterNatives)(JNIEnv* env, jclass clazz, const JNINativeMethod* methods,
                                 jint nMethods);
  jint(JNICALL* UnregisterNatives)(JNIEnv* env, jclass clazz);

  // The monitor belongs to the calling thread, and entering it again adds to a count. Each
  // successful entry needs its own MonitorExit on the same thread, on error paths too.
  jint(JNICALL* MonitorEnter)(JNIEnv* env, jobject obj);
  jint(JNICALL* MonitorExit)(JNIEnv* env, jobject obj);

  // Stores a pointer that any thread may use, unlike a JNIEnv, which belongs to one thread. Code
  // that is called back on other threads keeps this pointer and gets its environment through
  // GetEnv or AttachCurrentThread.
  jint(JNICALL* GetJavaVM)(JNIEnv* env, JavaVM** vm);

  // JNI 1.2.
  void(JNICALL* GetStringRegion)(JNIEnv* env, jstring str, jsize start, jsize len, jchar* buf);
  // start and len count UTF-16 units while buf receives bytes, at most 3 for one unit. Ten units
  // can thus need 30 bytes, and one more for a terminating zero.
  void(JNICALL* GetStringUTFRegion)(JNIEnv* env, jstring str, jsize start, jsize len, char* buf);

  // Between this call and its release the thread must not make other JNI calls or wait for another
  // thread, since the VM may hold up garbage collection meanwhile. Keep the stretch short.
  void*(JNICALL* GetPrimitiveArrayCritical)(JNIEnv* env, jarray array, jboolean* isCopy);
  void(JNICALL* ReleasePrimitiveArrayCritical)(JNIEnv* env, jarray array, void* carray, jint mode);

  const jchar*(JNICALL* GetStringCritical)(JNIEnv* env, jstring string, jboolean* isCopy);
  void(JNICALL* ReleaseStringCritical)(JNIEnv* env, jstring string, const jchar* cstring);

  jweak(JNICALL* NewWeakGlobalRef)(JNIEnv* env, jobject obj);
  void(JNICALL* DeleteWeakGlobalRef)(JNIEnv* env, jweak ref);

  // Answers the same question as ExceptionOccurred without creating a local reference, which suits
  // checks after each call.
  jboolean(JNICALL* ExceptionCheck)(JNIEnv* env);

  // JNI 1.4.
  jobject(JNICALL* NewDirectByteBuffer)(JNIEnv* env, void* address, jlong capacity);
  // Null when buf is not a direct buffer. The memory belongs to whoever made the buffer and must
  // outlive its use from Java.
  void*(JNICALL* GetDirectBufferAddress)(JNIEnv* env, jobject buf);
  jlong(JNICALL* GetDirectBufferCapacity)(JNIEnv* env, jobject buf);

  // JNI 1.6.
  jobjectRefType(JNICALL* GetObjectRefType)(JNIEnv* env, jobject obj);

  // JNI 9.
  jobject(JNICALL* GetModule)(JNIEnv* env, jclass clazz);

  // JNI 21. A VM of an older version has no such slot: call it only after GetVersion
  // reported JNI_VERSION_21 or later.
  jboolean(JNICALL* IsVirtualThread)(JNIEnv* env, jobject obj);
};

// ---- The invocation interface ---------------------------------------------------------

// The argument of AttachCurrentThread (JNI 1.2).
typedef struct JavaVMAttachArgs {
  // Has to name a JNI version of 1.2 or later, as a 1.1 VM expects the other attach record,
  // JDK1_1AttachArgs.
  jint version;
  // The thread's name as modified UTF-8, or null to leave the naming to the VM.
  char* name;
  // A global reference to a ThreadGroup, or null. A local reference would not do, since the thread
  // being attached has none of its own yet.
  jobject group;
} JavaVMAttachArgs;

// The functions reached through a JavaVM, in the published order.
struct JNIInvokeInterface_ {
  // Three reserved slots here against four in the function table, so DestroyJavaVM is at index 3.
  void* reserved0;
  void* reserved1;
  void* reserved2;

  // Waits until no other non-daemon Java thread is left, so it can block for as long as the
  // application runs. Afterwards a new VM cannot be counted on in the same process.
  jint(JNICALL* DestroyJavaVM)(JavaVM* vm);
  // penv receives the JNIEnv* of the calling thread. On a thread that is already attached the call
  // just delivers the existing one, so code that may run on such a thread should ask GetEnv first
  // and detach only what it attached itself.
  jint(JNICALL* AttachCurrentThread)(JavaVM* vm, void** penv, void* args);
  // A thread attached by native code must call this before it ends, and not while Java methods are
  // still on its stack. Its local references and its JNIEnv are invalid afterwards.
  jint(JNICALL* DetachCurrentThread)(JavaVM* vm);
  jint(JNICALL* GetEnv)(JavaVM* vm, void** penv, jint version);
  // Attaches the thread as a daemon, so DestroyJavaVM does not wait for it.
  jint(JNICALL* AttachCurrentThreadAsDaemon)(JavaVM* vm, void** penv, void* args);
};

// ---- Start-up records -----------------------------------------------------------------

// One start-up option of a JNI 1.2 VM ("-Dname=value", "-Xmx...", ...).
typedef struct JavaVMOption {
  // Not const, although the text is input. The string has to stay in place until JNI_CreateJavaVM
  // returns, so options built in a temporary string need an owner that lives that long.
  char* optionString;
  // Used by the hook options, whose optionString is a bare word: for "exit" and "abort" it carries
  // the function's address, with the signatures of vmend::ExitHook and vmend::AbortHook. Ordinary
  // options leave it null.
  void* extraInfo;
} JavaVMOption;

// The start-up record of a JNI 1.2 (Java 2) VM.
typedef struct JavaVMInitArgs {
  // Set by the caller before the record is passed on: the library reads it to know which record it
  // was given. Here it is JNI_VERSION_1_2 or later.
  jint version;
  // Must equal the number of entries behind options, as the array has no end mark.
  jint nOptions;
  JavaVMOption* options;
  // With JNI_FALSE an option the VM does not know makes the creation fail. JNI_TRUE lets it skip
  // unknown ones that begin with -X or an underscore; other unknown options still fail.
  jboolean ignoreUnrecognized;
} JavaVMInitArgs;

// The start-up record of a JDK 1.1 VM. The caller sets version and asks the library for
// its defaults with JNI_GetDefaultJavaVMInitArgs, then changes what it needs.
typedef struct JDK1_1InitArgs {
  // First in this record as in JavaVMInitArgs, so that a library given a plain void* can read it
  // before it knows the rest of the layout. The value for this record is JNI_VERSION_1_1.
  jint version;

  char** properties;  // NULL-terminated "name=value" strings, or NULL
  jint checkSource;
  jint nativeStackSize;
  jint javaStackSize;
  jint minHeapSize;
  // A jint, so the size in bytes cannot exceed 2147483647, just under 2 GB; clamp a larger setting
  // before storing it.
  jint maxHeapSize;
  jint verifyMode;
  // After the defaults call this may point to the library's own string. To extend the path, build
  // a new string and store its address instead of writing into the old one.
  char* classpath;

  jint(JNICALL* vfprintf)(FILE* fp, const char* format, va_list args);
  // Same signature as vmend::ExitHook. JNICALL belongs to the type: on 32-bit Windows a function
  // with the default C convention would leave the stack unbalanced.
  void(JNICALL* exit)(jint code);
  // Takes no status, as vmend::AbortHook does. In this record the hooks are plain members, while a
  // Java 2 record passes them as options.
  void(JNICALL* abort)(void);

  jint enableClassGC;
  jint enableVerboseGC;
  jint disableAsyncGC;
  jint verbose;
  // A single byte between jint members, so the compiler puts 3 bytes of padding before debugPort.
  // Widening it to jint would keep the offsets but leave those 3 bytes to be read or written
  // differently by the two sides.
  jboolean debugging;
  jint debugPort;
} JDK1_1InitArgs;

// The argument of AttachCurrentThread on a JDK 1.1 VM.
typedef struct JDK1_1AttachArgs {
  // Carries no data; C requires a struct to have at least one member.
  void* padding;
} JDK1_1AttachArgs;

// ---- The exports of a runtime library -------------------------------------------------

// The launcher resolves these by name at run time (never links to them); the types of
// the resolved addresses:
typedef jint(JNICALL* JNIGetDefaultJavaVMInitArgsFunc)(void* args);
// args is void* because it takes either start-up record, JavaVMInitArgs or JDK1_1InitArgs, told
// apart by their version. On success the calling thread is attached, and its environment is stored
// through penv.
typedef jint(JNICALL* JNICreateJavaVMFunc)(JavaVM** pvm, void** penv, void* args);
// Finding no VM is not an error: the result is JNI_OK with a count of 0. Test the count before
// reading vmBuf.
typedef jint(JNICALL* JNIGetCreatedJavaVMsFunc)(JavaVM** vmBuf, jsize bufLen, jsize* nVMs);

// The exports themselves, for a library that implements them (define
// JNI_IMPLEMENTING_RUNTIME before including this header) or a program linked to one.
#if defined(JNI_IMPLEMENTING_RUNTIME)
#define JNI_INVOCATION_API JNIEXPORT
#else
// The default, for code that merely includes this header. The launcher falls under it too and
// gains no link dependency, since it calls through the function types above.
#define JNI_INVOCATION_API JNIIMPORT
#endif

// Parameters and convention repeat JNIGetDefaultJavaVMInitArgsFunc. Change both together, because
// an address looked up by name is cast without a check.
JNI_INVOCATION_API jint JNICALL JNI_GetDefaultJavaVMInitArgs(void* args);
// Inside extern "C", so the exported name is not mangled as C++ and a lookup by name can find it.
JNI_INVOCATION_API jint JNICALL JNI_CreateJavaVM(JavaVM** pvm, void** penv, void* args);
JNI_INVOCATION_API jint JNICALL JNI_GetCreatedJavaVMs(JavaVM** vmBuf, jsize bufLen, jsize* nVMs);

#ifdef __cplusplus
}  // extern "C"
#endif
