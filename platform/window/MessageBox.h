#pragma once

#include <string>

namespace Platform
{
// A plain OK box with no owner window. Without a display the text goes to standard error instead,
// so a failed start is never silent.
void showMessageBox(const std::string& captionUtf8, const std::string& textUtf8);
}
