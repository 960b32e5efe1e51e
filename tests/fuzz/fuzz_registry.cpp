// Random bytes as a registry file, read as discovery reads it: the thirteen key paths of
// the runtime search (and the names found in the input, with the subkeys listed below
// them under both roots), each probed for the four values that can name a runtime,
// every value read as text. A value of a non-string kind may
// raise ERegistryException; nothing else may escape, and no read may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Exception.h"
#include "platform/RegistryFile.h"

namespace {

// The key paths of the runtime search, without the leading backslash.
const char* const Keys[] = {
    R"(SOFTWARE\JavaSoft\Java Runtime Environment\1.3)",
    R"(SOFTWARE\JavaSoft\Java Plug-in\1.3)",
    R"(SOFTWARE\JavaSoft\Java Runtime Environment\1.2)",
    R"(SOFTWARE\JavaSoft\Java Plug-in\1.2)",
    R"(SOFTWARE\JavaSoft\Java Runtime Environment\1.4)",
    R"(SOFTWARE\JavaSoft\Java Plug-in\1.4)",
    R"(SOFTWARE\JavaSoft\Java Plug-in\1.1)",
    R"(SOFTWARE\IBM\IBM WIN32 Runtime Environment, Java(TM) Edition)",
    R"(SOFTWARE\JavaSoft\Java Runtime Environment\1.1)",
    R"(SOFTWARE\IBM\IBM WIN32 Developer Kit, Java(TM) Tech. Edition\1.1.8)",
    R"(SOFTWARE\IBM\IBM WIN32 Developer Kit, Java(TM) Edition\1.1.7)",
    R"(SOFTWARE\JavaSoft\Java Development Kit\1.1)",
    R"(SOFTWARE\JavaSoft\Java Runtime\1.1.6)",
};

const char* const Values[] = {"RuntimeLib", "JavaHome", "Home", "java_home"};

// The key paths written in the input: the text after "HKEY_LOCAL_MACHINE\" up to ']'.
std::vector<std::string> KeysIn(std::string_view text) {
  std::vector<std::string> keys;
  std::size_t at = 0;
  while (keys.size() < 32) {
    at = text.find('[', at);
    if (at == std::string_view::npos) break;
    const std::size_t close = text.find(']', at);
    if (close == std::string_view::npos) break;
    std::string_view path = text.substr(at + 1, close - at - 1);
    const std::size_t slash = path.find('\\');
    keys.emplace_back(slash == std::string_view::npos ? std::string_view()
                                                      : path.substr(slash + 1));
    at = close;
  }
  return keys;
}

void ReadAll(const platform::RegistryKey& key) {
  for (const char* name : Values) {
    const platform::RegistryValue* value = key.FindValue(name);
    if (value == nullptr) continue;
    try {
      const std::string text = platform::RegistryValueText(*value, name);
      // Text reads stop at the first NUL.
      if (text.find('\0') != std::string::npos) std::abort();
    } catch (const ERegistryException&) {
      // A number or binary value under one of these names: the probe's documented error.
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const platform::RegistryHive hive(bytes);

  if (hive.FindKey("") == nullptr) std::abort();  // the root always exists
  for (const char* path : Keys) {
    if (const platform::RegistryKey* key = hive.FindKey(path)) ReadAll(*key);
  }
  for (const std::string& path : KeysIn(bytes)) {
    if (const platform::RegistryKey* key = hive.FindKey(path)) ReadAll(*key);
    // As the search for today's runtimes lists version keys, under both roots: every
    // name listed is a key of its own.
    for (platform::RegistryRoot root :
         {platform::RegistryRoot::LocalMachine, platform::RegistryRoot::CurrentUser}) {
      for (const std::string& name : hive.SubKeyNames(root, path)) {
        if (name.empty() || name.find('\\') != std::string::npos) std::abort();
        const std::string below = path.empty() ? name : path + '\\' + name;
        const platform::RegistryKey* key = hive.FindKey(root, below);
        if (key == nullptr) std::abort();
        ReadAll(*key);
      }
    }
  }
  return 0;
}
