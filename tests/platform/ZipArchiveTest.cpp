// The zip reader and its inflater: the entries of an archive as Python's zipfile writes
// it (a folder, a deflated class file, a stored text), the three kinds of deflate
// block, and damaged or cut input, which gives nothing and reads nothing past the end.
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "platform/ZipArchive.h"

namespace {

using platform::InflateStart;
using platform::ReadZipEntries;
using platform::ReadZipEntryStart;

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

const std::string Archive = FromHex(
    "504b030414000000000000002100000000000000000000000000090000004d4554412d494e462f504b0304140000"
    "0008005c7d935d791f14070d000000d0000000150000006f72672f6578616d706c652f4170702e636c6173733bf5"
    "6fd73e0606064786610200504b03041400000000005c7d935db501af0f0b0000000b0000000a000000726561646d"
    "652e74787473746f7265642074657874504b0102140314000000000000002100000000000000000000000000090000"
    "0000000000000000008001000000004d4554412d494e462f504b010214031400000008005c7d935d791f14070d00"
    "0000d00000001500000000000000000000008001270000006f72672f6578616d706c652f4170702e636c617373504b"
    "010214031400000000005c7d935db501af0f0b0000000b0000000a0000000000000000000000800167000000726561"
    "646d652e747874504b05060000000003000300b20000009a0000000000");

TEST(ZipArchive, EntriesAndTheirFirstBytes) {
  const auto entries = ReadZipEntries(Archive);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].Name, "META-INF/");
  EXPECT_EQ(entries[1].Name, "org/example/App.class");
  EXPECT_EQ(entries[1].Method, 8);
  EXPECT_EQ(entries[2].Name, "readme.txt");
  EXPECT_EQ(ReadZipEntryStart(Archive, entries[1], 8),
            std::string("\xCA\xFE\xBA\xBE\x00\x00\x00\x41", 8));
  EXPECT_EQ(ReadZipEntryStart(Archive, entries[2], 6), "stored");
  EXPECT_EQ(ReadZipEntryStart(Archive, entries[2], 100), "stored text");
}

TEST(ZipArchive, DamagedArchivesGiveWhatIsSound) {
  // Every cut of the archive, and every byte changed in turn: no crash, no read past the
  // end (the sanitizer run sees to that), at most the three entries.
  for (std::size_t size = 0; size < Archive.size(); ++size) {
    const std::string cut = Archive.substr(0, size);
    for (const auto& entry : ReadZipEntries(cut)) ReadZipEntryStart(cut, entry, 8);
  }
  for (std::size_t at = 0; at < Archive.size(); ++at) {
    std::string changed = Archive;
    changed[at] = static_cast<char>(changed[at] ^ 0xA5);
    const auto entries = ReadZipEntries(changed);
    EXPECT_LE(entries.size(), 3u);
    for (const auto& entry : entries) ReadZipEntryStart(changed, entry, 8);
  }
  EXPECT_TRUE(ReadZipEntries("not a zip archive at all, and longer than its end record").empty());
}

TEST(Inflate, TheThreeKindsOfBlock) {
  // zlib's raw deflate of 1829 bytes of text (one block with codes of its own).
  const std::string dynamic = FromHex(
      "85545b6ec3300cbb4aae661819da21488a341dd0db17a3da9294d5ed4788653d288a4e5fdaf53a7db79f365dda71"
      "9a8ebddda7a5ddd67e9a777e7484e1f2b26f5fe7654e914886a1eb19e831294d8bf1dedc0077eedb1a0138be0bc0"
      "efae5772601e67b10eeb76cc5137c271868973f47d06074d792c84480a3ee11c7b73824ee289c1c98910b5443796"
      "260c9f947e7228eb14e04e232e8c2b72fdf270ebde388d2589efa3e0882acab117f2962a0db4a03e60a819692103"
      "3291e80bf5a6a58c625601396861d757f17f9811cbc1060d8ceba734685c8455778a83dcf8fba1dfab092ed1b3e7"
      "e69db96c9253848876a578adbc64a4b7fef7b66a90d4bbd4fdf082c7e58bd63c943a2a444d72f962f825ec32d0f5"
      "c2dee5fb30d20a06d35f1539c22d6fd2cb49b8698aff4fa55ad399e1f3f1b81377f9e628125bafcd9b3655ece883"
      "847e031e");
  const auto text = InflateStart(dynamic, 100000);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->size(), 1829u);
  EXPECT_EQ(text->substr(0, 80),
            "class java path tray launcher launcher class tray profile tray launcher path pat");
  EXPECT_EQ(std::accumulate(text->begin(), text->end(), 0L,
                            [](long sum, char c) { return sum + static_cast<unsigned char>(c); }),
            173819);
  EXPECT_EQ(InflateStart(dynamic, 5), "class");
  // The fixed codes, with a back reference ("abc" then 12 bytes from 3 back).
  EXPECT_EQ(InflateStart(FromHex("4b4c4a4e444200"), 100), "abcabcabcabcabc");
  // A stored block.
  EXPECT_EQ(InflateStart(std::string("\x01\x03\x00\xFC\xFFxyz", 8), 100), "xyz");

  // Cut or damaged streams: nothing, or a start that is the true one.
  for (std::size_t size = 0; size < dynamic.size(); ++size) {
    const auto start = InflateStart(dynamic.substr(0, size), 100000);
    if (start) {
      EXPECT_EQ(*start, text->substr(0, start->size()));
    }
  }
  EXPECT_FALSE(InflateStart(std::string("\x07", 1), 10));  // block type 3 does not exist
  EXPECT_FALSE(InflateStart(std::string("\x01\x03\x00\x00\x00xyz", 8), 10));  // bad length check
}

}  // namespace
