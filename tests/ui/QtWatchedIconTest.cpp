// The tray icon's picture as the Qt backend hands it to Qt: at each size the image made
// for that size, also the large ones decoded only when asked for; it notes when it is
// drawn or its pixmaps are read (how the launcher knows that the tray has taken it), and
// a PNG stream that does not decode gives way to the other images.
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/Icon.h"
#include "ui/qt/QtBackend.h"

namespace {

std::string DemoIcon() {
  std::ifstream in(TARVEL_DEMO_ICON, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

QImage Pixels(const QPixmap& pixmap) {
  return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// demo.ico with its 256-pixel image, a PNG stream, damaged after its header; and an
// icon of that damaged image alone.
struct DamagedPng {
  std::string withOthers;
  std::string alone;
};

DamagedPng DamagePng(const std::string& demo) {
  DamagedPng out{demo, {}};
  for (const platform::IconEntry& e : platform::IconEntries(demo)) {
    if (demo.compare(e.DataOffset, 4, "\x89PNG") != 0) continue;
    for (std::size_t i = 40; i < e.DataSize; ++i) out.withOthers[e.DataOffset + i] = 'x';
    const std::string data = out.withOthers.substr(e.DataOffset, e.DataSize);
    out.alone = std::string("\0\0\1\0\1\0", 6) + std::string(e.Description.substr(0, 8));
    for (const std::size_t v : {data.size(), std::size_t{22}})
      for (int i = 0; i < 4; ++i) out.alone += static_cast<char>((v >> (8 * i)) & 0xff);
    out.alone += data;
  }
  return out;
}

class QtWatchedIconTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char program[] = "ui_qt_watched_icon_tests";
    static char* argv[] = {program, nullptr};
    if (QApplication::instance() == nullptr) new QApplication(argc, argv);
  }
  std::shared_ptr<std::atomic<bool>> FTaken = std::make_shared<std::atomic<bool>>(false);
};

TEST_F(QtWatchedIconTest, ShowsTheImageMadeForEachSize) {
  const std::string demo = DemoIcon();
  const QIcon icon = ui::qt::WatchedIcon(platform::TIcon(demo), FTaken);
  QList<int> sides;
  for (const QImage& image : ui::qt::DecodeIconImages(platform::TIcon(demo))) {
    sides.push_back(image.width());
    EXPECT_EQ(Pixels(icon.pixmap(image.size())),
              image.convertToFormat(QImage::Format_ARGB32_Premultiplied))
        << image.width() << " pixels";
  }
  EXPECT_TRUE(sides.contains(256));  // the PNG stream, decoded when asked for
  EXPECT_EQ(icon.availableSizes().size(), sides.size());
}

TEST_F(QtWatchedIconTest, NotesWhenDrawnOrRead) {
  const std::pair<const char*, std::function<void(const QIcon&)>> uses[] = {
      {"pixmap", [](const QIcon& icon) { (void)icon.pixmap(22); }},
      {"pixmap at twice the pixels",
       [](const QIcon& icon) { (void)icon.pixmap(QSize(22, 22), 2.0); }},
      {"paint",
       [](const QIcon& icon) {
         QImage target(24, 24, QImage::Format_ARGB32);
         QPainter painter(&target);
         icon.paint(&painter, QRect(0, 0, 24, 24));
       }},
  };
  for (const auto& [what, use] : uses) {
    auto taken = std::make_shared<std::atomic<bool>>(false);
    const QIcon icon = ui::qt::WatchedIcon(platform::TIcon(DemoIcon()), taken);
    QIcon copy = icon;
    copy.detach();
    (void)copy.availableSizes();
    (void)copy.actualSize(QSize(22, 22));
    EXPECT_FALSE(taken->load()) << what << ": before the tray takes it";
    use(copy);
    EXPECT_TRUE(taken->load()) << what;
  }
}

TEST_F(QtWatchedIconTest, DamagedPngStreamGivesWayToTheOtherImages) {
  const DamagedPng damaged = DamagePng(DemoIcon());
  ASSERT_FALSE(damaged.alone.empty());
  const QIcon icon = ui::qt::WatchedIcon(platform::TIcon(damaged.withOthers), FTaken);
  const QPixmap large = icon.pixmap(256);
  EXPECT_FALSE(large.isNull());
  EXPECT_FALSE(icon.availableSizes().contains(QSize(256, 256)));
  // Alone, it leaves the generic icon.
  const QIcon alone = ui::qt::WatchedIcon(platform::TIcon(damaged.alone), FTaken);
  EXPECT_FALSE(alone.pixmap(32).isNull());
}

}  // namespace
