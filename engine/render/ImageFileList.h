#pragma once

#include <string>
#include <vector>

// The lines of an image list (".ifl"): one frame per line, "path [ticks]", ';' starting a comment.
// Parsing is kept apart from loading so the text rules can be checked without images or a device.
struct ImageFileListEntry
{
    std::string path;    // as written in the list, relative to the list's folder
    double duration;     // seconds: ticks of 1/25 s, one tick when the line gives none
};

std::vector<ImageFileListEntry> parseImageFileList(const char* bytes, std::size_t length);
