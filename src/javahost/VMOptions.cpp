// The profile's VMOptions: splitting, $APPDIR, argument files and java's module options.
#include "javahost/VMOptions.h"

#include <cstddef>

#include "platform/Exception.h"
#include "platform/Files.h"

namespace {

// The module options java also takes as two words, and hands on as one.
constexpr std::string_view TwoWordOptions[] = {
    "--add-opens",   "--add-exports",         "--add-reads",
    "--add-modules", "--patch-module",        "--limit-modules",
    "--module-path", "--upgrade-module-path", "--enable-native-access",
};

// "$APPDIR" as `appFolder`, "$$" as "$"; every other '$' as it is.
std::string Substitute(const std::string& option, const std::string& appFolder) {
  constexpr std::string_view AppDir = "$APPDIR";
  std::string result;
  for (std::size_t i = 0; i < option.size();) {
    if (option.compare(i, 2, "$$") == 0) {
      result += '$';
      i += 2;
    } else if (option.compare(i, AppDir.size(), AppDir) == 0) {
      result += appFolder;
      i += AppDir.size();
    } else {
      result += option[i++];
    }
  }
  return result;
}

// The full name of the argument file `name`.
std::string ArgumentFilePath(const std::string& name, const std::string& appFolder) {
  return platform::IsAbsolutePath(name) ? name : platform::IncludeTrailingDelim(appFolder) + name;
}

// An argument file is a few lines; one larger than this is refused.
constexpr std::size_t MaxArgumentFileSize = 16 << 20;

TStringList ReadArgumentFileAt(const std::string& path) {
  std::string text;
  switch (platform::ReadFileUpTo(path, MaxArgumentFileSize, text)) {
    case platform::FileRead::Done:
      return ReadArgumentFile(text);
    case platform::FileRead::TooLarge:
      throw Exception("VMOptions: the argument file " + path + " is larger than 16 MB");
    case platform::FileRead::NotRead:
      break;
  }
  throw Exception("VMOptions: the argument file " + path + " cannot be read");
}

// The options with the two-word module options joined.
TStringList JoinModuleOptions(const TStringList& options) {
  TStringList joined;
  for (std::size_t i = 0; i < options.size(); ++i) {
    std::string name;
    if (options[i] == "-p") {
      name = "--module-path";
    } else {
      for (const std::string_view option : TwoWordOptions)
        if (options[i] == option) name = option;
    }
    if (!name.empty() && i + 1 < options.size()) {
      joined.push_back(name + "=" + options[++i]);
    } else {
      joined.push_back(options[i]);  // a last one without its value: the VM says so
    }
  }
  return joined;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\f';
}

bool IsLineEnd(char c) {
  return c == '\n' || c == '\r';
}

}  // namespace

TStringList SplitVMOptions(const std::string& text) {
  TStringList options;
  std::string option;
  bool quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (!option.empty()) options.push_back(std::move(option));
      option.clear();
    } else {
      option += c;
    }
  }
  if (!option.empty()) options.push_back(std::move(option));
  return options;
}

TStringList ReadArgumentFile(std::string_view text) {
  TStringList options;
  std::string option;
  bool inOption = false;
  char quote = '\0';  // the open quote, if any
  std::size_t i = 0;

  // After a '\' at the end of a line: past the line end and the next line's leading
  // blanks; a '\' first on that line keeps the blanks after it.
  auto continueLine = [&] {
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;
    if (i < text.size() && text[i] == '\\') {
      ++i;
      return;
    }
    while (i < text.size() && IsBlank(text[i])) ++i;
  };
  auto endOption = [&] {
    if (!option.empty()) options.push_back(std::move(option));
    option.clear();
    inOption = false;
  };

  while (i < text.size()) {
    const char c = text[i++];
    if (quote != '\0') {
      if (c == quote) {
        quote = '\0';
      } else if (IsLineEnd(c)) {
        quote = '\0';  // an open quote ends with its line, and so does the option
        endOption();
      } else if (c == '\\' && i < text.size()) {
        const char e = text[i++];
        switch (e) {
          case 'n':
            option += '\n';
            break;
          case 'r':
            option += '\r';
            break;
          case 't':
            option += '\t';
            break;
          case 'f':
            option += '\f';
            break;
          case '\r':
          case '\n':
            --i;
            continueLine();
            break;
          default:
            option += e;
            break;
        }
      } else {
        option += c;
      }
    } else if (IsBlank(c) || IsLineEnd(c)) {
      endOption();
    } else if (c == '#' && !inOption) {
      while (i < text.size() && !IsLineEnd(text[i])) ++i;
    } else if (c == '"' || c == '\'') {
      quote = c;
      inOption = true;
    } else if (c == '\\' && i < text.size() && IsLineEnd(text[i])) {
      continueLine();
    } else {
      option += c;
      inOption = true;
    }
  }
  endOption();
  return options;
}

TStringList ProfileVMOptions(const std::string& text, const std::string& appFolder) {
  TStringList options;
  bool argumentFiles = true;
  for (const std::string& item : SplitVMOptions(text)) {
    std::string option = Substitute(item, appFolder);
    if (argumentFiles && option == "--disable-@files") {
      argumentFiles = false;
    } else if (argumentFiles && option.rfind("@@", 0) == 0) {
      options.push_back(option.substr(1));
    } else if (argumentFiles && option.size() > 1 && option.front() == '@') {
      for (std::string& read : ReadArgumentFileAt(ArgumentFilePath(option.substr(1), appFolder)))
        options.push_back(std::move(read));
    } else {
      options.push_back(std::move(option));
    }
  }
  return JoinModuleOptions(options);
}

std::string JavaCommandOption(const std::string& mainClass, const std::string& mainArgs) {
  std::string option = "-Dsun.java.command=" + mainClass;
  if (!mainArgs.empty()) option += " " + mainArgs;
  return option;
}
