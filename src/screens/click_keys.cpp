/*
 * Turns a click into keystrokes by testing it against fixed screen areas, the first match
 * deciding. The functions change no game state; they only return the keys in the order they are to
 * be read. The menu alone can need several keys, since the path to an item depends on where the
 * pointer stands.
 */
#include "screens/click_keys.h"

#include <array>

#include "platform/key_codes.h"
#include "screens/click_targets.h"

namespace quill {

namespace {

struct AnswerPlace {
  Image ImageCatalogue::*panel;
  int group_x;
};

constexpr std::array<AnswerPlace, 6> kAnswerPlaces = {{
    {&ImageCatalogue::NewPlayersPanelImage, kNewPlayersAnswersX},
    {&ImageCatalogue::SaveGamePanelImage, kSaveGameAnswersX},
    {&ImageCatalogue::LoadGamePanelImage, kLoadGameAnswersX},
    {&ImageCatalogue::NewGamePanelImage, kNewGameAnswersX},
    {&ImageCatalogue::QuitGamePanelImage, kQuitGameAnswersX},
    {&ImageCatalogue::OverwriteSavePanelImage, kOverwriteSaveAnswersX},
}};

struct NamedKeyPlace {
  ScreenArea area;
  KeyStroke key;
};

constexpr std::array<NamedKeyPlace, 4> kNameEntryKeys = {{
    {kNameTabArea, TypedKey(9)},
    {kNameEnterArea, TypedKey(kKeyEnter)},
    {kNameBackspaceArea, TypedKey(kKeyBackspace)},
    {kNameEscArea, TypedKey(kKeyEsc)},
}};

}  // namespace

std::vector<KeyStroke> MenuClickKeys(int choice, PageClick click) {
  for (int item = 1; item <= kMenuItems; ++item) {
    if (!Contains(MenuItemArea(item), click)) continue;
    // With six items, going from 5 to 1 gives (1 - 5 + 6) % 6 = 2 downs, against 4 ups. From 2 to
    // 1 it gives 5 downs, so a single up is sent instead. A tie of 3 goes down, and a click on the
    // current item sends Enter alone.
    const int downs = (item - choice + kMenuItems) % kMenuItems;
    const bool down = downs <= kMenuItems - downs;
    std::vector<KeyStroke> keys(static_cast<size_t>(down ? downs : kMenuItems - downs),
                                ExtendedKey(down ? kKeyDown : kKeyUp));
    keys.push_back(TypedKey(kKeyEnter));
    return keys;
  }
  return {};
}

std::vector<KeyStroke> PageClickKeys(PageClick click) {
  // Tested before the footer check, because this area lies inside the footer and would otherwise
  // choose nothing.
  if (Contains(kPageLeaveArea, click)) return {TypedKey(kKeyEsc)};
  if (click.y >= kPageFooterTop) return {};
  return {ExtendedKey(click.x < kPageMiddleX ? kKeyLeft : kKeyRight)};
}

std::vector<KeyStroke> AnyClickKeys(PageClick) {
  return {TypedKey(kKeyEnter)};
}

std::vector<KeyStroke> AnswerClickKeys(const Game& g, const uint8_t* panel, PageClick click) {
  for (const AnswerPlace& place : kAnswerPlaces) {
    // Panels are matched by pointer, so the caller must pass the catalogue's own image; a copy of
    // the same picture would match no entry.
    if (g.images.*place.panel != panel) continue;
    if (Contains(YesArea(place.group_x), click)) return {TypedKey('Y')};
    if (Contains(NoArea(place.group_x), click)) return {TypedKey('N')};
  }
  return {};
}

std::vector<KeyStroke> KeyCardClickKeys(PageClick click) {
  // Stops one short because the last area is S, a typed key; indexes 0 to 6 give the consecutive
  // scan codes of F1 to F7.
  for (size_t i = 0; i + 1 < kKeyCardAreas.size(); ++i)
    if (Contains(kKeyCardAreas[i], click)) return {ExtendedKey(static_cast<uint8_t>(kKeyF1 + i))};
  if (Contains(kKeyCardAreas.back(), click)) return {TypedKey(kKeyTakeBack)};
  return {};
}

std::vector<KeyStroke> PlayerCountClickKeys(PageClick click) {
  if (Contains(kFewestPlayersArea, click)) return {TypedKey('2')};
  if (Contains(kMostPlayersArea, click)) return {TypedKey('8')};
  for (int count = 2; count <= 8; ++count)
    if (Contains(RosterRowArea(count), click)) return {TypedKey(static_cast<uint8_t>('0' + count))};
  return {};
}

std::vector<KeyStroke> NameEntryClickKeys(PageClick click) {
  for (const NamedKeyPlace& place : kNameEntryKeys)
    if (Contains(place.area, click)) return {place.key};
  return {};
}

}  // namespace quill
