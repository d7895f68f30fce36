#pragma once

#include <string>

// Paths of the mounted tree as written inside data files: '/' separated; names may also use '\'.

// The file `name` found inside the data file `basePath`: a name starting with '/' or '\' is absolute
// (returned with '\' turned into '/'); any other is joined to the data file's folder.
std::string resolveRelativePath(const std::string& basePath, const std::string& name);

// The base file's folder joined to `name`, then normalised: "." elements go except a first or last
// one, and each name followed by ".." goes with it (a ".." with no name before it stays).
std::string joinToBaseFolder(const std::string& basePath, const std::string& name);

// `target` relative to `folder`, climbing out of the folder with ".." where the two part.
std::string makeRelativePath(const std::string& folder, const std::string& target);
