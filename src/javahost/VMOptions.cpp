// Splitting the VMOptions text.
#include "javahost/VMOptions.h"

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
