/*
 * Turns layout XML into widgets: createWidget looks up an element's tag in the factory table,
 * while makeInclude and TemplateSource read further files. LayoutReadGuard keeps the stack of
 * files and templates being read in the GUI root. Each guard pushes a key when it is built and
 * pops one when it is destroyed, so guards must end in the reverse order of their creation. The
 * root's element counter is reset when the outermost file opens and counts every widget element
 * built until that read ends.
 */
#include "engine/gui/Layout.h"

#include "engine/core/FileRead.h"
#include "engine/core/PathUtil.h"
#include "engine/core/TiXmlExt.h"
#include "engine/gui/Exception.h"
#include "engine/gui/GuiRoot.h"
#include "engine/resources/ResourceMan.h"
#include "platform/xml/XPathSelect.h"

#include <boost/lexical_cast/bad_lexical_cast.hpp>
#include <tinyxml.h>

#include <algorithm>

namespace Gui
{
namespace
{
// Far beyond any real layout. Templates and includes that use one another several times multiply: a
// file of a kilobyte could otherwise build millions of widgets.
const std::size_t maxNesting = 16;
const unsigned int maxElementsPerLoad = 10000;
}

Widget* createWidget(const TiXmlElement& element, const ElementTable& table, GuiRoot& root, const std::string& path)
{
    const auto found = table.find(element.ValueStr());
    if (found == table.end())
        return nullptr;
    // Counting happens only while a file is being read; the 10001st element of one load throws
    // before its factory runs.
    if (!root.getFilesBeingRead().empty() && ++root.getElementsBuilt() > maxElementsPerLoad)
        throw ExceptionFileReadError(path);
    try
    {
        return found->second(root, element, path);
    }
    catch (const TiXmlExt::ElementException& error)
    {
        throw ExceptionXml_RequiredElementMissing(error.parentName, error.childName);
    }
    catch (const TiXmlExt::AttributeException& error)
    {
        throw ExceptionXml_RequiredAttributeMissing(error.elementName, error.attributeName);
    }
    catch (const boost::bad_lexical_cast&)
    {
        throw ExceptionXml_BadValueFormat();
    }
}

Widget* makeInclude(GuiRoot& root, const TiXmlElement& element, const std::string& path)
{
    const std::string file = resolveRelativePath(path, TiXmlExt::attribute<std::string>(&element, "src"));
    // The guard lives until the carrier is returned, so it covers every include and template
    // nested under this file.
    LayoutReadGuard guard(root, normalizeResourceName(file), file);
    const std::unique_ptr<char[]> text = readLayoutText(file);
    root.noteFileRead(file);
    const std::unique_ptr<TiXmlDocument> document = parseLayoutText(text.get(), file);
    const TiXmlElement* top = document->RootElement();
    if (top->ValueStr() != "gui")
        throw ExceptionXml_InvalidRootElement(file);

    // The carrier is owned here until all children are built and is handed to the caller only on
    // success.
    std::unique_ptr<Widget> carrier(new Widget(root));
    for (const TiXmlElement* child = top->FirstChildElement(); child; child = child->NextSiblingElement())
        if (Widget* built = createWidget(*child, elementTable(), root, file))
            carrier->addChild(built);
    return carrier.release();
}

LayoutReadGuard::LayoutReadGuard(GuiRoot& root, const std::string& key, const std::string& path) : root(root)
{
    std::vector<std::string>& open = root.getFilesBeingRead();
    // A key that is already open, or a stack that already holds 16 keys, refuses the file before
    // the push, so no pop follows a refusal.
    if (std::find(open.begin(), open.end(), key) != open.end() || open.size() >= maxNesting)
        throw ExceptionFileReadError(path);
    if (open.empty())
        root.getElementsBuilt() = 0;
    open.push_back(key);
}

LayoutReadGuard::~LayoutReadGuard()
{
    root.getFilesBeingRead().pop_back();
}

std::unique_ptr<char[]> readLayoutText(const std::string& path)
{
    std::unique_ptr<char[]> text = readFileText(path);
    if (!text)
        throw ExceptionFileReadError(path);
    return text;
}

std::unique_ptr<TiXmlDocument> parseLayoutText(const char* text, const std::string& path)
{
    std::unique_ptr<TiXmlDocument> document(new TiXmlDocument(path.c_str()));
    if (!TiXmlExt::parse(*document, text, TIXML_DEFAULT_ENCODING))
        throw ExceptionXml_InvalidXml(path);
    if (!document->RootElement())
        throw ExceptionXml_InvalidRootElement(path);
    return document;
}

TemplateSource::TemplateSource(GuiRoot& root, const TiXmlElement& element, const std::string& path)
{
    const std::string value = TiXmlExt::attributeOrDefault(&element, "template", "");
    if (value.empty())
        return;
    const std::size_t hash = value.find('#');
    // The value has the form "file#name": the file part resolves against the current path, and the
    // name selects the template.
    if (hash == std::string::npos)
        throw ExceptionXml_InvalidTemplatePath(value);
    const std::string name = value.substr(hash + 1);
    file = resolveRelativePath(path, value.substr(0, hash));

    // The key joins file and template name, so different templates of one file can nest, while a
    // template that reaches itself is refused.
    guard.reset(new LayoutReadGuard(root, normalizeResourceName(file) + "#" + name, file));
    const std::unique_ptr<char[]> text = readLayoutText(file);
    root.noteFileRead(file);
    // The document is kept as a member because the found element points into it.
    document = parseLayoutText(text.get(), file);
    found = XPath::selectFirstElement(*document->RootElement(), "//templates/" + name);
    if (!found)
        throw ExceptionXml_TemplateNotFound(value);
}

TemplateSource::~TemplateSource() = default;
}
