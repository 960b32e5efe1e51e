// POSIX text is UTF-8 in practice: only its four-byte sequences differ from modified
// UTF-8.
#include "javahost/JavaText.h"

namespace javahost {

std::string ToJavaText(std::string_view text) {
  return Utf8ToModifiedUtf8(text);
}

std::string ToVMText(std::string_view text) {
  return std::string(text);
}

std::string ClassPathToVMText(std::string_view classPath) {
  return std::string(classPath);
}

}  // namespace javahost
