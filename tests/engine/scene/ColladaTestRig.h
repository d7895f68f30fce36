/*
 * Test rig for the COLLADA importer. ColladaDocument builds a document's text from one string per
 * library, and ColladaTestRig mounts the resource folders, requires the DirectX render system, and
 * imports such text as a scene. A test changes library strings and calls import, which serialises
 * the document and passes its bytes to Collada::Import::importScene. It then looks up nodes with
 * find and meshInst. The mounted tree lives only from SetUp to TearDown, so imports belong inside
 * a test body.
 */
#pragma once

#include "engine/render/MeshComponent.h"
#include "engine/render/MeshInst.h"
#include "engine/render/RenderSystemDX.h"
#include "engine/scene/ColladaImport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneNode.h"

#include "support/MountedTree.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

// Small COLLADA documents put together from their libraries; empty libraries are left out. The
// defaults are the pieces most tests share: a triangle with texture coordinates, a material that
// imports an engine material and a texture, and a perspective camera.
struct ColladaDocument
{
    // Written into the asset only when not empty.
    std::string upAxis;
    std::string images = R"(<image id="wall-img"><init_from>textures/my%20wall.png</init_from></image>)";
    std::string effects = R"(<effect id="wall-fx"><profile_COMMON><technique sid="t"><phong/></technique></profile_COMMON>
        <extra><technique profile="NV_import"><import url="../materials/wall.mat"/></technique></extra></effect>)";
    std::string materials = R"(<material id="wall-mat"><instance_effect url="#wall-fx">
        <setparam ref="specularPower"><float>20</float></setparam>
        <setparam ref="textureDiffuse"><surface type="2D"><init_from>wall-img</init_from></surface></setparam>
        </instance_effect></material>)";
    // A geometry with id "tri-geom" and three corners.
    std::string geometries = triangleGeometry("tri", "0 0 0 1 0 0 0 1 0");
    std::string controllers;
    std::string cameras = R"(<camera id="cam"><optics><technique_common><perspective><xfov>45</xfov></perspective>
        </technique_common></optics></camera>)";
    std::string animations;
    std::string nodes;

    // A float source with one param per name (an empty name writes an unnamed param).
    static std::string source(const std::string& id, const std::string& values, unsigned count, unsigned stride,
        std::initializer_list<const char*> params, const char* type = "float")
    {
        // The float_array gets id "<id>-arr", which the accessor refers to with a leading '#'.
        std::string text = "<source id=\"" + id + "\"><float_array id=\"" + id + "-arr\">" + values +
            "</float_array><technique_common><accessor source=\"#" + id + "-arr\" count=\"" + std::to_string(count) +
            "\" stride=\"" + std::to_string(stride) + "\">";
        for (const char* param : params)
            text += *param ? "<param name=\"" + std::string(param) + "\" type=\"" + type + "\"/>"
                           : "<param type=\"float\"/>";
        return text + "</accessor></technique_common></source>";
    }

    // A geometry "<id>-geom" of triangles over positions and texture coordinates (indexed alike).
    static std::string triangleGeometry(const std::string& id, const std::string& positions,
        const std::string& uv = "0 0 1 0 0.25 0.75", const std::string& p = "0 0 1 1 2 2", unsigned count = 1)
    {
        // Counts spaces to count numbers, so positions must be single-spaced: "0 0 0 1 0 0 0 1 0"
        // has 8 spaces, hence 9 numbers and 3 corners. The uv source is given the same count.
        const unsigned corners = static_cast<unsigned>(std::count(positions.begin(), positions.end(), ' ') + 1) / 3;
        // p holds one (position, uv) index pair per corner, at offsets 0 and 1 of the two inputs.
        return "<geometry id=\"" + id + "-geom\"><mesh>" +
            source(id + "-pos", positions, corners, 3, {"X", "Y", "Z"}) +
            source(id + "-uv", uv, corners, 2, {"S", "T"}) + "<vertices id=\"" + id +
            "-vtx\"><input semantic=\"POSITION\" source=\"#" + id + "-pos\"/></vertices><triangles count=\"" +
            std::to_string(count) + "\"><input semantic=\"VERTEX\" source=\"#" + id +
            "-vtx\" offset=\"0\"/><input semantic=\"TEXCOORD\" source=\"#" + id +
            "-uv\" offset=\"1\" set=\"0\"/><p>" + p + "</p></triangles></mesh></geometry>";
    }

    // An instance of a geometry bound to a material.
    static std::string instanceGeometry(const std::string& geometry, const std::string& material = "wall-mat")
    {
        // The material is always bound to symbol "m".
        return "<instance_geometry url=\"#" + geometry + "\"><bind_material><technique_common>"
               "<instance_material symbol=\"m\" target=\"#" + material +
            "\"/></technique_common></bind_material></instance_geometry>";
    }

    std::string text() const
    {
        std::string doc = R"(<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1"><asset>)";
        if (!upAxis.empty())
            doc += "<up_axis>" + upAxis + "</up_axis>";
        doc += "</asset>";
        // Libraries are written in this fixed order, and empty ones are skipped.
        const std::pair<const char*, const std::string*> libraries[] = {{"animations", &animations},
            {"cameras", &cameras}, {"controllers", &controllers}, {"effects", &effects}, {"geometries", &geometries},
            {"images", &images}, {"materials", &materials}};
        for (const auto& library : libraries)
            if (!library.second->empty())
                doc += std::string("<library_") + library.first + ">" + *library.second + "</library_" +
                    library.first + ">";
        // All nodes go into the single visual scene "vs", which the closing scene element
        // instances.
        if (!nodes.empty())
            doc += "<library_visual_scenes><visual_scene id=\"vs\">" + nodes + "</visual_scene></library_visual_scenes>";
        return doc + "<scene><instance_visual_scene url=\"#vs\"/></scene></COLLADA>";
    }
};

// Imports through the real render system (meshes upload to the device) over a tree that holds the
// sample game's materials and the importer's test files.
class ColladaTestRig : public testing::Test
{
protected:
    // Mounts the sample game's resources and the collada test folder, then creates the render
    // system. If that throws, the test fails when CI is "true" and is skipped otherwise.
    void SetUp() override
    {
        tree.reset(new MountedTree({MW_TEST_DATA_DIR "/../../sample/resources", MW_TEST_DATA_DIR "/collada"}));
        try
        {
            RenderSystemDX::instance();
        }
        catch (const std::exception& error)
        {
            const char* ci = std::getenv("CI");
            if (ci && std::string(ci) == "true")
                FAIL() << "no render system: " << error.what();
            GTEST_SKIP() << "no render system: " << error.what();
        }
    }

    void TearDown() override { tree.reset(); }

    // The text is imported as if read from "/locations/hall/room.dae" with set name "loop". The
    // caller owns the returned scene, which is null when the import fails.
    static std::unique_ptr<Scene> import(const ColladaDocument& document, const std::string& setName = "loop")
    {
        const std::string text = document.text();
        return std::unique_ptr<Scene>(
            Collada::Import::importScene(setName, "/locations/hall/room.dae", text.data(), text.size()));
    }

    static SceneNode* find(const Scene& scene, const char* name)
    {
        // The tests rely on findChild reaching nested nodes, such as J3 under Skeleton.
        return scene.getRoot()->findChild(Name<SceneNode>(name));
    }

    // The first mesh instance of a node's first component.
    static MeshInst* meshInst(SceneNode* node, std::size_t index = 0)
    {
        // Null for a null node, a node without components, a first component that is not a mesh
        // component, or an index past its meshes.
        if (!node || node->getComponents().empty())
            return nullptr;
        MeshComponent* component = node->getComponents()[0]->asMeshComponent();
        return component && index < component->meshes.size() ? component->meshes[index].get() : nullptr;
    }

private:
    // Mounted in SetUp and released in TearDown.
    std::unique_ptr<MountedTree> tree;
};
