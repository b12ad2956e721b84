// Fuzzes the picture decoder. The first input byte picks the chunk size the file is fed
// in (so count bytes fall on chunk ends) and, in its top bit, the portable block decoder
// instead of the one this machine picks; the rest is the file. Each decoding must equal
// the plain byte-at-a-time model of the same file, leave page 1 alone and select all
// planes again; ASan catches any write outside the pages.
//
// `show_picture_fuzz -write_seeds=DIR` writes a seed corpus made with the PCX writer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/write_seeds_flag.h"
#include "pictures/show_picture.h"
#include "platform/platform.h"
#include "platform/scripted/scripted_host.h"
#include "tests/pictures/decoder_access.h"
#include "tests/pictures/reference_decoder.h"
#include "tools/pcx_writer/pcx_writer.h"

namespace quill {
namespace {

constexpr size_t kChunkSizes[] = {1, 2, 3, 7, 64, 127, 128, 1000, 4096, kPictureChunkBytes};
constexpr uint8_t kUnwritten = 0xA5;

struct FuzzWorld {
  ScriptedHost host;
  Platform platform{host};
  PictureDecoder decoder{platform};
  PictureDecoder portable_decoder{platform};
  ScriptedHost model_host;
  Platform model{model_host};
  DisplayPage blank;
};

void FillPageZero(Platform& platform) {
  for (int p = 0; p < kPlanes; ++p) {
    std::memset(platform.PlaneMemory().Plane(p), kUnwritten ^ p, kPlaneBytes);
  }
}

void Check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "show_picture_fuzz: %s\n", what);
  std::abort();
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

// Seeds: a few pictures fed in several chunk sizes, cut short, and with odd line lengths.
int WriteSeeds(const std::string& directory) {
  const std::vector<IndexedPicture> pictures = {
      MakeFilledPicture(6),
      MakePicture([](int x, int y) -> uint8_t { return static_cast<uint8_t>((x / 8 + y) % 16); }),
      MakePicture([](int x, int y) -> uint8_t {
        return static_cast<uint8_t>(((x * 31) ^ (y * 17) ^ (x * y)) % 16);
      }),
  };
  int written = 0;
  int number = 0;
  for (const IndexedPicture& picture : pictures) {
    const std::vector<uint8_t> file = EncodePcx(picture);
    for (uint8_t selector : {uint8_t{0}, uint8_t{4}, uint8_t{9}, uint8_t{0x80}, uint8_t{0x89}}) {
      for (size_t keep : {file.size(), size_t{300}, size_t{2000}}) {
        for (uint8_t line_bytes : {uint8_t{80}, uint8_t{0}, uint8_t{81}, uint8_t{255}}) {
          std::vector<uint8_t> seed;
          seed.push_back(selector);
          seed.insert(seed.end(), file.begin(), file.begin() + static_cast<long>(keep));
          seed[1 + 66] = line_bytes;
          const std::string path = directory + "/seed-" + std::to_string(number++);
          if (WriteFile(path, seed)) ++written;
        }
      }
    }
  }
  std::printf("%d seeds written to %s\n", written, directory.c_str());
  return written == number ? 0 : 1;
}

}  // namespace
}  // namespace quill

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  quill::WriteSeedsIfAsked(*argc, *argv, quill::WriteSeeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quill;
  static FuzzWorld* world = [] {
    FuzzWorld* made = new FuzzWorld;
    PictureDecoderTestAccess::UsePortableBlocks(made->portable_decoder);
    return made;
  }();
  if (size < 1) return 0;
  const size_t chunk = kChunkSizes[(data[0] & 0x7F) % std::size(kChunkSizes)];
  PictureDecoder& decoder = (data[0] & 0x80) ? world->portable_decoder : world->decoder;
  const uint8_t* file = data + 1;
  const size_t file_size = size - 1;

  FillPageZero(world->platform);
  world->platform.SelectWritePlanes(2);
  bool ended = false;
  try {
    decoder.ShowPictureFromMemory(file, file_size, chunk);
  } catch (const ProgramExit& exit) {
    Check(exit.code == IoReadError, "the program ended with another code than the read error");
    ended = true;
  }
  Check(ended == (file_size < kPictureHeaderBytes), "the program ended, or did not, wrongly");
  if (ended) return 0;
  Check(world->platform.WritePlanes() == 15, "planes not all selected at the end");

  FillPageZero(world->model);
  DecodeOneByteAtATime(world->model, file, file_size);
  Check(world->platform.Pages().page[0].bytes == world->model.Pages().page[0].bytes,
        "page 0 differs from the byte-at-a-time model");
  Check(world->platform.Pages().page[1].bytes == world->blank.bytes, "page 1 was written");
  return 0;
}
