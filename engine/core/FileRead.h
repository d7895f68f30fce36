#pragma once

#include <cstddef>
#include <memory>
#include <string>

// Whole-file reading from the mounted read-only tree. Paths use '/' separators, a leading '/' is
// optional, and the path is lower-cased (A-Z only) before opening, so every data file is stored
// under a lower-case name. A missing or unreadable file, or a short read, gives null.

// The file's bytes followed by a terminating 0.
std::unique_ptr<char[]> readFileText(const std::string& path);

// The file's bytes; length is set only on success. An empty file gives a valid empty buffer.
std::unique_ptr<char[]> readFileData(const std::string& path, std::size_t& length);
