// The note after "no runtime" on Windows: none, since the runtimes' installers register
// them and the message names no place the user set.
#include "javahost/FailureNotes.h"

namespace javahost {

std::string NoRuntimeNote() {
  return {};
}

}  // namespace javahost
