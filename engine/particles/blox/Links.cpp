/*
 * Keeps the link lists of inputs and outputs in step. Connect and disconnect change both sides,
 * and a single-link connector drops its old links on both sides before taking a new one.
 * Destroying a connector unlinks it everywhere, so no partner keeps a dangling pointer.
 */
#include "engine/particles/blox/Links.h"

#include <algorithm>
#include <typeinfo>

namespace Blox
{
namespace
{
template <class T>
void eraseFirst(std::vector<T*>& list, T* entry)
{
    const auto it = std::find(list.begin(), list.end(), entry);
    if (it != list.end())
        list.erase(it);
}
}

// Only this side changes here; connect then adds the mirror entry. For example, if a single-link
// input is linked to output A and is then connected to B, it first unlinks A on both sides, then
// lists B.
void InputForOutput::addLink(Output& partner)
{
    if (std::find(links.begin(), links.end(), &partner) != links.end())
        return;
    if (!allowMultiple)
        removeAllLinks();
    links.push_back(&partner);
}

void InputForOutput::removeLink(Output& partner)
{
    eraseFirst(links, &partner);
}

void InputForOutput::removeAllLinks()
{
    // InputForOutput is only ever the link list of an Input.
    Input& self = static_cast<Input&>(*this);
    // Each entry is popped before the partner is told, and the partner edits only its own list, so
    // the list shrinks by one on every pass.
    while (!links.empty())
    {
        Output* partner = links.back();
        links.pop_back();
        partner->removeLink(self);
    }
}

void OutputForInput::addLink(Input& partner)
{
    if (std::find(links.begin(), links.end(), &partner) != links.end())
        return;
    if (!allowMultiple)
        removeAllLinks();
    links.push_back(&partner);
}

void OutputForInput::removeLink(Input& partner)
{
    eraseFirst(links, &partner);
}

void OutputForInput::removeAllLinks()
{
    Output& self = static_cast<Output&>(*this);
    while (!links.empty())
    {
        Input* partner = links.back();
        links.pop_back();
        partner->removeLink(self);
    }
}

Input::Input(Block& owner, int side, std::wstring name, int x, int y, bool allowMultiple)
    : Connector(owner, side, std::move(name), x, y), InputForOutput(allowMultiple)
{
}

Input::~Input()
{
    // Every linked output forgets this input before its memory goes.
    removeAllLinks();
}

bool Input::canConnect(Connector& other)
{
    auto* output = dynamic_cast<Output*>(&other);
    return output && output->acceptsPartner(*this) && acceptsPartner(*output);
}

void Input::connect(Connector& other)
{
    Output& output = dynamic_cast<Output&>(other);
    addLink(output);
    // The output's own single-link rule may now drop its other inputs, on both sides.
    output.addLink(*this);
}

void Input::disconnect(Connector& other)
{
    Output& output = dynamic_cast<Output&>(other);
    removeLink(output);
    output.removeLink(*this);
}

Output::Output(Block& owner, int side, std::wstring name, int x, int y, bool allowMultiple)
    : Connector(owner, side, std::move(name), x, y), OutputForInput(allowMultiple)
{
}

Output::~Output()
{
    removeAllLinks();
}

bool Output::canConnect(Connector& other)
{
    auto* input = dynamic_cast<Input*>(&other);
    return input && input->acceptsPartner(*this) && acceptsPartner(*input);
}

void Output::connect(Connector& other)
{
    Input& input = dynamic_cast<Input&>(other);
    addLink(input);
    input.addLink(*this);
}

void Output::disconnect(Connector& other)
{
    Input& input = dynamic_cast<Input&>(other);
    removeLink(input);
    input.removeLink(*this);
}
}
