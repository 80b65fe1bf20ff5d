// Where the UI font (DejaVu Sans, which covers Latin and Cyrillic) is found on this machine.
#pragma once

#include <filesystem>
#include <vector>

namespace precinct::platform {

// The places DejaVu Sans is installed by Debian's fonts-dejavu-core and by other distributions.
std::vector<std::filesystem::path> DefaultUiFontCandidates();

// The first candidate that is a readable file. Throws RenderError listing every place looked at and
// the package to install when there is none.
std::filesystem::path FindUiFont(const std::vector<std::filesystem::path>& candidates = DefaultUiFontCandidates());

}  // namespace precinct::platform
