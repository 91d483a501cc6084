// artgen: draws every image of the program and writes them below resources/.
//
//   artgen [--out RESOURCES_DIR] [--check] [--sheet DIR]
//
// --out    where resources/ is (default: the source tree's)
// --check  writes nothing; exits 1 if any file on disk differs from what would be drawn
// --sheet  also writes contact sheets (images enlarged on the button-face grey) into DIR
// --zoom   how much the sheets enlarge images up to 40 pixels (default 4)

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <map>

#include "art.h"
#include "pixels.h"

namespace mw::art {
namespace {

QByteArray PngBytes(const Output &out) {
  QImage image;
  if (out.monochrome) {
    image = out.image.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither | Qt::AvoidDither);
  } else if (out.image.hasAlphaChannel()) {
    image = out.image.convertToFormat(QImage::Format_ARGB32);
  } else {
    image = out.image.convertToFormat(QImage::Format_RGB32);
  }
  // No text chunks and a fixed resolution, so the bytes depend on the pixels alone.
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG", 0);
  return bytes;
}

QByteArray QrcText(const std::vector<QString> &paths) {
  QByteArray text = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n";
  for (const QString &p : paths) text += "    <file>" + p.toUtf8() + "</file>\n";
  text += "  </qresource>\n</RCC>\n";
  return text;
}

// Writes (or, when checking, compares) one file; returns false when it differs or cannot be written.
bool Emit(const QString &root, const QString &relative, const QByteArray &bytes, bool check) {
  const QString path = root + "/" + relative;
  if (check) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly) && f.readAll() == bytes) return true;
    std::fprintf(stderr, "differs: %s\n", qPrintable(relative));
    return false;
  }
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

// Lays images out in rows on the button-face grey, each enlarged so small ones can be judged by eye.
QImage ContactSheet(const std::vector<const Output *> &items, int maxWidth, int smallZoom) {
  const int gap = 12;
  auto zoomOf = [smallZoom](const QImage &im) {
    const int side = std::max(im.width(), im.height());
    return side <= 40 ? smallZoom : side <= 64 ? 2 : 1;
  };
  // First pass: positions.
  struct Placed {
    const Output *out;
    int x, y, zoom;
  };
  std::vector<Placed> placed;
  int x = gap, y = gap, rowHeight = 0, width = 0;
  for (const Output *out : items) {
    const int z = zoomOf(out->image);
    const int w = out->image.width() * z, h = out->image.height() * z;
    if (x + w + gap > maxWidth && x > gap) {
      x = gap;
      y += rowHeight + gap;
      rowHeight = 0;
    }
    placed.push_back({out, x, y, z});
    x += w + gap;
    rowHeight = std::max(rowHeight, h);
    width = std::max(width, x);
  }
  QImage sheet(width, y + rowHeight + gap, QImage::Format_RGB32);
  sheet.fill(pal::kGrey);
  QPainter p(&sheet);
  for (const Placed &pl : placed) {
    const QImage &im = pl.out->image;
    const QRect target(pl.x, pl.y, im.width() * pl.zoom, im.height() * pl.zoom);
    // A white backing on the right half shows how transparent images sit on a light surface.
    p.fillRect(target.adjusted(target.width() / 2, 0, 0, 0), pal::kWhite);
    p.drawImage(target, im);
    p.setPen(QColor(255, 0, 255));
    p.drawRect(target.adjusted(-1, -1, 0, 0));
  }
  return sheet;
}

}  // namespace
}  // namespace mw::art

int main(int argc, char **argv) {
  using namespace mw::art;
  QString root = QStringLiteral(MW_ART_RESOURCES);
  QString sheetDir;
  bool check = false;
  int zoom = 4;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == "--out" && i + 1 < argc) {
      root = QString::fromLocal8Bit(argv[++i]);
    } else if (arg == "--sheet" && i + 1 < argc) {
      sheetDir = QString::fromLocal8Bit(argv[++i]);
    } else if (arg == "--zoom" && i + 1 < argc) {
      zoom = std::clamp(QString::fromLocal8Bit(argv[++i]).toInt(), 1, 16);
    } else if (arg == "--check") {
      check = true;
    } else {
      std::fprintf(stderr, "usage: artgen [--out RESOURCES_DIR] [--check] [--sheet DIR [--zoom N]]\n");
      return 2;
    }
  }

  const std::vector<Output> toolbar = ToolbarImages();
  const std::vector<Output> buttons = ButtonImages();
  const std::vector<Output> icons = IconImages();

  bool ok = true;
  std::vector<QString> listed;
  for (const auto *group : {&toolbar, &buttons, &icons}) {
    for (const Output &out : *group) {
      ok = Emit(root, out.path, PngBytes(out), check) && ok;
      listed.push_back(out.path);
    }
  }
  const QString svgPath = QStringLiteral("images/mealwright.svg");
  ok = Emit(root, svgPath, ProgramIconSvg(), check) && ok;
  listed.push_back(svgPath);
  std::sort(listed.begin(), listed.end());
  ok = Emit(root, QStringLiteral("images.qrc"), QrcText(listed), check) && ok;

  if (!sheetDir.isEmpty()) {
    QDir().mkpath(sheetDir);
    std::map<QString, std::vector<const Output *>> sheets;
    for (const Output &out : toolbar)
      if (out.path.startsWith("images/toolbar/")) sheets["toolbar"].push_back(&out);
    for (const Output &out : buttons) sheets["buttons"].push_back(&out);
    for (const Output &out : icons) sheets["icons"].push_back(&out);
    for (const auto &[name, items] : sheets) {
      const QImage sheet = ContactSheet(items, name == "icons" ? 1400 : 1200, zoom);
      if (!sheet.save(sheetDir + "/" + name + ".png")) ok = false;
    }
  }
  return ok ? 0 : 1;
}
