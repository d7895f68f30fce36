#include "game/scripting/LuaFsm.h"

#include "engine/core/NameHash.h"
#include "game/scripting/LuaFsmInst.h"

#include <utility>

LuaFsm::State::State(std::string name, std::string text)
    : name(std::move(name))
    , text(std::move(text))
{
}

LuaFsm::LuaFsm(std::string name)
    : name(std::move(name))
{
}

boost::intrusive_ptr<LuaFsmInst> LuaFsm::createInstance()
{
    return boost::intrusive_ptr<LuaFsmInst>(new LuaFsmInst(LuaFsmPtr(this)));
}

LuaFsm::StatePtr LuaFsm::findState(std::uint32_t hash) const
{
    auto found = states.find(hash);
    return found != states.end() ? found->second : nullptr;
}

LuaFsmPtr parseLuaFsm(const std::string& name, const char* data, std::size_t length)
{
    const std::string text(data, length);
    const std::size_t first = text.find("---");
    if (first == std::string::npos)
        return nullptr;

    LuaFsmPtr fsm(new LuaFsm(name));
    const std::string prelude = text.substr(0, first);
    std::string rest = text.substr(first);
    for (;;)
    {
        // The header search is not limited to the section: the name runs to the first blank anywhere.
        const std::size_t blank = rest.find_first_of("\r\n \t");
        const std::string stateName = rest.substr(3, blank == std::string::npos ? std::string::npos : blank - 3);
        // Searching from after the header's own dashes: a longer run of dashes opens only one section.
        const std::size_t next = rest.find("---", 3);
        const std::string section = rest.substr(0, next);

        const std::uint32_t key = nameHashString(stateName);
        if (fsm->states.empty())
            fsm->initialState = key;
        fsm->states[key] = new LuaFsm::State(stateName, prelude + section);

        if (next == std::string::npos)
            return fsm;
        rest.erase(0, next);
    }
}
