#pragma once

#include <memory>

// A token a state holds for as long as it exists. Handlers that a state registers keep a watch on it,
// so a handler whose state was destroyed meanwhile (an earlier handler changed the screen) is never
// called.
class StateLiveness
{
public:
    StateLiveness() : token(std::make_shared<char>(0)) {}
    StateLiveness(const StateLiveness&) = delete;
    StateLiveness& operator=(const StateLiveness&) = delete;

    std::weak_ptr<const void> watch() const { return token; }

private:
    std::shared_ptr<char> token;
};
