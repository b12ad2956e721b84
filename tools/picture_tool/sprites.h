// The small drawings the game is made of: stones, board tiles, the selection pointer,
// option boxes and panel frames. Every picture that shows one of them draws it with these
// procedures, so a stone on a help page is the same stone as on the board.
#pragma once

#include "tools/picture_tool/canvas.h"
#include "tools/picture_tool/fonts.h"

namespace art {

inline constexpr int kStoneWidth = 15, kStoneHeight = 7;
inline constexpr int kSmallStoneWidth = 11, kSmallStoneHeight = 5;
inline constexpr int kPointerWidth = 14, kPointerHeight = 7;
inline constexpr int kOptionBoxWidth = 22, kOptionBoxHeight = 11;

// The board's surface and its grid lines (the lines cross at every probe pixel, which
// is where an empty point shows EmptyColour).
inline constexpr int kBoardSurface = Brown;
inline constexpr int kGridLine = DarkGrey;
// Behind every stone that blinks or may be erased: the roster's stone rack and the
// winner's socket in the end-of-game panel share it with the stone's corners.
inline constexpr int kStoneGround = Brown;
// Panel body, its question text, answer keys and the name field.
inline constexpr int kPanelBody = Blue;
inline constexpr int kPanelText = White;
inline constexpr int kPanelKeys = Yellow;
inline constexpr int kNameField = Black;
// The ground of the menus and the options screen where the pointer moves.
inline constexpr int kMenuGround = Blue;

// Player k's stone (15 x 7) with its top-left corner at (x, y), on the stone ground.
void DrawStone(Canvas& c, int x, int y, int colour);
// A captured stone (11 x 5), on black.
void DrawSmallStone(Canvas& c, int x, int y, int colour);
// The board tile t (1..9), numbered 3 r + c + 1 with r, c = 0..2 for top/middle/bottom
// and left/inner/right.
void DrawBoardTile(Canvas& c, int x, int y, int tile);
// The whole board surface with its 616 points, as the game screen shows it, drawn over
// the board area.
void DrawBoardSurface(Canvas& c);
// Animation frame 1..4 of the selection pointer (14 x 7) on the menu ground.
void DrawPointer(Canvas& c, int x, int y, int frame);
// The option boxes (22 x 11).
void DrawOptionOn(Canvas& c, const FontSet& fonts, int x, int y);
void DrawOptionOff(Canvas& c, const FontSet& fonts, int x, int y);
// The alert row marker while sound is off: a struck-out note on the menu ground.
void DrawAlertOffMarker(Canvas& c, int x, int y);
// One frame for every panel: (x1,y1)-(x2,y2) inclusive, the body filled.
void DrawPanelFrame(Canvas& c, int x1, int y1, int x2, int y2);
// A sunk field of one colour inside a panel, with its edge just outside the rectangle.
void DrawSunkField(Canvas& c, int x1, int y1, int x2, int y2, int fill);

// The darker and lighter partners of a colour in the standard palette.
int DarkerColour(int colour);
int LighterColour(int colour);

}  // namespace art
