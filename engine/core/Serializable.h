#pragma once

class SerializeArchive;

// Saved state of one object: `serialize` hands every field to the archive in a fixed order, so the same
// function writes and reads the object and the order of its calls is the stored layout.
class Serializable
{
public:
    virtual void serialize(SerializeArchive& archive) = 0;

protected:
    // Objects are never deleted through this interface; it sits beside each class's real base.
    ~Serializable() = default;
};
