#pragma once

// The program's images, each drawn from shapes. Every function returns the images it makes with the
// path each is written to, relative to the resources folder.

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace mw::art {

struct Output {
  QString path;  // below resources/, e.g. "images/toolbar.png"
  QImage image;
  bool monochrome = false;  // written as a one-bit image
};

// The toolbar strip (16 x 15 per image, image i at x = 16 i) and each image on its own.
std::vector<Output> ToolbarImages();
constexpr int kToolbarImageCount = 34;

// The main view's bitmap buttons, by resource id, and the planner's graph button picture.
std::vector<Output> ButtonImages();

// The program icon and the day document icon at every size.
std::vector<Output> IconImages();
// The program icon as scalable vector text, from the same shapes as the PNGs.
QByteArray ProgramIconSvg();

}  // namespace mw::art
