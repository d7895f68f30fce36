#include "engine/render/ImageFileList.h"

#include <boost/lexical_cast.hpp>
#include <boost/tokenizer.hpp>

namespace
{
const double tickSeconds = 0.04;

// A tick count that does not read as a number counts as one tick, so a mistyped list still shows
// its pictures instead of failing the whole texture load.
double readTicks(const std::string& token)
{
    try
    {
        return boost::lexical_cast<double>(token);
    }
    catch (const boost::bad_lexical_cast&)
    {
        return 1.0;
    }
}
}

std::vector<ImageFileListEntry> parseImageFileList(const char* bytes, std::size_t length)
{
    typedef boost::tokenizer<boost::char_separator<char>> Tokenizer;

    std::vector<ImageFileListEntry> entries;
    const std::string text(bytes, length);
    const boost::char_separator<char> lineBreaks("\r\n");
    for (const std::string& rawLine : Tokenizer(text, lineBreaks))
    {
        const std::string line = rawLine.substr(0, rawLine.find(';'));
        const boost::char_separator<char> blanks(" \t");
        Tokenizer tokens(line, blanks);
        Tokenizer::iterator token = tokens.begin();
        if (token == tokens.end())
            continue;
        ImageFileListEntry entry;
        entry.path = *token;
        ++token;
        entry.duration = tickSeconds * (token == tokens.end() ? 1.0 : readTicks(*token));
        entries.push_back(entry);
    }
    return entries;
}
