#pragma once

#include <string>

class Serializable;

// The object as a profile saves it, as XML text: two saves compare equal when they hold the same.
std::string savedText(Serializable& object);
