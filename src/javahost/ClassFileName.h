// The name a class file declares for its class, read from its bytes: a pure parser for
// the notes that explain a class that was not found. A class file is found only under
// the path its own name gives, so a file whose place suggests another name is no answer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace javahost {

// The binary name of the class that `bytes` define, with '/' between packages as the
// class file writes it (org/example/App); nothing when the bytes are no class file, or
// are cut or damaged before the name. Never reads past the end.
std::optional<std::string> ClassFileName(std::string_view bytes);

}  // namespace javahost
