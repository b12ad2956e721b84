/*
 * Turns a text file into a map from section names to their lines and looks sections up in it,
 * throwing when one is missing.
 */
#include "tools/picture_tool/text_source.h"

#include <fstream>
#include <stdexcept>

namespace art {

TextSections ReadSections(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  TextSections sections;
  std::vector<std::string>* current = nullptr;
  std::string line;
  while (std::getline(in, line)) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty() && line.front() == ';') continue;
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      // A repeated heading adds to its section. Map entries stay put, so the pointer survives
      // later insertions.
      current = &sections[line.substr(1, line.size() - 2)];
      continue;
    }
    if (current) current->push_back(line);
  }
  // Blank lines inside a section stay, since the pictures pick lines by index.
  for (auto& [name, lines] : sections)
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return sections;
}

const std::vector<std::string>& Section(const TextSections& sections, const std::string& name) {
  const auto it = sections.find(name);
  if (it == sections.end()) throw std::runtime_error("text section [" + name + "] is missing");
  return it->second;
}

}  // namespace art
