#include "engine/gui/ButtonShortcut.h"

#include "engine/core/TextConvert.h"

namespace Gui
{
namespace
{
struct KeyName
{
    const char* name;
    const char* alias;
    ButtonShortcut shortcut;
};

const KeyName keyNames[] = {
    {"enter", "return", {ButtonShortcut::NamedKey, 13}},
    {"escape", "esc", {ButtonShortcut::NamedKey, 27}},
    {"spacebar", "space", {ButtonShortcut::NamedKey, 32}},
    // The ';' key has no virtual-key code of its own that layouts could rely on: its character fires.
    {"semicolon", nullptr, {ButtonShortcut::Character, ';'}},
    {"delete", "del", {ButtonShortcut::NamedKey, 46}},
    {"insert", "ins", {ButtonShortcut::NamedKey, 45}},
    {"home", nullptr, {ButtonShortcut::NamedKey, 36}},
    {"end", nullptr, {ButtonShortcut::NamedKey, 35}},
    {"pageup", "pgup", {ButtonShortcut::NamedKey, 33}},
    {"pagedown", "pgdn", {ButtonShortcut::NamedKey, 34}},
    {"up", nullptr, {ButtonShortcut::NamedKey, 38}},
    {"down", nullptr, {ButtonShortcut::NamedKey, 40}},
    {"left", nullptr, {ButtonShortcut::NamedKey, 37}},
    {"right", nullptr, {ButtonShortcut::NamedKey, 39}},
    {"backspace", nullptr, {ButtonShortcut::NamedKey, 8}},
};
} // namespace

boost::optional<ButtonShortcut> parseButtonShortcut(const std::string& piece)
{
    for (const KeyName& key : keyNames)
        if (piece == key.name || (key.alias && piece == key.alias))
            return key.shortcut;
    // One character, which in UTF-8 may take several bytes: shortcuts compare code points.
    const std::wstring wide = toWide(piece);
    if (wide.size() == 1 && wide[0] != 0xFFFD)
        return ButtonShortcut{ButtonShortcut::Character, static_cast<int>(wide[0])};
    return boost::none;
}
}
