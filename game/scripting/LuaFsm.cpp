#include "game/scripting/LuaFsm.h"

#include "engine/core/NameHash.h"
#include "game/scripting/LuaFsmInst.h"

#include <utility>

LuaFsm::State::State(std::string name, const std::string& text)
    : name(std::move(name))
    , lua(newScriptInterpreter())
{
    if (!lua || !runScriptText(lua.get(), text.data(), text.size(), this->name))
        throw Exception();
}

LuaFsm::LuaFsm(std::string name)
    : name(std::move(name))
{
}

LuaFsm& LuaFsm::operator=(const LuaFsm& other)
{
    name = other.name;
    states = other.states;
    initialState = other.initialState;
    return *this;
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

std::vector<LuaFsmSection> cutLuaFsmSections(const char* data, std::size_t length)
{
    std::vector<LuaFsmSection> sections;
    const std::string text(data, length);
    const std::size_t first = text.find("---");
    if (first == std::string::npos)
        return sections;

    const std::string prelude = text.substr(0, first);
    std::size_t start = first;
    for (;;)
    {
        const std::size_t blank = text.find_first_of("\r\n \t", start);
        const std::string name = text.substr(start + 3, blank == std::string::npos ? std::string::npos : blank - start - 3);
        // Searching from after the header's own dashes: a longer run of dashes opens only one section.
        const std::size_t next = text.find("---", start + 3);
        sections.push_back({name, prelude + text.substr(start, next == std::string::npos ? std::string::npos : next - start)});
        if (next == std::string::npos)
            return sections;
        start = next;
    }
}

LuaFsmPtr parseLuaFsm(const std::string& name, const char* data, std::size_t length)
{
    const std::vector<LuaFsmSection> sections = cutLuaFsmSections(data, length);
    if (sections.empty())
        return nullptr;

    LuaFsmPtr fsm(new LuaFsm(name));
    for (const LuaFsmSection& section : sections)
    {
        LuaFsm::StatePtr state;
        try
        {
            state = new LuaFsm::State(section.name, section.text);
        }
        catch (const LuaFsm::Exception&)
        {
            continue; // the machine goes on without the section that fails
        }
        const std::uint32_t key = nameHashString(section.name);
        if (fsm->states.empty())
            fsm->initialState = key;
        fsm->states[key] = state;
    }
    return fsm;
}
