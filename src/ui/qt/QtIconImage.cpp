// The tray icon's images, decoded from the ICO bytes the launcher has already checked
// (platform::IconEntries): each image is a device-independent bitmap (1, 4, 8, 24 or
// 32 bits a pixel, with its AND mask) or a PNG stream. Decoding them here, rather than
// through Qt's image-format plugin for ICO, spares loading that plugin at start-up.
#include <QImage>

#include <cstdint>
#include <string_view>

#include "platform/Icon.h"
#include "ui/qt/QtBackend.h"

namespace ui::qt {

namespace {

// The BITMAPINFOHEADER fields that an icon image uses.
struct DibHeader {
  std::uint32_t size = 0;  // of the header; the palette follows it
  std::int32_t width = 0;
  std::int32_t height = 0;  // of colour bitmap and mask together: twice the image's
  std::uint16_t bitCount = 0;
  std::uint32_t compression = 0;
  std::uint32_t coloursUsed = 0;
};

constexpr std::size_t DibHeaderMin = 40;
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiBitfields = 3;
// No icon image is larger; a header that says more is damaged.
constexpr std::int32_t MaxSide = 1024;

std::uint32_t U16(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]) |
                                    static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t U32(std::string_view b, std::size_t at) {
  return U16(b, at) | U16(b, at + 2) << 16;
}

// Bytes of one row of `width` pixels of `bits` bits, padded to a multiple of four.
std::size_t RowBytes(std::int32_t width, unsigned bits) {
  return (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
}

bool IsPng(std::string_view data) {
  return data.size() >= 8 && data.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8);
}

// A bitmap image as ARGB32 (transparent pixels 0), or a null image when the data does
// not hold what its header says.
QImage DecodeDib(std::string_view data) {
  if (data.size() < DibHeaderMin) return {};
  DibHeader h;
  h.size = U32(data, 0);
  h.width = static_cast<std::int32_t>(U32(data, 4));
  h.height = static_cast<std::int32_t>(U32(data, 8)) / 2;
  h.bitCount = static_cast<std::uint16_t>(U16(data, 14));
  h.compression = U32(data, 16);
  h.coloursUsed = U32(data, 32);
  if (h.size < DibHeaderMin || h.size > data.size()) return {};
  if (h.width <= 0 || h.height <= 0 || h.width > MaxSide || h.height > MaxSide) return {};
  const unsigned bits = h.bitCount;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return {};
  if (h.compression != BiRgb && !(bits == 32 && h.compression == BiBitfields)) return {};

  std::size_t at = h.size;
  if (h.compression == BiBitfields) at += 12;  // the three masks, BGRA order assumed
  QList<QRgb> palette;
  if (bits <= 8) {
    const std::size_t colours = h.coloursUsed != 0 && h.coloursUsed < (1u << bits)
                                    ? h.coloursUsed
                                    : static_cast<std::size_t>(1u << bits);
    if (data.size() - at < colours * 4) return {};
    for (std::size_t i = 0; i < colours; ++i) {
      const std::size_t p = at + i * 4;
      palette.push_back(qRgb(static_cast<unsigned char>(data[p + 2]),
                             static_cast<unsigned char>(data[p + 1]),
                             static_cast<unsigned char>(data[p])));
    }
    at += colours * 4;
  }
  const std::size_t colourRow = RowBytes(h.width, bits);
  const std::size_t maskRow = RowBytes(h.width, 1);
  const auto rows = static_cast<std::size_t>(h.height);
  if (data.size() - at < colourRow * rows) return {};
  const std::string_view colour = data.substr(at, colourRow * rows);
  // A missing mask counts as all opaque, as Windows draws such an image.
  const std::string_view mask = data.size() - at - colourRow * rows >= maskRow * rows
                                    ? data.substr(at + colourRow * rows, maskRow * rows)
                                    : std::string_view();

  QImage image(h.width, h.height, QImage::Format_ARGB32);
  bool anyAlpha = false;
  for (std::size_t y = 0; y < rows; ++y) {
    // Rows are stored bottom-up.
    const std::string_view row = colour.substr((rows - 1 - y) * colourRow, colourRow);
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
    for (std::int32_t x = 0; x < h.width; ++x) {
      const auto ux = static_cast<std::size_t>(x);
      QRgb pixel = 0;
      if (bits <= 8) {
        const auto byte = static_cast<unsigned char>(row[ux * bits / 8]);
        const unsigned shift = 8 - bits - (ux * bits) % 8;
        const unsigned index = (byte >> shift) & ((1u << bits) - 1);
        pixel = index < static_cast<unsigned>(palette.size()) ? palette[index] : qRgb(0, 0, 0);
      } else {
        const std::size_t p = ux * (bits / 8);
        const auto b = static_cast<unsigned char>(row[p]);
        const auto g = static_cast<unsigned char>(row[p + 1]);
        const auto r = static_cast<unsigned char>(row[p + 2]);
        const unsigned a = bits == 32 ? static_cast<unsigned char>(row[p + 3]) : 255u;
        if (bits == 32 && a != 0) anyAlpha = true;
        pixel = qRgba(r, g, b, static_cast<int>(a));
      }
      out[x] = pixel;
    }
  }
  // The mask makes pixels transparent; a 32-bit image with an alpha channel uses that
  // instead (its mask only repeats it).
  const bool useMask = !(bits == 32 && anyAlpha);
  for (std::size_t y = 0; y < rows; ++y) {
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
    const std::string_view row =
        mask.empty() ? std::string_view() : mask.substr((rows - 1 - y) * maskRow, maskRow);
    for (std::int32_t x = 0; x < h.width; ++x) {
      const auto ux = static_cast<std::size_t>(x);
      bool transparent = false;
      if (useMask) {
        transparent = !row.empty() && (static_cast<unsigned char>(row[ux / 8]) >> (7 - ux % 8)) & 1;
        if (!transparent) out[x] |= 0xff000000u;
      } else {
        transparent = qAlpha(out[x]) == 0;
      }
      if (transparent) out[x] = 0;
    }
  }
  return image;
}

// The size a PNG stream's header gives (its IHDR chunk), or an empty size.
QSize PngSize(std::string_view data) {
  if (!IsPng(data) || data.size() < 24 || data.substr(12, 4) != "IHDR") return {};
  auto be32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(data[at])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + 3]));
  };
  const std::uint32_t width = be32(16);
  const std::uint32_t height = be32(20);
  if (width == 0 || height == 0 || width > MaxSide || height > MaxSide) return {};
  return QSize(static_cast<int>(width), static_cast<int>(height));
}

}  // namespace

QImage IconImage::Image() {
  if (!FPng.isEmpty()) {
    const QImage png = QImage::fromData(FPng, "PNG");
    FPng.clear();
    // A stream that does not decode leaves the bitmap of its size, if there is one.
    if (!png.isNull() && png.size() == FSize) FImage = png;
  }
  return FImage;
}

QList<IconImage> IconImages(const platform::TIcon& icon) {
  // One image of each size, the one of the most colours (a PNG stream counts as 32
  // bits), as Windows chooses among entries of one size: QIcon then takes, for the size
  // a tray asks for, the entry of that size, else the next larger one scaled down. The
  // best bitmap of each size is kept too, for a PNG stream that does not decode.
  QList<IconImage> images;
  QList<unsigned> depths;
  QList<unsigned> bitmapDepths;  // 0: no bitmap of that size yet
  const std::string_view bytes = icon.Bytes();
  for (const platform::IconEntry& entry : platform::IconEntries(bytes)) {
    const std::string_view data = bytes.substr(entry.DataOffset, entry.DataSize);
    IconImage image;
    unsigned depth = 32;
    if (IsPng(data)) {
      image.FSize = PngSize(data);
      image.FPng = QByteArray(data.data(), static_cast<qsizetype>(data.size()));
    } else {
      image.FImage = DecodeDib(data);
      image.FSize = image.FImage.size();
      depth = U16(data, 14);
    }
    if (image.FSize.isEmpty()) continue;
    qsizetype same = 0;
    while (same < images.size() && images[same].FSize != image.FSize) ++same;
    if (same == images.size()) {
      images.push_back(image);
      depths.push_back(depth);
      bitmapDepths.push_back(image.FPng.isEmpty() ? depth : 0);
      continue;
    }
    IconImage& kept = images[same];
    if (image.FPng.isEmpty() && depth > bitmapDepths[same]) {
      bitmapDepths[same] = depth;
      if (!kept.FPng.isEmpty()) kept.FImage = image.FImage;  // the fallback
    }
    if (depth > depths[same]) {
      depths[same] = depth;
      if (image.FPng.isEmpty()) {
        kept.FImage = image.FImage;
        kept.FPng.clear();
      } else {
        kept.FPng = image.FPng;  // its bitmap, if any, stays as the fallback
      }
    }
  }
  return images;
}

QList<QImage> DecodeIconImages(const platform::TIcon& icon) {
  QList<QImage> decoded;
  for (IconImage& image : IconImages(icon)) {
    const QImage pixels = image.Image();
    if (!pixels.isNull()) decoded.push_back(pixels);
  }
  return decoded;
}

}  // namespace ui::qt
