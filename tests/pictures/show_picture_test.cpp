#include "pictures/show_picture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "tests/pictures/decoder_access.h"
#include "tests/pictures/reference_decoder.h"
#include "tests/pictures/reference_reader.h"
#include "tests/pictures/test_pictures.h"
#include "tools/pcx_writer/pcx_writer.h"

namespace quill {
namespace {

constexpr int kStreamBytes = kPageBytes;  // 200 scan lines of four 80-byte plane lines

// A file built code by code, with the plane-line bytes it stands for.
struct CodedFile {
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> stream;  // what the decoder should write, in file order

  CodedFile() {
    bytes = EncodePcx(MakeFilledPicture(0));
    bytes.resize(kPictureHeaderBytes);
  }
  void Literal(uint8_t value) {
    bytes.push_back(value);
    stream.push_back(value);
  }
  void Run(int count, uint8_t value) {
    bytes.push_back(static_cast<uint8_t>(0xC0 | count));
    bytes.push_back(value);
    stream.insert(stream.end(), static_cast<size_t>(count), value);
  }
  // Bytes below C0h literally, the others as runs of one.
  void Plain(uint8_t value) { value < 0xC0 ? Literal(value) : Run(1, value); }
  size_t DataBytes() const { return bytes.size() - kPictureHeaderBytes; }
};

// The byte of plane `plane` at `offset` that stream byte i lands on.
struct Landing {
  int plane;
  size_t offset;
};
Landing LandingOf(size_t i) {
  const size_t scan_line = i / (4 * kBytesPerLine);
  const size_t in_line = i % (4 * kBytesPerLine);
  return {static_cast<int>(in_line / kBytesPerLine),
          scan_line * kBytesPerLine + in_line % kBytesPerLine};
}

// A page 0 whose bytes are all different from what the pictures below write.
void FillWithPattern(Platform& p) {
  for (int plane = 0; plane < kPlanes; ++plane) {
    p.SelectWritePlanes(static_cast<uint8_t>(1 << plane));
    for (size_t i = 0; i < static_cast<size_t>(kPlaneBytes); ++i) {
      p.PlaneMemory().Write(i, static_cast<uint8_t>(0x5A ^ plane));
    }
  }
  p.SelectWritePlanes(15);
}

std::string WriteTempFile(const std::string& stem, const std::vector<uint8_t>& bytes) {
  const std::string path = TempPath(stem);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file != nullptr) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
  return path;
}

bool PageOneUntouched(const Platform& p) {
  for (uint8_t b : p.Pages().page[1].bytes)
    if (b != 0) return false;
  return true;
}

// Every case runs with the block decoder this machine picks and with the portable one.
class ShowPictureTest : public ::testing::TestWithParam<bool> {
 protected:
  ShowPictureTest() {
    if (GetParam()) PictureDecoderTestAccess::UsePortableBlocks(decoder_);
  }
  void TearDown() override {
    for (const std::string& path : files_) std::remove(path.c_str());
  }
  std::string TempFile(const std::string& stem, const std::vector<uint8_t>& bytes) {
    files_.push_back(WriteTempFile(stem, bytes));
    return files_.back();
  }
  const DisplayPage& Page0() const { return p_.Pages().page[0]; }

  // Page 0 holds the stream from its first byte on, and the pattern after its end.
  void ExpectStreamOnPage(const std::vector<uint8_t>& stream) {
    for (size_t i = 0; i < static_cast<size_t>(kStreamBytes); ++i) {
      const Landing at = LandingOf(i);
      const uint8_t expected =
          i < stream.size() ? stream[i] : static_cast<uint8_t>(0x5A ^ at.plane);
      ASSERT_EQ(Page0().plane(at.plane)[at.offset], expected)
          << "stream byte " << i << " (plane " << at.plane << ", offset " << at.offset << ")";
    }
  }

  ScriptedHost host_;
  Platform p_{host_};
  PictureDecoder decoder_{p_};
  std::vector<std::string> files_;
};

// --- the pictures agree with what outside readers make of the same files ---

TEST_P(ShowPictureTest, DecodedPagesMatchOutsideReaders) {
  const ReferenceReader readers[] = {ReferenceReader::kNetpbm, ReferenceReader::kImageMagick};
  for (const NamedPicture& named : VariedPictures()) {
    SCOPED_TRACE(named.name);
    const std::string path = TempFile(named.name + ".pcx", EncodePcx(named.picture));
    FillWithPattern(p_);
    const size_t heap_before = p_.HeapBytesInUse();
    decoder_.ShowPicture(4, path);
    EXPECT_EQ(p_.HeapBytesInUse(), heap_before) << "the read buffer is handed back";
    EXPECT_EQ(p_.WritePlanes(), 15);
    std::vector<uint32_t> pixels(static_cast<size_t>(kScreenWidth) * kScreenHeight);
    ConvertPageToPixels(Page0().bytes.data(), kStandardPaletteRgb, pixels.data());
    for (ReferenceReader reader : readers) {
      SCOPED_TRACE(ReaderName(reader));
      const std::optional<RgbImage> read = ReadWithReference(reader, path);
      ASSERT_TRUE(read.has_value());
      ASSERT_EQ(read->pixels.size(), pixels.size());
      for (size_t i = 0; i < pixels.size(); ++i) {
        ASSERT_EQ(pixels[i] & 0xFFFFFF, read->pixels[i]) << "pixel " << i % 640 << "," << i / 640;
      }
    }
  }
}

// --- codings a plain encoder does not make ---

struct CodingCase {
  const char* name;
  CodedFile file;
};

std::vector<CodingCase> UnusualCodings() {
  std::vector<CodingCase> cases;
  {
    // Blocks of 50 equal bytes, coded as long runs with no regard for line ends, so runs
    // continue from plane 0 into plane 1 ... and from plane 3 into the next scan line.
    CodedFile f;
    int left = kStreamBytes;
    for (int block = 0; left > 0; ++block) {
      const uint8_t value = static_cast<uint8_t>(block * 37 + 11);
      for (int in_block = std::min(50, left); in_block > 0;) {
        const int count = std::min(in_block, 63);
        f.Run(count, value);
        in_block -= count;
        left -= count;
      }
    }
    cases.push_back({"runs across plane and scan lines", f});
  }
  {
    // Runs of one stretch the data past the first 65521-byte chunk within the page; the
    // chunk's last byte is a run count whose value comes first in the next chunk.
    CodedFile f;
    for (int i = 0; f.DataBytes() + 2 <= kPictureChunkBytes - 1 - 10000; ++i) {
      f.Run(1, static_cast<uint8_t>(i));
    }
    while (f.DataBytes() < kPictureChunkBytes - 1) f.Literal(0x3C);
    f.Run(63, 0xE7);
    EXPECT_EQ(f.bytes[kPictureHeaderBytes + kPictureChunkBytes - 1], 0xC0 | 63);
    while (f.stream.size() < static_cast<size_t>(kStreamBytes)) f.Literal(0x21);
    cases.push_back({"run split across the first chunk", f});
  }
  {
    // Stretches of 61 literals, each followed by a run of one, two, five or 63 bytes: the
    // code drifts by a byte a stretch, so runs of each kind have their count on every
    // byte of the decoder's 64-byte blocks, the last one among them.
    CodedFile f;
    const int counts[] = {1, 2, 5, 63};
    for (int i = 0; f.stream.size() + 61 + 63 <= static_cast<size_t>(kStreamBytes); ++i) {
      for (int j = 0; j < 61; ++j) f.Literal(static_cast<uint8_t>((i + j) % 0xC0));
      f.Run(counts[i % 4], static_cast<uint8_t>(0xC0 + i % 64));
    }
    while (f.stream.size() < static_cast<size_t>(kStreamBytes)) f.Literal(0x21);
    cases.push_back({"run counts on every byte of a block", f});
  }
  {
    // Every byte value, those of C0h and above as runs of one.
    CodedFile f;
    for (int i = 0; i < kStreamBytes; ++i) f.Plain(static_cast<uint8_t>(i * 7));
    cases.push_back({"pixel bytes of C0h and above", f});
  }
  {
    // A count of zero takes its value byte and writes nothing.
    CodedFile f;
    for (int i = 0; i < kStreamBytes; ++i) {
      if (i % 100 == 0) {
        f.bytes.push_back(0xC0);
        f.bytes.push_back(0x77);
      }
      f.Literal(static_cast<uint8_t>(i % 0xC0));
    }
    cases.push_back({"runs of count zero", f});
  }
  {
    // Data past the 200th scan line is dropped.
    CodedFile f;
    for (int i = 0; i < kStreamBytes; ++i) f.Literal(static_cast<uint8_t>(i % 0xC0));
    const std::vector<uint8_t> page_stream = f.stream;
    for (int i = 0; i < 5000; ++i) f.Run(63, 0x99);
    f.stream = page_stream;
    cases.push_back({"data past the page", f});
  }
  {
    // The file ends early; the rest of the page keeps what it had.
    CodedFile f;
    for (int i = 0; i < 1234; ++i) f.Plain(static_cast<uint8_t>(i * 3));
    cases.push_back({"file ends mid-line", f});
  }
  {
    // A run count last in the file writes nothing.
    CodedFile f;
    for (int i = 0; i < 777; ++i) f.Literal(0x12);
    f.bytes.push_back(0xC5);
    cases.push_back({"run count last in the file", f});
  }
  return cases;
}

TEST_P(ShowPictureTest, UnusualCodingsFromFileAndInAnyChunkSize) {
  const size_t chunk_sizes[] = {1, 2, 3, 127, 4096, kPictureChunkBytes};
  for (const CodingCase& c : UnusualCodings()) {
    SCOPED_TRACE(c.name);
    FillWithPattern(p_);
    decoder_.ShowPicture(4, TempFile("coded.pcx", c.file.bytes));
    ExpectStreamOnPage(c.file.stream);
    EXPECT_EQ(p_.WritePlanes(), 15);
    for (size_t chunk : chunk_sizes) {
      SCOPED_TRACE("chunks of " + std::to_string(chunk));
      FillWithPattern(p_);
      p_.SelectWritePlanes(3);
      decoder_.ShowPictureFromMemory(c.file.bytes.data(), c.file.bytes.size(), chunk);
      ExpectStreamOnPage(c.file.stream);
      EXPECT_EQ(p_.WritePlanes(), 15);
    }
    EXPECT_TRUE(PageOneUntouched(p_));
  }
}

TEST_P(ShowPictureTest, PictureGoesToPageZeroTopLeftWhicheverPageIsShown) {
  CodedFile f;
  for (int i = 0; i < kStreamBytes; ++i) f.Literal(static_cast<uint8_t>(i % 0xC0));
  // a window that says the picture belongs elsewhere
  f.bytes[4] = 100;
  f.bytes[6] = 50;
  f.bytes[8] = 0xE3;
  f.bytes[9] = 2;
  const std::string path = TempFile("window.pcx", f.bytes);
  for (int shown : {0, 1}) {
    SCOPED_TRACE("page shown " + std::to_string(shown));
    FillWithPattern(p_);
    p_.ShowPage(shown);
    decoder_.ShowPicture(4, path);
    ExpectStreamOnPage(f.stream);
    EXPECT_EQ(p_.ShownPage(), shown);
    EXPECT_TRUE(PageOneUntouched(p_));
  }
}

TEST_P(ShowPictureTest, MissingFileDrawsNothingAndReportsNothing) {
  FillWithPattern(p_);
  const size_t heap_before = p_.HeapBytesInUse();
  p_.SelectWritePlanes(15);
  decoder_.ShowPicture(4, TempPath("no-such-picture.pcx"));
  ExpectStreamOnPage({});
  EXPECT_EQ(p_.HeapBytesInUse(), heap_before);
  EXPECT_EQ(p_.FileIoResult(), IoOk);
}

TEST_P(ShowPictureTest, FileShorterThanItsHeaderEndsTheProgramWithTheReadError) {
  std::vector<uint8_t> header = EncodePcx(MakeFilledPicture(3));
  header.resize(kPictureHeaderBytes - 1);
  const std::string path = TempFile("short.pcx", header);
  try {
    decoder_.ShowPicture(4, path);
    ADD_FAILURE() << "the program went on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, IoReadError);
  }
  try {
    decoder_.ShowPictureFromMemory(header.data(), header.size());
    ADD_FAILURE() << "the program went on";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.code, IoReadError);
  }
}

TEST_P(ShowPictureTest, HeaderAloneDrawsNothing) {
  std::vector<uint8_t> header = EncodePcx(MakeFilledPicture(3));
  header.resize(kPictureHeaderBytes);
  FillWithPattern(p_);
  decoder_.ShowPicture(4, TempFile("header.pcx", header));
  ExpectStreamOnPage({});
  EXPECT_EQ(p_.WritePlanes(), 15);
}

// Odd line lengths, with random data, agree with the byte-at-a-time model (whose writes
// past the end of the page are ignored) and never reach past page 0.
TEST_P(ShowPictureTest, OddLineLengthsStayInsideThePage) {
  std::mt19937 random(2026);
  std::vector<uint8_t> data(200000);
  for (uint8_t& b : data) b = static_cast<uint8_t>(random());
  const int lengths[] = {0, 1, 2, 79, 81, 160, 255};
  for (int bytes_per_line : lengths) {
    std::vector<uint8_t> file = EncodePcx(MakeFilledPicture(0));
    file.resize(kPictureHeaderBytes);
    file[66] = static_cast<uint8_t>(bytes_per_line);
    file[67] = 1;  // only the low byte counts
    file.insert(file.end(), data.begin(), data.end());

    ScriptedHost model_host;
    Platform model(model_host);
    FillWithPattern(model);
    DecodeOneByteAtATime(model, file.data(), file.size());

    for (size_t chunk : {size_t{1}, size_t{5}, kPictureChunkBytes}) {
      SCOPED_TRACE("bytes per line " + std::to_string(bytes_per_line) + ", chunks of " +
                   std::to_string(chunk));
      FillWithPattern(p_);
      decoder_.ShowPictureFromMemory(file.data(), file.size(), chunk);
      ASSERT_EQ(Page0().bytes, model.Pages().page[0].bytes);
      ASSERT_TRUE(PageOneUntouched(p_));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(BlockDecoders, ShowPictureTest, ::testing::Bool(),
                         [](const auto& param_info) {
                           return param_info.param ? "Portable" : "Fastest";
                         });

}  // namespace
}  // namespace quill
