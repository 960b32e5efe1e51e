// The exception family of the launcher: every error is an exception that carries only
// a message. The runtime host raises these with fixed texts; the launcher's units show
// the message.
#pragma once

#include <exception>
#include <string>

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : FMessage(std::move(message)) {}
  const char* what() const noexcept override { return FMessage.c_str(); }
  const std::string& Message() const noexcept { return FMessage; }

 private:
  std::string FMessage;
};

// Formats a message whose one "%s" is replaced by `arg` (the fixed texts with one
// string argument). A pattern without "%s" is returned unchanged.
std::string FormatMessage1(const std::string& pattern, const std::string& arg);

// A file could not be opened: "Cannot open file %s".
class EFOpenError : public Exception {
 public:
  using Exception::Exception;
};

// An image file holds no valid image: "Icon image is not valid".
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

// A file holds more than the launcher reads of its kind:
// "<file> is larger than 16 MB and is not read".
class EFileTooLarge : public Exception {
 public:
  using Exception::Exception;
};

// A registry value could not be read as text: "Invalid data type for '%s'".
class ERegistryException : public Exception {
 public:
  using Exception::Exception;
};
