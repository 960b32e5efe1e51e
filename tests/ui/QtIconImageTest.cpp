// The tray icon's images as the Qt backend decodes them from the ICO bytes: the same
// pixels as Qt's own ICO reader gives for the icons the launcher ships and for 32-bit
// icons, PNG images, and nothing (no crash) for damaged data; one image of each size,
// so that the icon shows the image made for the size a tray asks for.
#include <QBuffer>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <vector>

#include "platform/Icon.h"
#include "ui/qt/QtBackend.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Every image of `bytes` as Qt's ICO reader gives it.
QList<QImage> ReadWithQt(const std::string& bytes) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buffer(&data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "ico");
  QList<QImage> images;
  for (int i = 0; i < 64; ++i) {
    const QImage image = reader.read();
    if (image.isNull()) break;
    images.push_back(image);
    if (!reader.jumpToNextImage()) break;
  }
  return images;
}

// A picture with every kind of pixel: opaque colours, half and fully transparent ones.
QImage Picture(int side, bool alpha) {
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.fillRect(1, 1, side - 2, side / 2, QColor(200, 30, 40));
  p.fillRect(2, side / 2, side / 2, side / 2 - 2,
             alpha ? QColor(20, 40, 250, 128) : QColor(Qt::green));
  p.end();
  return image;
}

// An ICO file with one image whose data is `image` (a PNG stream or a bitmap).
std::string OneImageIco(const QByteArray& image, int side, int bits = 32) {
  std::string out("\0\0\1\0\1\0", 6);
  out += static_cast<char>(side);
  out += static_cast<char>(side);
  out += std::string("\0\0\1\0", 4);
  out += static_cast<char>(bits);
  out += '\0';
  const auto size = static_cast<std::uint32_t>(image.size());
  for (int i = 0; i < 4; ++i) out += static_cast<char>((size >> (8 * i)) & 0xff);
  out += std::string("\x16\0\0\0", 4);  // data right after the 22 bytes of header and entry
  out.append(image.constData(), static_cast<std::size_t>(image.size()));
  return out;
}

// An ICO file of images given as (the first 12 bytes of a directory entry, the data).
std::string IcoOf(const std::vector<std::pair<std::string, std::string>>& images) {
  std::string out("\0\0\1\0", 4);
  out += static_cast<char>(images.size());
  out += '\0';
  std::size_t offset = 6 + 16 * images.size();
  std::string data;
  for (const auto& [description, bytes] : images) {
    out += description.substr(0, 8);
    for (const std::size_t v : {bytes.size(), offset + data.size()})
      for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
    data += bytes;
  }
  return out + data;
}

// Expects the backend's decoding of `bytes` to give the pixels that Qt's reader gives
// for `oracle` (by default the same bytes).
void ExpectSamePixels(const std::string& what, const std::string& bytes,
                      const std::string& oracle = {}) {
  const QList<QImage> ours = ui::qt::DecodeIconImages(platform::TIcon(bytes));
  const QList<QImage> theirs = ReadWithQt(oracle.empty() ? bytes : oracle);
  ASSERT_FALSE(theirs.isEmpty()) << what;
  ASSERT_EQ(ours.size(), theirs.size()) << what;
  for (qsizetype i = 0; i < ours.size(); ++i) {
    const QImage a = ours[i].convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = theirs[i].convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(a.size(), b.size()) << what << " image " << i;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x)
        ASSERT_EQ(a.pixel(x, y), b.pixel(x, y))
            << what << " image " << i << " at " << x << "," << y;
  }
}

class QtIconImageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char program[] = "ui_qt_icon_tests";
    static char* argv[] = {program, nullptr};
    if (QGuiApplication::instance() == nullptr) new QGuiApplication(argc, argv);
  }
};

TEST_F(QtIconImageTest, ShippedIconsDecodeAsQtReadsThem) {
  ExpectSamePixels("demo.ico", ReadFile(TARVEL_DEMO_ICON));
  ExpectSamePixels("builtin.ico", ReadFile(TARVEL_BUILTIN_ICON));
}

TEST_F(QtIconImageTest, IconsQtWritesDecodeAsQtReadsThem) {
  // 32-bit images with their masks, with and without partial transparency, of several
  // sizes (the shipped icons above are 4-bit ones).
  for (const int side : {16, 32, 48}) {
    for (const bool alpha : {false, true}) {
      QByteArray written;
      QBuffer buffer(&written);
      buffer.open(QIODevice::WriteOnly);
      ASSERT_TRUE(QImageWriter(&buffer, "ico").write(Picture(side, alpha)));
      ExpectSamePixels("32-bit " + std::to_string(side) + (alpha ? " alpha" : ""),
                       std::string(written.constData(), static_cast<std::size_t>(written.size())));
    }
  }
}

// The colour of pixel (x, y) of the true-colour pictures below.
std::uint32_t TrueColour(int x, int y) {
  return static_cast<std::uint32_t>(x * 9 << 16 | y * 7 << 8 | 90);
}

// A bitmap image (header, palette, colour rows, AND mask) written byte by byte. For 4
// and 8 bits a palette of `coloursUsed` entries (0: the full 2^bits); for 32 bits the
// true colours with alpha bytes that are all zero; `twin`: the same true-colour picture
// in 8 bits (16 x 16: a palette of its 256 colours). Every third pixel is masked out.
QByteArray Bitmap(int side, std::uint16_t bits, std::uint32_t coloursUsed, bool twin = false) {
  QByteArray b;
  auto put = [&b](std::uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  put(40, 4);
  put(static_cast<std::uint32_t>(side), 4);
  put(static_cast<std::uint32_t>(2 * side), 4);
  put(1, 2);
  put(bits, 2);
  put(0, 4);  // no compression
  put(0, 4);
  put(0, 4);
  put(0, 4);
  put(coloursUsed, 4);
  put(0, 4);
  const std::uint32_t colours = bits > 8 ? 0 : coloursUsed != 0 ? coloursUsed : 1u << bits;
  for (std::uint32_t i = 0; i < colours; ++i) {
    const int at = static_cast<int>(i);
    put(twin ? TrueColour(at % side, at / side) : 0x00102030u * (i + 1) ^ (i << 4), 4);
  }
  auto pad = [&b] {
    while (b.size() % 4 != 0) b.append('\0');
  };
  for (int y = 0; y < side; ++y) {
    if (bits > 8) {
      for (int x = 0; x < side; ++x) put(TrueColour(x, y), bits / 8);
      pad();
      continue;
    }
    unsigned byte = 0, used = 0;
    for (int x = 0; x < side; ++x) {
      byte = byte << bits | (twin ? static_cast<unsigned>(x + side * y)
                                  : static_cast<unsigned>(x + 2 * y) % colours);
      used += bits;
      if (used == 8) {
        b.append(static_cast<char>(byte));
        byte = used = 0;
      }
    }
    pad();
  }
  for (int y = 0; y < side; ++y) {
    unsigned byte = 0;
    for (int x = 0; x < side; ++x) {
      byte = byte << 1 | ((x + y) % 3 == 0 ? 1u : 0u);
      if (x % 8 == 7) {
        b.append(static_cast<char>(byte));
        byte = 0;
      }
    }
    pad();
  }
  return b;
}

TEST_F(QtIconImageTest, ShortPalettesDecodeAsQtReadsThem) {
  // A palette shorter than the depth allows (biClrUsed below 2^bits) moves the pixels
  // forward by what it leaves out.
  struct Case {
    std::uint16_t bits;
    std::uint32_t coloursUsed;
  };
  for (const Case c : {Case{4, 3}, Case{4, 0}, Case{8, 5}, Case{8, 200}, Case{8, 0}}) {
    ExpectSamePixels(
        std::to_string(c.bits) + "-bit, " + std::to_string(c.coloursUsed) + " colours used",
        OneImageIco(Bitmap(16, c.bits, c.coloursUsed), 16, c.bits));
  }
}

// A 32-bit image whose alpha bytes are all zero has no alpha channel: it is drawn
// through its AND mask, as Windows draws it, the pixels Qt's reader gives for the same
// picture in 8 bits. (Qt's reader takes the zero alpha as it stands, a picture that is
// transparent throughout: a tray icon nobody could see.)
TEST_F(QtIconImageTest, ThirtyTwoBitsWithoutAlphaAreDrawnThroughTheirMask) {
  ExpectSamePixels("32-bit, alpha all zero", OneImageIco(Bitmap(16, 32, 0), 16),
                   OneImageIco(Bitmap(16, 8, 0, true), 16, 8));
}

TEST_F(QtIconImageTest, PngImagesAreDecoded) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(Picture(32, true).save(&buffer, "PNG"));
  const QList<QImage> images = ui::qt::DecodeIconImages(platform::TIcon(OneImageIco(png, 32)));
  ASSERT_EQ(images.size(), 1);
  EXPECT_EQ(images[0].convertToFormat(QImage::Format_ARGB32_Premultiplied),
            Picture(32, true).convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(QtIconImageTest, OneImageOfEachSizeTheOneOfMostColours) {
  // The shipped demo icon has 16 to 256 pixel images of 32 bits; the built-in one a
  // 32-pixel image of 16 colours. An icon holding both 32-pixel images keeps the 32-bit
  // one, whichever comes first.
  const std::string demo = ReadFile(TARVEL_DEMO_ICON);
  const std::string builtin = ReadFile(TARVEL_BUILTIN_ICON);
  const std::vector<platform::IconEntry> demoEntries = platform::IconEntries(demo);
  const std::vector<platform::IconEntry> builtinEntries = platform::IconEntries(builtin);
  ASSERT_EQ(demoEntries.size(), 8u);
  ASSERT_EQ(builtinEntries.size(), 1u);
  auto image = [](const std::string& file, const platform::IconEntry& e) {
    return std::make_pair(std::string(e.Description), file.substr(e.DataOffset, e.DataSize));
  };
  const auto builtin32 = image(builtin, builtinEntries[0]);
  const auto demo16 = image(demo, demoEntries[0]);
  const auto demo32 = image(demo, demoEntries[3]);
  const QImage expected16 = ReadWithQt(demo)[0];
  const QImage expected32 = ReadWithQt(demo)[3];
  ASSERT_EQ(expected32.size(), QSize(32, 32));
  for (const auto& order :
       {std::vector{builtin32, demo16, demo32}, std::vector{demo32, builtin32, demo16}}) {
    const QList<QImage> images = ui::qt::DecodeIconImages(platform::TIcon(IcoOf(order)));
    ASSERT_EQ(images.size(), 2);
    for (const QImage& decoded : images) {
      const QImage& want = decoded.width() == 16 ? expected16 : expected32;
      EXPECT_EQ(decoded.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                want.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
  }

  // The icon made of them shows, at each of its sizes, the image made for that size.
  QIcon icon;
  for (const QImage& decoded : ui::qt::DecodeIconImages(platform::TIcon(demo)))
    icon.addPixmap(QPixmap::fromImage(decoded));
  const QList<QImage> theirs = ReadWithQt(demo);
  for (const QImage& entry : theirs) {
    const QImage shown = icon.pixmap(entry.size()).toImage();
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
              entry.convertToFormat(QImage::Format_ARGB32_Premultiplied))
        << entry.width() << " pixels";
  }
}

TEST_F(QtIconImageTest, DamagedImagesAreLeftOut) {
  // A bitmap header that claims more than the data holds, depths that do not exist, no
  // header at all, a compressed bitmap: nothing is decoded, nothing is read past the end.
  auto header = [](std::int32_t width, std::int32_t height, std::uint16_t bits,
                   std::uint32_t compression) {
    QByteArray h(40, '\0');
    auto put = [&h](int at, std::uint32_t v, int n) {
      for (int i = 0; i < n; ++i) h[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    };
    put(0, 40, 4);
    put(4, static_cast<std::uint32_t>(width), 4);
    put(8, static_cast<std::uint32_t>(height), 4);
    put(12, 1, 2);
    put(14, bits, 2);
    put(16, compression, 4);
    return h;
  };
  const QByteArray cases[] = {
      header(32, 64, 32, 0),                           // no pixels after the header
      header(32, 64, 7, 0) + QByteArray(4096, 'x'),    // no such depth
      header(-32, 64, 32, 0) + QByteArray(8192, 'x'),  // negative width
      header(100000, 2, 1, 0) + QByteArray(64, 'x'),   // huge width
      header(32, 64, 8, 1) + QByteArray(4096, 'x'),    // run-length compressed
      QByteArray("short"),
  };
  for (const QByteArray& data : cases)
    EXPECT_TRUE(ui::qt::DecodeIconImages(platform::TIcon(OneImageIco(data, 32))).isEmpty());
}

}  // namespace
