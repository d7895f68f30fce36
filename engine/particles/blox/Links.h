#pragma once

#include "engine/particles/blox/Connector.h"

#include <cstddef>
#include <vector>

namespace Blox
{
class Input;
class Output;

// The link list of one connector as its partners see it. Every link is stored on both sides, and
// every operation here keeps the two sides equal.
class InputForOutput
{
public:
    virtual ~InputForOutput() = default;
    // The value-type test: does this input take values from that output?
    virtual bool acceptsPartner(const Output& partner) const = 0;
    // Appends the partner unless it is already linked; a single-link connector first drops its
    // old links on both sides.
    virtual void addLink(Output& partner);
    // Removes the first entry equal to the partner (this side only).
    virtual void removeLink(Output& partner);

    bool allowsMultiple() const { return allowMultiple; }

protected:
    explicit InputForOutput(bool allowMultiple_) : allowMultiple(allowMultiple_) {}
    void removeAllLinks();

    std::vector<Output*> links;

private:
    bool allowMultiple;
};

class OutputForInput
{
public:
    virtual ~OutputForInput() = default;
    virtual bool acceptsPartner(const Input& partner) const = 0;
    virtual void addLink(Input& partner);
    virtual void removeLink(Input& partner);

    bool allowsMultiple() const { return allowMultiple; }

protected:
    explicit OutputForInput(bool allowMultiple_) : allowMultiple(allowMultiple_) {}
    void removeAllLinks();

    std::vector<Input*> links;

private:
    bool allowMultiple;
};

// An input of a block: takes its value from the outputs it is linked to (normally one).
class Input : public Connector, public InputForOutput
{
public:
    ~Input() override;

    virtual std::size_t linkCount() const { return links.size(); }
    // The i-th linked output; i must be below linkCount.
    virtual Output& link(std::size_t i) const { return *links[i]; }
    // True when the other connector is an output and both sides accept each other's value type.
    virtual bool canConnect(Connector& other);
    // Links this input and the other connector, which must be an output (std::bad_cast otherwise).
    // No type test: mismatched links are found when the graph is compiled.
    virtual void connect(Connector& other);
    // Removes the link between the two on both sides (std::bad_cast when other is no output).
    virtual void disconnect(Connector& other);

protected:
    Input(Block& owner, int side, std::wstring name, int x, int y, bool allowMultiple);
};

// An output of a block: feeds the inputs it is linked to.
class Output : public Connector, public OutputForInput
{
public:
    ~Output() override;

    virtual std::size_t linkCount() const { return links.size(); }
    virtual Input& link(std::size_t i) const { return *links[i]; }
    virtual bool canConnect(Connector& other);
    virtual void connect(Connector& other);
    virtual void disconnect(Connector& other);

protected:
    Output(Block& owner, int side, std::wstring name, int x, int y, bool allowMultiple);
};
}
