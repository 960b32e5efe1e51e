// The ICO check over bytes, and loading an icon file with its two failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "IconBytes.h"
#include "platform/Exception.h"
#include "platform/Icon.h"
#include "support/TempDir.h"

namespace {

using testsupport::IcoBuilder;

// Checks icon validation at two levels: byte strings go straight to platform::IsIconImage, and
// files in a temporary directory go through TIcon::LoadFromFile. The table builds its rows with
// IcoBuilder, then spoils a field or cuts the bytes to reach one particular check. The file tests
// tell a file that cannot be opened from one whose content is refused, by exception type and
// message.
struct IconCase {
  const char* name;
  std::string bytes;
  bool isIcon;
};

class IconCheck : public ::testing::TestWithParam<IconCase> {};

TEST_P(IconCheck, JudgesTheBytes) {
  EXPECT_EQ(platform::IsIconImage(GetParam().bytes), GetParam().isIcon) << GetParam().name;
}

// The sizes passed in fall one byte short of a boundary: 5 of the 6 header bytes, 21 of the 22 up
// to the end of the first entry, 29 of the 30 with 8 bytes of data.
std::string Truncated(std::string bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// The length is given because the text contains NULs, at which a plain literal would be cut off.
const std::string Png =
    std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0", 29);

// The wrapping row has offset 0xFFFFFFF0 and size 0x20: added in 32 bits they give 0x10, which
// lies inside the 22-byte file, so a check using that sum would accept it. The row ending exactly
// at the end has 22 + 8 = 30, the file's full length.
INSTANTIATE_TEST_SUITE_P(
    Table, IconCheck,
    ::testing::Values(
        IconCase{"empty", "", false},
        IconCase{"header cut", Truncated(IcoBuilder().Image(8).Bytes(), 5), false},
        IconCase{"header only, count 0", IcoBuilder().Count(0).Bytes(), false},
        IconCase{"cursor type 2", IcoBuilder().Type(2).Image(8).Bytes(), false},
        IconCase{"reserved not 0", IcoBuilder().Reserved(1).Image(8).Bytes(), false},
        IconCase{"directory cut", Truncated(IcoBuilder().Image(8).Bytes(), 6 + 15), false},
        IconCase{"second entry missing", IcoBuilder().Count(2).Image(8).Bytes(), false},
        IconCase{"data size 0", IcoBuilder().Image(0).Bytes(), false},
        IconCase{"data past the end", Truncated(IcoBuilder().Image(8).Bytes(), 6 + 16 + 7), false},
        IconCase{"offset past the end", IcoBuilder().RawEntry(8, 1000).Bytes(), false},
        IconCase{"offset + size wraps around 32 bits",
                 IcoBuilder().RawEntry(0x20, 0xFFFFFFF0u).Bytes(), false},
        IconCase{"size near 4 GiB", IcoBuilder().RawEntry(0xFFFFFFFFu, 6).Bytes(), false},
        IconCase{"PNG file", Png, false},
        IconCase{"one image", IcoBuilder().Image(8).Bytes(), true},
        IconCase{"data ends exactly at the end",
                 IcoBuilder().RawEntry(8, 6 + 16).Bytes() + "12345678", true},
        IconCase{"two images", IcoBuilder().Image(8).Image(40).Bytes(), true}));

class IconFile : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    return FDir.WriteFile(name, bytes);
  }

  testsupport::TempDir FDir{"tarvel-icon"};
};

TEST_F(IconFile, LoadsAValidIcon) {
  const std::string bytes = IcoBuilder().Image(8).Bytes();
  platform::TIcon icon;
  icon.LoadFromFile(Write("app.ico", bytes));
  EXPECT_EQ(icon.Bytes(), bytes);
}

TEST_F(IconFile, FileThatCannotBeOpenedNamesThePath) {
  const std::string& dir = FDir.Path();
  // The directory exists but is no file to read, and the second path does not exist; both must
  // give the same error.
  for (const std::string& path : {dir, dir + "missing.ico"}) {
    platform::TIcon icon;
    try {
      icon.LoadFromFile(path);
      ADD_FAILURE() << path << " loaded";
    } catch (const EFOpenError& e) {
      EXPECT_EQ(e.Message(), "Cannot open file " + path);
    }
  }
}

TEST_F(IconFile, NoIconKeepsTheImageShown) {
  const std::string good = IcoBuilder().Image(8).Bytes();
  platform::TIcon icon(good);
  // Both files open normally, so the refusal comes from their content, and the message names no
  // path.
  for (const std::string& bytes : {Png, std::string()}) {
    try {
      icon.LoadFromFile(Write("renamed.ico", bytes));
      ADD_FAILURE() << "loaded";
    } catch (const EInvalidGraphic& e) {
      EXPECT_EQ(e.Message(), "Icon image is not valid");
    }
    // A failed load must leave the old image in place, so new bytes may replace it only after they
    // pass the check.
    EXPECT_EQ(icon.Bytes(), good);
  }
}

}  // namespace
