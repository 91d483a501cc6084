/*
 * Draws on a small white image through QPainterDC and reads single pixels back, to pin down the
 * drawing rules that callers rely on. The tests cover which edge pixels belong to a rectangle or a
 * line, how font heights translate, and how text wraps, clips and fills its background. Where
 * pixels are checked, the painter lives in an inner block, so that it has finished with the image
 * before the image is read.
 */
#include "gui/qpainter_dc.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>

namespace mw::gui {
namespace {

// A white image drawn on through the device context.
struct Canvas {
  explicit Canvas(int w = 200, int h = 120) : image(w, h, QImage::Format_RGB32) {
    // A new QImage holds undefined pixels, so without the fill the checks for white would mean
    // nothing.
    image.fill(Qt::white);
    image.setDotsPerMeterX(3780);  // 96 pixels per inch
    image.setDotsPerMeterY(3780);
  }
  QColor At(int x, int y) const { return image.pixelColor(x, y); }
  // Whether anything but white was drawn inside r.
  bool Inked(const QRect &r) const {
    // bottom() and right() of a QRect are its last row and column, so both loops include them. The
    // rectangle must lie inside the image, because a pixel outside has no valid colour and would
    // count as ink.
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (image.pixelColor(x, y) != QColor(Qt::white)) return true;
    return false;
  }
  QImage image;
};

const QColor kRed(255, 0, 0), kWhite(255, 255, 255), kBlue(0, 0, 255);

TEST(QPainterDC, RectanglesCoverExactlyTheirPixels) {
  Canvas c;
  {
    QPainter p(&c.image);
    QPainterDC dc(p);
    dc.FillRect({10, 10, 20, 20}, RGB(255, 0, 0));
    dc.FrameRect({40, 10, 50, 20}, RGB(0, 0, 255));
    // FillRect and FrameRect are given their colour directly. Only Rectangle draws with the
    // selected pen and brush.
    dc.SelectPen({RGB(0, 0, 255), 1});
    dc.SelectBrush({RGB(255, 0, 0)});
    dc.Rectangle({60, 10, 70, 20});
  }
  // Right and bottom lie just outside.
  EXPECT_EQ(c.At(10, 10), kRed);
  EXPECT_EQ(c.At(19, 19), kRed);
  EXPECT_EQ(c.At(20, 19), kWhite);
  EXPECT_EQ(c.At(19, 20), kWhite);
  // A frame is one pixel just inside.
  EXPECT_EQ(c.At(40, 15), kBlue);
  EXPECT_EQ(c.At(49, 15), kBlue);
  EXPECT_EQ(c.At(45, 15), kWhite);
  EXPECT_EQ(c.At(50, 15), kWhite);
  // A rectangle: outline with the pen, inside with the brush.
  EXPECT_EQ(c.At(60, 10), kBlue);
  EXPECT_EQ(c.At(69, 19), kBlue);
  EXPECT_EQ(c.At(65, 15), kRed);
  EXPECT_EQ(c.At(70, 15), kWhite);
}

TEST(QPainterDC, LinesLeaveOutTheirEndPoint) {
  Canvas c;
  {
    QPainter p(&c.image);
    QPainterDC dc(p);
    dc.SelectPen({RGB(0, 0, 255), 1});
    dc.MoveTo({10, 50});
    dc.LineTo({30, 50});
    dc.LineTo({30, 70});
    // The 96 comes from the dots per metre set on the canvas: 3780 * 0.0254 is just over 96.
    EXPECT_EQ(dc.GetDeviceCaps().pixelsPerInchX, 96);
    EXPECT_FALSE(dc.GetDeviceCaps().printing);
  }
  EXPECT_EQ(c.At(10, 50), kBlue);
  EXPECT_EQ(c.At(29, 50), kBlue);
  EXPECT_EQ(c.At(30, 50), kBlue) << "drawn as the start of the second line";
  EXPECT_EQ(c.At(30, 69), kBlue);
  EXPECT_EQ(c.At(30, 70), kWhite);
}

TEST(QPainterDC, FontsAndTextMetricsFollowTheAskedHeight) {
  Canvas c;
  QPainter p(&c.image);
  QPainterDC dc(p);
  // A negative height asks for the character height and a positive one for the whole cell. For -12
  // the cell may be 12 to 19 pixels high, for 16 it may be 12 to 16.
  for (int h : {-12, -20, 16, 30}) {
    dc.SelectFont({"Arial", h});
    TextMetrics tm = dc.GetTextMetrics();
    if (h < 0) {
      // The character height asked for, plus the font's leading above it.
      EXPECT_GE(tm.height, -h) << h;
      EXPECT_LE(tm.height, -h * 3 / 2 + 1) << h;
    } else {
      EXPECT_LE(tm.height, h) << "a cell height is not exceeded";
      EXPECT_GE(tm.height, h * 3 / 4) << h;
    }
    EXPECT_EQ(tm.height, tm.ascent + tm.descent);
    EXPECT_GT(tm.aveCharWidth, 0);
    Size one = dc.GetTextExtent("M"), two = dc.GetTextExtent("MM");
    // Rounding to whole pixels may make two letters differ by one from twice a single letter.
    EXPECT_NEAR(two.cx, 2 * one.cx, 1);
    EXPECT_EQ(one.cy, tm.height);
  }
  FontSpec bold{"", -14, 0, 700};
  dc.SelectFont(bold);
  EXPECT_TRUE(ToQFont(bold, &c.image).bold());
  // The sign only selects the kind of height, so -14 becomes a font of 14 pixels.
  EXPECT_EQ(ToQFont(bold, &c.image).pixelSize(), 14);
}

TEST(QPainterDC, WordBreakTextWrapsAndStaysInItsRectangle) {
  Canvas c(300, 200);
  int height = 0, lineHeight = 0;
  const Rect box{20, 20, 120, 180};
  {
    QPainter p(&c.image);
    QPainterDC dc(p);
    dc.SelectFont({"", -12});
    lineHeight = dc.GetTextMetrics().height;
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(BkMode::kTransparent);
    // A copy, because measuring with kCalcRect changes the rectangle it is given, and the drawing
    // below needs the full box.
    Rect measured = box;
    int calc = dc.DrawText("one two three four five six seven", measured, dt::kWordBreak | dt::kCalcRect);
    height = dc.DrawText("one two three four five six seven", box, dt::kWordBreak);
    EXPECT_EQ(calc, height);
    EXPECT_LE(measured.right, box.right);
    dc.DrawText("a very long single line that does not fit", Rect{20, 185, 60, 200}, dt::kSingleLine);
  }
  EXPECT_GE(height, 2 * lineHeight) << "wrapped onto several lines";
  // The height returned is made of whole lines, with no extra spacing between them.
  EXPECT_EQ(height % lineHeight, 0);
  EXPECT_TRUE(c.Inked(QRect(20, 20, 100, lineHeight)));
  // These areas end exactly at the image's edge: 121 + 179 and 61 + 239 are both 300, the canvas
  // width.
  EXPECT_FALSE(c.Inked(QRect(121, 0, 179, 184))) << "nothing right of the rectangle";
  EXPECT_FALSE(c.Inked(QRect(61, 185, 239, 15))) << "clipped to its rectangle";
}

TEST(QPainterDC, OpaqueTextFillsItsBackground) {
  Canvas c;
  {
    QPainter p(&c.image);
    QPainterDC dc(p);
    dc.SelectFont({"", -12});
    dc.SetBkColor(RGB(255, 0, 0));
    dc.SetBkMode(BkMode::kOpaque);
    dc.SetTextColor(RGB(0, 0, 255));
    // The narrow letters leave the cell's top left corner free of ink, so the pixel checked there
    // can only show the background colour.
    dc.TextOut({10, 10}, "ii");
  }
  EXPECT_EQ(c.At(10, 10), kRed) << "the cell's corner is background";
  EXPECT_EQ(c.At(8, 10), kWhite);
}

}  // namespace
}  // namespace mw::gui
