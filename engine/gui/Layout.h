#pragma once

#include "engine/gui/Widget.h"

#include <boost/none.hpp>

#include <map>
#include <memory>
#include <string>

class TiXmlDocument;
class TiXmlElement;

namespace Gui
{
class GuiRoot;

// Builds the widget of one layout element: constructs it unnamed on the root and reads the element.
typedef Widget* (*WidgetFactory)(GuiRoot& root, const TiXmlElement& element, const std::string& path);
// The layout elements that build widgets, by element name.
typedef std::map<std::string, WidgetFactory> ElementTable;

// The table of every widget element, built on the first call.
const ElementTable& elementTable();

// The widget that the element names, or null for an element that names no widget. Missing
// required elements and attributes and failed conversions come out as the GUI's XML errors
// (kinds 3, 4 and 5); every other exception passes unchanged.
Widget* createWidget(const TiXmlElement& element, const ElementTable& table, GuiRoot& root, const std::string& path);

// The factory of a widget class W, constructible as W(root, name) with a reader W::readXml.
template <class W>
Widget* makeWidget(GuiRoot& root, const TiXmlElement& element, const std::string& path)
{
    std::unique_ptr<W> widget(new W(root, boost::none));
    widget->readXml(element, path);
    return widget.release();
}

// The "include" element: a carrier of the included file's top-level widgets.
Widget* makeInclude(GuiRoot& root, const TiXmlElement& element, const std::string& path);

// Marks a file (or a template inside a file) as being read for as long as it lives, so that a
// layout that includes itself or a template that uses itself, directly or further down, fails
// with ExceptionFileReadError instead of recursing without end. Files and templates nested more
// than 16 deep fail the same way, and so does a load that builds more than 10000 elements.
class LayoutReadGuard
{
public:
    LayoutReadGuard(GuiRoot& root, const std::string& key, const std::string& path);
    ~LayoutReadGuard();
    LayoutReadGuard(const LayoutReadGuard&) = delete;
    LayoutReadGuard& operator=(const LayoutReadGuard&) = delete;

private:
    GuiRoot& root;
};

// The whole text of a file of the mounted tree; ExceptionFileReadError when it cannot be read.
std::unique_ptr<char[]> readLayoutText(const std::string& path);
// The parsed document; ExceptionXml_InvalidXml when it is not well-formed,
// ExceptionXml_InvalidRootElement when it has no root element.
std::unique_ptr<TiXmlDocument> parseLayoutText(const char* text, const std::string& path);

// The template element named by the element's "template" attribute, with its file kept open and
// marked as being read. Empty when the element has no (or an empty) "template".
class TemplateSource
{
public:
    TemplateSource(GuiRoot& root, const TiXmlElement& element, const std::string& path);
    ~TemplateSource();
    TemplateSource(const TemplateSource&) = delete;
    TemplateSource& operator=(const TemplateSource&) = delete;

    const TiXmlElement* element() const { return found; }
    // The template file, against which the template's own paths resolve.
    const std::string& path() const { return file; }

private:
    std::unique_ptr<LayoutReadGuard> guard;
    std::unique_ptr<TiXmlDocument> document;
    const TiXmlElement* found = nullptr;
    std::string file;
};

// Reads the template of the element, when it names one, with the widget's own reader: the
// template's template first, then its common attributes and children, then its own values.
template <class W>
void applyTemplate(W& widget, const TiXmlElement& element, const std::string& path)
{
    TemplateSource source(widget.getRoot(), element, path);
    if (source.element())
        widget.readXml(*source.element(), source.path());
}
}
