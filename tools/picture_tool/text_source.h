// The plain-text sources of the pictures: files of sections, each headed by a line
// "[name]". Lines before the first section and lines starting with ";" are notes for the
// maintainer and are not shown.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace art {

using TextSections = std::map<std::string, std::vector<std::string>>;

// Throws std::runtime_error when the file cannot be read.
TextSections ReadSections(const std::string& path);
// The section's lines; throws std::runtime_error naming the file's section when missing.
const std::vector<std::string>& Section(const TextSections& sections, const std::string& name);

}  // namespace art
