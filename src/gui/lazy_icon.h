#pragma once

#include <QIcon>
#include <QString>
#include <initializer_list>

namespace mw::gui {

// An icon drawn from one image file per size, "%1" in pattern standing for the size ("app-%1.png").
// No file is read until Qt asks for a pixmap, and then only the file of the size it draws (the
// smallest at least that large, scaled down when it is larger). It names no sizes of its own, so that
// a window system asks only for the sizes it shows.
QIcon LazyIcon(const QString &pattern, std::initializer_list<int> sizes);

}  // namespace mw::gui
