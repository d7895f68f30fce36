#pragma once

#include <string>
#include <utility>

namespace Gui
{
// The errors of GUI layout files. They carry no message, only the path, element or value concerned
// and, for the XML errors, a kind code.
class Exception
{
public:
    virtual ~Exception() = default;
};

// A layout, included or template file cannot be read (or is already being read further up).
class ExceptionFileReadError : public Exception
{
public:
    explicit ExceptionFileReadError(std::string path) : path(std::move(path)) {}
    std::string path;
};

class ExceptionXml : public Exception
{
public:
    explicit ExceptionXml(int kind) : kind(kind) {}
    int kind;
};

// Kind 1: the file is not well-formed XML.
class ExceptionXml_InvalidXml : public ExceptionXml
{
public:
    explicit ExceptionXml_InvalidXml(std::string path) : ExceptionXml(1), path(std::move(path)) {}
    std::string path;
};

// Kind 2: no root element, or a layout's root element is not "gui".
class ExceptionXml_InvalidRootElement : public ExceptionXml
{
public:
    explicit ExceptionXml_InvalidRootElement(std::string path) : ExceptionXml(2), path(std::move(path)) {}
    std::string path;
};

// Kind 3: a required child element is missing.
class ExceptionXml_RequiredElementMissing : public ExceptionXml
{
public:
    ExceptionXml_RequiredElementMissing(std::string element, std::string child)
        : ExceptionXml(3), element(std::move(element)), child(std::move(child))
    {
    }
    std::string element;
    std::string child;
};

// Kind 4: a required attribute is missing.
class ExceptionXml_RequiredAttributeMissing : public ExceptionXml
{
public:
    ExceptionXml_RequiredAttributeMissing(std::string element, std::string attribute)
        : ExceptionXml(4), element(std::move(element)), attribute(std::move(attribute))
    {
    }
    std::string element;
    std::string attribute;
};

// Kind 5: a value does not convert or is out of range.
class ExceptionXml_BadValueFormat : public ExceptionXml
{
public:
    ExceptionXml_BadValueFormat() : ExceptionXml(5) {}
};

// Kind 6: a "template" value without '#'.
class ExceptionXml_InvalidTemplatePath : public ExceptionXml
{
public:
    explicit ExceptionXml_InvalidTemplatePath(std::string value) : ExceptionXml(6), value(std::move(value)) {}
    std::string value;
};

// Kind 7: no template of that name in the file.
class ExceptionXml_TemplateNotFound : public ExceptionXml
{
public:
    explicit ExceptionXml_TemplateNotFound(std::string value) : ExceptionXml(7), value(std::move(value)) {}
    std::string value;
};
}
