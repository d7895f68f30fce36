#pragma once

#include "engine/particles/ParticleLayout.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>

// Reads a layout file of tests/data/engine/particles into the layout (read's exceptions pass).
inline void readLayoutFile(const std::string& name, ParticleLayout& layout)
{
    TiXmlDocument document;
    const std::string path = std::string(MW_TEST_DATA_DIR) + "/engine/particles/" + name;
    ASSERT_TRUE(document.LoadFile(path.c_str())) << path;
    layout.read(document);
}
