/*
 * Encodes pictures in memory and checks the bytes by hand, then writes them to disk and has
 * outside programs read them back. The header and run-length tests pin the layout, while the
 * read-back test compares pixels with what ColourPicture computes from the same source. That way
 * the writer is never judged by a decoder from this project.
 */
#include "tools/pcx_writer/pcx_writer.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "tests/pictures/reference_reader.h"
#include "tests/pictures/test_pictures.h"

namespace quill {
namespace {

// Low byte first: 7F 02 reads as 639. There is no bounds check, so the caller makes sure that at +
// 1 lies inside the file.
uint16_t Word(const std::vector<uint8_t>& file, size_t at) {
  return static_cast<uint16_t>(file[at] | (file[at + 1] << 8));
}

TEST(PcxWriter, HeaderDescribesSixteenColourFourPlaneScreen) {
  const std::vector<uint8_t> file = EncodePcx(MakeFilledPicture(0));
  // Asserted, not expected, because the lines below index into the header.
  ASSERT_GE(file.size(), 128u);
  EXPECT_EQ(file[0], 0x0A);
  EXPECT_EQ(file[1], 5);
  EXPECT_EQ(file[2], 1);
  EXPECT_EQ(file[3], 1);
  EXPECT_EQ(Word(file, 4), 0);
  EXPECT_EQ(Word(file, 6), 0);
  // The last column and row, not the size: 640 by 200 gives 639 and 199.
  EXPECT_EQ(Word(file, 8), 639);
  EXPECT_EQ(Word(file, 10), 199);
  EXPECT_EQ(file[65], 4);
  EXPECT_EQ(Word(file, 66), 80);
  EXPECT_EQ(Word(file, 68), 1);
  for (size_t i = 0; i < 16; ++i) {
    const uint32_t rgb =
        (uint32_t{file[16 + 3 * i]} << 16) | (uint32_t{file[17 + 3 * i]} << 8) | file[18 + 3 * i];
    EXPECT_EQ(rgb, kStandardPaletteRgb[i]) << "colour " << i;
  }
}

// Every plane line is coded on its own, no literal byte is C0h or above, no run is longer
// than 63: walk the data and check each plane line fills exactly 80 bytes.
TEST(PcxWriter, CodesEachPlaneLineOnItsOwn) {
  for (const NamedPicture& named : VariedPictures()) {
    SCOPED_TRACE(named.name);
    const std::vector<uint8_t> file = EncodePcx(named.picture);
    size_t at = 128;
    for (int line = 0; line < 200 * 4; ++line) {
      int filled = 0;
      while (filled < 80) {
        ASSERT_LT(at, file.size()) << "plane line " << line;
        const uint8_t code = file[at++];
        // The low six bits are the count: C5h repeats the next byte five times, and a literal C0h
        // has to be coded as C1h C0h.
        if (code >= 0xC0) {
          const int count = code & 0x3F;
          ASSERT_GE(count, 1);
          ASSERT_LT(at, file.size());
          ++at;
          filled += count;
        } else {
          ++filled;
        }
      }
      // A run of 10 begun at byte 75 leaves filled at 85 and fails here.
      ASSERT_EQ(filled, 80) << "a run crosses the end of plane line " << line;
    }
    EXPECT_EQ(at, file.size());
  }
}

class PcxWriterReadBack : public ::testing::TestWithParam<ReferenceReader> {};

TEST_P(PcxWriterReadBack, OutsideReaderSeesTheSamePixels) {
  for (const NamedPicture& named : VariedPictures()) {
    SCOPED_TRACE(named.name);
    const std::string path = TempPath(named.name + ".pcx");
    ASSERT_TRUE(WritePcxFile(path, named.picture));
    const std::optional<RgbImage> read = ReadWithReference(GetParam(), path);
    // Removed before the assertions, so a failed read leaves no file behind.
    std::remove(path.c_str());
    ASSERT_TRUE(read.has_value()) << ReaderName(GetParam()) << " could not read the file";
    ASSERT_EQ(read->width, 640);
    ASSERT_EQ(read->height, 200);
    const RgbImage expected = ColourPicture(named.picture);
    for (size_t i = 0; i < expected.pixels.size(); ++i) {
      ASSERT_EQ(read->pixels[i], expected.pixels[i]) << "pixel " << i % 640 << "," << i / 640;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Readers, PcxWriterReadBack,
                         ::testing::Values(ReferenceReader::kNetpbm, ReferenceReader::kImageMagick),
                         [](const auto& param_info) {
                           return std::string(ReaderName(param_info.param));
                         });

TEST(PcxWriter, ReportsAFileThatCannotBeWritten) {
  EXPECT_FALSE(WritePcxFile("/nonexistent-dir/x.pcx", MakeFilledPicture(1)));
}

}  // namespace
}  // namespace quill
