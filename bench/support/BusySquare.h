#pragma once

#include <sstream>
#include <string>

// A location file for the square with 300 objects over the sample's pictures, in rows; every 60th has
// sparks: a busier screen than the sample's own, for the frame measurements.
inline std::string busySquare()
{
    const char* const pictures[] = {"stall", "note", "to_apothecary", "to_graveyard", "to_well"};
    std::ostringstream text;
    text << "<location tallycode=\"square\"><objects>\n"
         << "<object name=\"background\"><position x=\"0\" y=\"0\" z=\"400\"/><texture src=\"background\"/>"
         << "<size width=\"1024\" height=\"768\"/><interactive value=\"0\"/></object>\n";
    for (int i = 0; i < 300; ++i)
    {
        text << "<object name=\"o" << i << "\"><position x=\"" << (i % 20) * 48 << "\" y=\"" << (i / 20) * 48
             << "\" z=\"" << 300 - i << "\"/><texture src=\"" << pictures[i % 5] << "\"/>";
        if (i % 60 == 0)
            text << "<particles src=\"/particles/sparks.psysl\"/>";
        text << "</object>\n";
    }
    text << "</objects></location>\n";
    return text.str();
}
