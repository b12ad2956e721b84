// How far apart the players' stones are under simulated colour-vision deficiencies, with
// and without their numbers drawn over them, and the stones at full size as pictures.
//   build/colour_vision GAME_DIR OUT_DIR
// The stones are drawn on the board as the game draws them, the window as seen at
// 1280 x 960 is made by the scripted host, then each deficiency is simulated on it
// (Machado, Oliveira and Fernandes 2009, severity 1, on linear RGB) and distances are
// taken in CIELAB (D65): CIE76 and CIEDE2000.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "pictures/image_catalogue.h"
#include "pictures/load_sprites.h"
#include "pictures/screen_places.h"
#include "pictures/show_picture.h"
#include "platform/picture_scaling.h"
#include "platform/platform.h"
#include "platform/png_file.h"
#include "platform/scripted/scripted_host.h"
#include "platform/seen_layer.h"
#include "rules/board_geometry.h"

namespace quill {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
struct Deficiency {
  const char* name;
  Matrix m;
};
constexpr Matrix kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// Each matrix row gives one output channel, red first, and sums to 1 within rounding, so greys
// stay grey. The identity sends normal vision through the same steps as the others, which keeps
// the table's rows comparable.
constexpr std::array<Deficiency, 4> kDeficiencies = {{
    {"normal", kIdentity},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
}};
// Indexed by player number, 1 to 8, so slot 0 stands for no player.
constexpr std::array<const char*, 9> kStoneNames = {"",       "blue", "red",   "green", "magenta",
                                                    "yellow", "cyan", "coral", "silver"};

double ToLinear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
// Clamping comes first because the matrices have negative entries: pure blue under protanopia
// gives red -0.204868, which becomes 0. Unclamped, a negative channel would set bits outside its
// own byte when Simulate packs it.
double FromLinear(double c) {
  c = std::clamp(c, 0.0, 1.0);
  return c <= 0.0031308 ? 12.92 * c : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

struct Lab {
  double l, a, b;
};

// Decodes each channel to linear light, applies the matrix and encodes again. The top byte of rgb
// is ignored and the result's is set to 255; channel i lands at bit 16 - 8 * i, so red at 16 and
// blue at 0.
uint32_t Simulate(uint32_t rgb, const Matrix& m) {
  const std::array<double, 3> in = {ToLinear(((rgb >> 16) & 255) / 255.0),
                                    ToLinear(((rgb >> 8) & 255) / 255.0),
                                    ToLinear((rgb & 255) / 255.0)};
  uint32_t out = 0xff000000u;
  for (int i = 0; i < 3; ++i) {
    const double v = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
    out |= static_cast<uint32_t>(std::lround(FromLinear(v) * 255)) << (16 - 8 * i);
  }
  return out;
}

// Goes from linear RGB through XYZ, dividing x and z by the D65 white so that white gives about 1
// on all three axes and hence l = 100, a = b = 0.
Lab ToLab(uint32_t rgb) {
  const double r = ToLinear(((rgb >> 16) & 255) / 255.0);
  const double g = ToLinear(((rgb >> 8) & 255) / 255.0);
  const double b = ToLinear((rgb & 255) / 255.0);
  const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
  const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
  // A straight piece replaces the cube root near zero, where the root is too steep; t = 0 gives
  // 16/116, which makes l 0 for black.
  auto f = [](double t) {
    return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
  };
  return Lab{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE76(const Lab& p, const Lab& q) {
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) +
                   (p.b - q.b) * (p.b - q.b));
}

double DeltaE2000(const Lab& p, const Lab& q) {
  constexpr double kPi = 3.14159265358979323846;
  auto deg = [&](double r) { return r * 180 / kPi; };
  auto rad = [&](double d) { return d * kPi / 180; };
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double cm = (c1 + c2) / 2;
  // Stretches the a axis for dull colours: g is 0.5 at zero chroma, so a grows by half, and falls
  // towards 0 for vivid ones.
  const double g = 0.5 * (1 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
  auto hue = [&](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    double h = deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  const double dl = q.l - p.l, dc = c2p - c1p;
  double dh = 0;
  // The hue difference takes the short way round the circle: from 350 to 10 degrees is -340, then
  // 20. A grey has no real hue, so with one dh stays 0.
  if (c1p * c2p != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dhh = 2 * std::sqrt(c1p * c2p) * std::sin(rad(dh / 2));
  const double lm = (p.l + q.l) / 2, cmp = (c1p + c2p) / 2;
  // The mean hue has to lie on that short arc too: 350 and 10 sum to 360, which drops to 0 before
  // halving, where a plain mean would give 180, the opposite side. With a grey the sum stays
  // unhalved, since the grey's hue is 0 and the sum is the other colour's hue.
  double hm = h1 + h2;
  if (c1p * c2p != 0) {
    if (std::abs(h1 - h2) > 180) hm += h1 + h2 < 360 ? 360 : -360;
    hm /= 2;
  }
  const double t = 1 - 0.17 * std::cos(rad(hm - 30)) + 0.24 * std::cos(rad(2 * hm)) +
                   0.32 * std::cos(rad(3 * hm + 6)) - 0.20 * std::cos(rad(4 * hm - 63));
  const double dtheta = 30 * std::exp(-((hm - 275) / 25) * ((hm - 275) / 25));
  const double rc = 2 * std::sqrt(std::pow(cmp, 7) / (std::pow(cmp, 7) + std::pow(25.0, 7)));
  const double sl = 1 + 0.015 * (lm - 50) * (lm - 50) / std::sqrt(20 + (lm - 50) * (lm - 50));
  const double sc = 1 + 0.045 * cmp, sh = 1 + 0.015 * cmp * t;
  const double rt = -std::sin(rad(2 * dtheta)) * rc;
  return std::sqrt((dl / sl) * (dl / sl) + (dc / sc) * (dc / sc) + (dhh / sh) * (dhh / sh) +
                   rt * (dc / sc) * (dhh / sh));
}

constexpr int kSeenWidth = 1280, kSeenHeight = 960;
constexpr int kRow = 11;

// Puts player 1 in column 3 and player 8 in column 17, leaving a free column between neighbours.
int StoneColumn(int player) {
  return 2 * player + 1;
}

struct Picture {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The stones' row of the window, cropped.
Picture Crop(const std::vector<uint32_t>& window, const PictureGeometry& g) {
  Picture p;
  // The crop reaches one column and one row beyond the stones, columns 2 to 18 and rows 10 to 12;
  // the added step makes x1 and y1 exclusive ends.
  const int x0 = WindowXOfPage(g, ColumnX[StoneColumn(1) - 1]);
  const int x1 = WindowXOfPage(g, ColumnX[StoneColumn(8) + 1] + kStepX);
  const int y0 = WindowYOfPage(g, RowY[kRow - 1]);
  const int y1 = WindowYOfPage(g, RowY[kRow + 1] + kStepY);
  p.width = x1 - x0;
  p.height = y1 - y0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      p.pixels.push_back(window[static_cast<size_t>(y) * kSeenWidth + x]);
  return p;
}

// How far apart two players' stones look as drawn: the per-pixel distances between their
// stone boxes, pixel against pixel, at their 99th percentile (the most different
// hundredth: less than one cell of a digit). Two numbers differ in at least one cell,
// where white ink stands against the other's black edge or stone colour.
double TileDistance(const std::vector<uint32_t>& window, const PictureGeometry& g, const Matrix& m,
                    int a, int b, bool ciede2000) {
  const int ax = WindowXOfPage(g, ColumnX[StoneColumn(a)]);
  const int bx = WindowXOfPage(g, ColumnX[StoneColumn(b)]);
  const int y0 = WindowYOfPage(g, RowY[kRow]);
  // The box is measured once, at player 1's stone, so both stones are walked with equal offsets
  // and pixel (x, y) of one meets pixel (x, y) of the other.
  const int w =
      WindowXOfPage(g, ColumnX[StoneColumn(1)] + 15) - WindowXOfPage(g, ColumnX[StoneColumn(1)]);
  const int h = WindowYOfPage(g, RowY[kRow] + 7) - y0;
  std::vector<double> distances;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t row = static_cast<size_t>(y0 + y) * kSeenWidth;
      const Lab p = ToLab(Simulate(window[row + static_cast<size_t>(ax + x)], m));
      const Lab q = ToLab(Simulate(window[row + static_cast<size_t>(bx + x)], m));
      distances.push_back(ciede2000 ? DeltaE2000(p, q) : DeltaE76(p, q));
    }
  }
  std::sort(distances.begin(), distances.end());
  // With 5000 distances this picks index 4950, leaving 49 after it, so a few stray edge pixels
  // cannot decide the result.
  return distances[distances.size() * 99 / 100];
}

// Returns 66 when the game directory or its display data cannot be used and 73 when a picture
// cannot be written; table rows finished before that are already printed.
int Run(const std::string& game_dir, const std::string& out_dir) {
  if (::chdir(game_dir.c_str()) != 0) {
    std::perror(game_dir.c_str());
    return 66;
  }
  ScriptedHost host;
  Platform p(host);
  if (p.AttachDisplayDriver() < 0) {
    std::fprintf(stderr, "colour_vision: no display data in %s\n", game_dir.c_str());
    return 66;
  }
  int driver = 4, mode = 0;
  p.OpenDisplay(driver, mode);
  PictureDecoder decoder(p);
  ImageCatalogue images;
  LoadSprites(p, decoder, images, driver);
  p.ShowPage(0);
  p.ClearPage();
  p.DrawImage(kBoardArea.left, kBoardArea.top, images.BoardImage, PutCopy);
  SeenLayer layer;
  // Each stone is both drawn on the page and listed in the layer at the same place. The board has
  // to be down already, as drawing it later would cover the stones.
  for (int k = 1; k <= 8; ++k) {
    const int x = ColumnX[StoneColumn(k)], y = RowY[kRow];
    p.DrawImage(x, y, images.StoneImages[k], PutCopy);
    layer.stones.push_back(
        SeenStone{x, y, 15, 7, x + kProbeDx, y + kProbeDy, PlayerColour[k], k, StoneMark::kNone});
  }
  p.PresentIfChanged();
  host.ShowSeenLayer(layer);
  // The size must match the one WindowAsSeen is asked for below, or Crop and TileDistance would
  // look for the stones in the wrong place.
  const PictureGeometry g = FitPicture(kSeenWidth, kSeenHeight, ScalingMode::kSharp);
  const PaletteRgb& palette = host.Palette();

  std::printf("%-13s %-30s %-30s %s\n", "", "stone colours (CIE76 / 2000)",
              "stones as drawn, plain", "stones as drawn, numbered");
  for (const Deficiency& d : kDeficiencies) {
    // Starting above any possible distance lets the first of the 28 pairs set the minimum. pa and
    // pb follow the CIE76 minimum only; the CIEDE2000 figure printed beside them may belong to
    // another pair.
    double least76 = 1e9, least2000 = 1e9;
    int pa = 0, pb = 0;
    for (int a = 1; a <= 8; ++a)
      for (int b = a + 1; b <= 8; ++b) {
        const Lab la = ToLab(Simulate(palette[static_cast<size_t>(PlayerColour[a])], d.m));
        const Lab lb = ToLab(Simulate(palette[static_cast<size_t>(PlayerColour[b])], d.m));
        if (DeltaE76(la, lb) < least76) {
          least76 = DeltaE76(la, lb);
          pa = a;
          pb = b;
        }
        least2000 = std::min(least2000, DeltaE2000(la, lb));
      }
    std::array<std::string, 2> drawn;
    for (const bool numbers : {false, true}) {
      const std::vector<uint32_t> window =
          host.WindowAsSeen(kSeenWidth, kSeenHeight, SeenOptions{false, numbers});
      double least = 1e9, least_2000 = 1e9;
      int qa = 0, qb = 0;
      for (int a = 1; a <= 8; ++a)
        for (int b = a + 1; b <= 8; ++b) {
          const double e = TileDistance(window, g, d.m, a, b, false);
          if (e < least) {
            least = e;
            qa = a;
            qb = b;
          }
          least_2000 = std::min(least_2000, TileDistance(window, g, d.m, a, b, true));
        }
      char text[96];
      std::snprintf(text, sizeof text, "%5.1f / %5.1f (%s-%s)", least, least_2000,
                    kStoneNames[static_cast<size_t>(qa)], kStoneNames[static_cast<size_t>(qb)]);
      drawn[numbers ? 1 : 0] = text;
      // The window itself stays unsimulated, since TileDistance applies the matrix to each pixel
      // on its own; only this copy is converted, for a file such as
      // stones-protanopia-numbered.png.
      Picture crop = Crop(window, g);
      for (uint32_t& px : crop.pixels) px = Simulate(px, d.m);
      const std::string file =
          out_dir + "/stones-" + d.name + (numbers ? "-numbered" : "") + ".png";
      if (!WritePng(file, crop.width, crop.height, crop.pixels.data())) {
        std::fprintf(stderr, "colour_vision: cannot write %s\n", file.c_str());
        return 73;
      }
    }
    char colours[96];
    std::snprintf(colours, sizeof colours, "%5.1f / %5.1f (%s-%s)", least76, least2000,
                  kStoneNames[static_cast<size_t>(pa)], kStoneNames[static_cast<size_t>(pb)]);
    std::printf("%-13s %-30s %-30s %s\n", d.name, colours, drawn[0].c_str(), drawn[1].c_str());
  }
  return 0;
}

}  // namespace
}  // namespace quill

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: colour_vision GAME_DIR OUT_DIR\n");
    return 64;
  }
  // Run changes directory before it writes, so a relative OUT_DIR is tied to the starting
  // directory here: "out" given in /work becomes /work/out.
  const std::string out =
      argv[2][0] == '/' ? argv[2] : std::string(getcwd(nullptr, 0)) + "/" + argv[2];
  return quill::Run(argv[1], out);
}
