#include "platform/window/MessageLines.h"

namespace Platform
{
namespace
{
bool continuesCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t columnsOf(const std::string& text, std::size_t from, std::size_t to)
{
    std::size_t columns = 0;
    for (std::size_t i = from; i < to; ++i)
        if (!continuesCharacter(text[i]))
            ++columns;
    return columns;
}

// The byte offset `columns` characters after `from`, or the end of the text.
std::size_t offsetAfter(const std::string& text, std::size_t from, std::size_t columns)
{
    std::size_t i = from;
    for (std::size_t counted = 0; i < text.size() && counted < columns; ++counted)
        for (++i; i < text.size() && continuesCharacter(text[i]);)
            ++i;
    return i;
}

// Collects lines of at most `columns` characters.
class LineBreaker
{
public:
    explicit LineBreaker(std::size_t columns) : columns(columns > 0 ? columns : 1) {}

    void addWord(const std::string& word)
    {
        const std::size_t wordColumns = columnsOf(word, 0, word.size());
        if (lineColumns > 0 && lineColumns + 1 + wordColumns <= columns)
        {
            append(" ", 1);
            append(word, wordColumns);
            return;
        }
        if (wordColumns <= columns)
        {
            if (lineColumns > 0)
                endLine();
            append(word, wordColumns);
            return;
        }
        // Longer than any line: it begins where the line stands and fills whole lines.
        if (lineColumns > 0 && lineColumns + 1 < columns)
            append(" ", 1);
        else if (lineColumns > 0)
            endLine();
        for (std::size_t start = 0; start < word.size();)
        {
            const std::size_t room = columns - lineColumns;
            std::size_t end = offsetAfter(word, start, room);
            if (end < word.size())
            {
                // A path reads best cut after a folder's name, unless that leaves most of the line empty.
                const std::size_t slash = word.rfind('/', end - 1);
                if (slash != std::string::npos && slash >= start && columnsOf(word, start, slash + 1) * 2 >= room)
                    end = slash + 1;
            }
            append(word.substr(start, end - start), columnsOf(word, start, end));
            start = end;
            if (start < word.size())
                endLine();
        }
    }

    void endLine()
    {
        text += line;
        text += '\n';
        line.clear();
        lineColumns = 0;
    }

    // The lines so far and the one under way, without a line feed after the last.
    std::string finish()
    {
        text += line;
        return text;
    }

private:
    void append(const std::string& part, std::size_t partColumns)
    {
        line += part;
        lineColumns += partColumns;
    }

    const std::size_t columns;
    std::string text;
    std::string line;
    std::size_t lineColumns = 0;
};
}

std::string breakIntoLines(const std::string& utf8, std::size_t columns)
{
    LineBreaker lines(columns);
    std::size_t wordStart = 0;
    for (std::size_t i = 0; i <= utf8.size(); ++i)
    {
        const bool atEnd = i == utf8.size();
        if (!atEnd && utf8[i] != ' ' && utf8[i] != '\n')
            continue;
        if (i > wordStart)
            lines.addWord(utf8.substr(wordStart, i - wordStart));
        if (!atEnd && utf8[i] == '\n')
            lines.endLine();
        wordStart = i + 1;
    }
    return lines.finish();
}
}
