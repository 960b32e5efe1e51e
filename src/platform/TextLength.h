// The length of text as the platform's own functions count it, for the limits the
// launcher keeps from them (paths of 259 characters, profile values of 2047, a tip of
// 63). Windows counts UTF-16 units, so a character beyond U+FFFF counts as two; POSIX
// counts the bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

std::size_t TextLength(std::string_view text);

// The longest start of `text` whose length is at most `max`. On Windows it ends between
// two characters: a surrogate pair that does not fit whole is left out whole.
std::string_view CutText(std::string_view text, std::size_t max);

}  // namespace platform
