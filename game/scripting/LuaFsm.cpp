#include "game/scripting/LuaFsm.h"

#include "engine/core/NameHash.h"
#include "game/scripting/LuaFsmInst.h"

#include <utility>

LuaFsm::State::State(std::string name, const std::string& text, const ScriptLimitsPtr& limits)
    : name(std::move(name))
    , lua(newScriptInterpreter(limits))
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

    // Where the headers start: searching from after a header's own dashes, a longer run of dashes opens
    // only one section. A file cut into more states than any script needs is refused before anything is
    // built for it.
    std::vector<std::size_t> starts;
    for (std::size_t at = text.find("---"); at != std::string::npos; at = text.find("---", at + 3))
    {
        if (starts.size() == maxLuaFsmStates)
            return sections;
        starts.push_back(at);
    }
    if (starts.empty())
        return sections;

    const std::string prelude = text.substr(0, starts.front());
    // The first blank at or after a name's start; the starts only grow, so the text is read once.
    std::size_t blank = 0;
    sections.reserve(starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i)
    {
        const std::size_t nameStart = starts[i] + 3;
        if (blank != std::string::npos && blank < nameStart)
            blank = text.find_first_of("\r\n \t", nameStart);
        const std::size_t nameEnd = blank == std::string::npos ? text.size() : blank;
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
        sections.push_back({text.substr(nameStart, nameEnd - nameStart), prelude + text.substr(starts[i], end - starts[i])});
    }
    return sections;
}

LuaFsmPtr parseLuaFsm(const std::string& name, const char* data, std::size_t length)
{
    const std::vector<LuaFsmSection> sections = cutLuaFsmSections(data, length);
    if (sections.empty())
        return nullptr;

    LuaFsmPtr fsm(new LuaFsm(name));
    const ScriptLimitsPtr limits = newScriptLimits();
    const ScriptRunLimits reading(*limits, scriptFileBudget);
    for (const LuaFsmSection& section : sections)
    {
        // Every section left would fail at its first look at the budget, after its costliest instructions.
        if (reading.spent())
            break;
        LuaFsm::StatePtr state;
        try
        {
            state = new LuaFsm::State(section.name, section.text, limits);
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
