#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One line of the credits text: an ordinary line, a section title ('#' in the file) or a heading
// ('!'), with its marker removed.
struct CreditsLine
{
    enum Kind
    {
        General,
        Section,
        Heading
    };
    Kind kind;
    std::string text;

    bool operator==(const CreditsLine& other) const { return kind == other.kind && text == other.text; }
};

// The lines of a credits file: split at every "\n" with the empty pieces dropped, every "\r" removed
// (so a Windows file keeps its empty lines as empty ordinary lines), a leading '!' or '#' turned into
// the line's kind.
std::vector<CreditsLine> splitCreditsLines(const std::string& text);

// The look of the credits and how they move, from "credits/config.xml". Whatever the file does not
// give in a usable form keeps the default below.
struct CreditsConfig
{
    struct Style
    {
        // A font resource name, resolved against the configuration file; empty for the default font.
        std::string font;
        std::uint32_t colour = 0xFFFFFFFFu;
    };

    int startTop = 768;
    int endBottom = 0;
    double pixelsPerSecond = 50.0;
    // Indexed by CreditsLine::Kind.
    Style styles[3];

    // Reads the file of the mounted tree; a missing or broken file gives the defaults.
    static CreditsConfig read(const std::string& path);
    static CreditsConfig parse(const std::string& text, const std::string& path);
};
