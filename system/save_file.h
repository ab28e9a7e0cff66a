#pragma once
// Saving a file as a careful editor saves it, for every file the program
// writes (the settings, Save Levels): the whole text is written into a new
// file beside it, flushed to the disk and then put in its place at once, so
// that a reader never sees a part of it and a crash leaves the old file or
// the new one. A symbolic link is followed and its target written, as an
// editor writes a file kept in a folder of dotfiles; the file keeps its
// mode and owner. What is not a regular file (a folder, a FIFO, a device) is
// never replaced, and neither is a read-only one.
#include <filesystem>
#include <string>
#include <string_view>

namespace octaro::system {

// Writes `text` as the file `path`; its folder must be there. A new file
// takes the mode and owner of `like` where that is a regular file (a copy
// kept beside a file is no easier to read than it), else those of any new
// file. Empty when saved; otherwise why not, as a phrase without a full stop
// ("it is read-only", "the disk is full"), and the file as it was: nothing
// is left beside it.
//
// A file is read-only by its mode bits, whoever runs the program (root may
// write any file, but a file its owner made read-only is not the program's
// to replace); on Windows by its read-only attribute.
std::string SaveFile(const std::filesystem::path& path, std::string_view text, const std::filesystem::path& like = {});

}  // namespace octaro::system
