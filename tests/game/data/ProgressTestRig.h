#pragma once

#include "engine/core/Serializable.h"
#include "engine/core/SerializeArchiveXmlLoading.h"
#include "engine/core/SerializeArchiveXmlSaving.h"
#include "engine/render/RenderWnd.h"

#include "support/MountedTree.h"
#include "support/TempDir.h"

#include <tinyxml.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

// A window that draws nothing: the book pages build their GUIs on it.
struct QuietWindow : RenderWnd
{
    bool begin() override { return true; }
    void end() override {}
    void setCursorPos(int, int) override {}
    void showCursor(bool) override {}
    void setClientSize(unsigned width, unsigned height) override { onResize(width, height); }
};

// Data files by path in the tree, and their contents.
typedef std::map<std::string, std::string> FileList;

// The given data files, written into a fresh folder that is mounted as the whole file tree.
class DataFiles
{
public:
    explicit DataFiles(const FileList& files)
    {
        for (const auto& file : files)
            folder.write(file.first, file.second);
        tree.reset(new MountedTree({folder.path()}));
    }

    // Replaces or adds a file while the folder stays mounted, as an edit made while the game runs.
    void write(const std::string& path, const std::string& text) { folder.write(path, text); }

private:
    TempDir folder;
    std::unique_ptr<MountedTree> tree;
};

// The object saved as one nested object of an archive, in the store's compact XML form.
inline std::string savedXml(Serializable& object)
{
    TiXmlElement root("archive");
    {
        SerializeArchiveXmlSaving archive(&root);
        archive % object;
    }
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    for (const TiXmlElement* child = root.FirstChildElement(); child; child = child->NextSiblingElement())
        child->Accept(&printer);
    return printer.Str();
}

// Loads the object from what savedXml gave (or a hand-written text of the same form).
inline void loadXml(Serializable& object, const std::string& xml)
{
    TiXmlDocument document;
    document.Parse(("<archive>" + xml + "</archive>").c_str());
    ASSERT_FALSE(document.Error()) << xml;
    SerializeArchiveXmlLoading archive(document.RootElement());
    archive % object;
}

// Nested-object shapes of the archive, for writing expected texts.
inline std::string uintValue(unsigned int value) { return "<uint value=\"" + std::to_string(value) + "\" />"; }
inline std::string intValue(int value) { return "<int value=\"" + std::to_string(value) + "\" />"; }
inline std::string boolValue(bool value) { return std::string("<bool value=\"") + (value ? "1" : "0") + "\" />"; }
inline std::string stringValue(const std::string& value) { return "<string value=\"" + value + "\" />"; }
inline std::string nested(const std::string& inner) { return "<serializable>" + inner + "</serializable>"; }
inline std::string nameValue(const std::string& text, int instance = -1)
{
    return nested(stringValue(text) + intValue(instance));
}
