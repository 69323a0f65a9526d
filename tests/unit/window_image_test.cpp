#include "ui/window_image.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the resume file keeps of the walk's window comes back cell for cell;
// the blanks that end a row are not kept and come back as blanks.
TEST(WindowImage, AnImageComesBackAsItWasWithoutTheBlanksThatEndARow) {
  const ImageCell a{'A', 0x200000, 3};
  const ImageCell blank{};
  const ImageRows rows = {{a, blank, a, blank, blank}, {}, {blank, blank}};
  const std::string image = encodeWindowImage(3, 5, rows);
  const auto back = decodeWindowImage(image, 3, 5);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 3u);
  ASSERT_EQ((*back)[0].size(), 3u);
  EXPECT_EQ((*back)[0][2].ch, 'A');
  EXPECT_EQ((*back)[0][2].attrs, 0x200000u);
  EXPECT_EQ((*back)[0][2].pair, 3);
  EXPECT_TRUE((*back)[0][1].blank());
  EXPECT_TRUE((*back)[1].empty());
  EXPECT_TRUE((*back)[2].empty());
  EXPECT_EQ(encodeWindowImage(3, 5, *back), image);
}

// An image from a file is outside input: any image that is not whole and
// of this window's size is refused, never drawn in part.
TEST(WindowImage, AnImageOfAnotherSizeCutShortOrTooLongIsRefused) {
  const ImageRows rows = {{ImageCell{'x', 0, 0}}, {ImageCell{'y', 0, 0}}};
  const std::string image = encodeWindowImage(2, 4, rows);
  EXPECT_FALSE(decodeWindowImage(image, 2, 5)) << "another width";
  EXPECT_FALSE(decodeWindowImage(image, 3, 4)) << "another height";
  EXPECT_FALSE(decodeWindowImage(image.substr(0, image.size() - 1), 2, 4)) << "cut short";
  EXPECT_FALSE(decodeWindowImage(image + "z", 2, 4)) << "bytes past its rows";
  std::string wide = image;
  wide[4] = 5;  // the first row claims five cells of a four-cell row
  EXPECT_FALSE(decodeWindowImage(wide, 2, 4));
  EXPECT_FALSE(decodeWindowImage("", 2, 4));
}

}  // namespace
