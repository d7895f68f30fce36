#pragma once

#include <boost/optional.hpp>

#include <string>
#include <tuple>

namespace Gui
{
// A keyboard shortcut of a button: a named key (type 0, matched against key-down and key-up
// messages by virtual-key code) or a character (type 1, matched against character messages by
// code point).
struct ButtonShortcut
{
    enum Type
    {
        NamedKey = 0,
        Character = 1
    };

    int type;
    int code;

    friend bool operator<(const ButtonShortcut& a, const ButtonShortcut& b)
    {
        return std::tie(a.type, a.code) < std::tie(b.type, b.code);
    }
    friend bool operator==(const ButtonShortcut& a, const ButtonShortcut& b)
    {
        return a.type == b.type && a.code == b.code;
    }
};

// The shortcut a layout names with one piece of its "shortcuts" text (already lower case): a key
// name or alias of the key table, else a single character; nothing for anything else. The name
// "semicolon" gives the character ';', which cannot be written itself because it separates pieces.
boost::optional<ButtonShortcut> parseButtonShortcut(const std::string& piece);
}
