/*
 * Imports a whole Z-up room from text and draws it on a real render device, then checks pixels.
 * The camera is found by node name and two stages are attached to the window in order: a clear
 * first, then CameraStage rendering through that camera. The first frame, at aspect 4:3, checks
 * the projection scales derived from the 45 degree field of view. The second, at aspect 1, is read
 * back, saved as a picture and sampled inside and outside the textured floor square.
 */
#include "engine/core/QuitRequested.h"
#include "engine/render/RenderDeviceError.h"
#include "engine/render/RenderStage.h"
#include "engine/render/RenderStageClear.h"
#include "engine/render/RenderSystemDX.h"
#include "engine/render/RenderWndDX.h"
#include "engine/scene/ColladaImport.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneCameraPerspective.h"
#include "engine/scene/View.h"

#include "support/DrawRig.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace
{
// Draws the imported scene through its camera at a given aspect ratio.
class CameraStage : public RenderStage
{
public:
    // The stage keeps only a reference, so the scene that owns the camera must outlive it.
    explicit CameraStage(SceneCameraPerspective& camera) : camera(camera) {}
    void render() override { camera.render(aspect); }
    SceneCameraPerspective& camera;
    // The aspect is read on every render, so the test changes it between frames through its shared
    // pointer to the stage.
    float aspect = 1.0f;
};

// A Z-up room: a camera ten units above the floor looking down, and a square of the floor to the
// right of and above the middle of the picture, showing a 4 x 4 picture upright.
const char* const room = R"(<?xml version="1.0" encoding="utf-8"?>
<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">
 <asset><unit meter="0.01"/><up_axis>Z_UP</up_axis></asset>
 <library_images><image id="img"><init_from>textures/texels.png</init_from></image></library_images>
 <library_effects><effect id="fx"><profile_COMMON><technique sid="t"><phong/></technique></profile_COMMON>
   <extra><technique profile="NV_import"><import url="../materials/wall.mat"/></technique></extra></effect></library_effects>
 <library_materials><material id="mat"><instance_effect url="#fx">
   <setparam ref="textureDiffuse"><surface type="2D"><init_from>img</init_from></surface></setparam>
 </instance_effect></material></library_materials>
 <library_geometries><geometry id="sq"><mesh>
   <source id="sq-pos"><float_array id="sq-pos-arr" count="12">0 0 0 2 0 0 2 2 0 0 2 0</float_array>
     <technique_common><accessor source="#sq-pos-arr" count="4" stride="3">
       <param name="X" type="float"/><param name="Y" type="float"/><param name="Z" type="float"/></accessor></technique_common></source>
   <source id="sq-uv"><float_array id="sq-uv-arr" count="8">0 0 1 0 1 1 0 1</float_array>
     <technique_common><accessor source="#sq-uv-arr" count="4" stride="2">
       <param name="S" type="float"/><param name="T" type="float"/></accessor></technique_common></source>
   <vertices id="sq-vtx"><input semantic="POSITION" source="#sq-pos"/></vertices>
   <triangles count="2"><input semantic="VERTEX" source="#sq-vtx" offset="0"/>
     <input semantic="TEXCOORD" source="#sq-uv" offset="1" set="0"/><p>0 0 1 1 2 2 0 0 2 2 3 3</p></triangles>
 </mesh></geometry></library_geometries>
 <library_cameras><camera id="cam"><optics><technique_common><perspective><xfov>45</xfov></perspective></technique_common></optics></camera></library_cameras>
 <library_visual_scenes><visual_scene id="vs">
   <node id="Floor" name="Floor"><instance_geometry url="#sq"><bind_material><technique_common>
     <instance_material symbol="m" target="#mat"/></technique_common></bind_material></instance_geometry></node>
   <node id="Cam" name="Cam"><translate>0 0 10</translate><instance_camera url="#cam"/></node>
 </visual_scene></library_visual_scenes>
</COLLADA>)";

class ColladaDrawTest : public DrawTest
{
protected:
    // Resources are looked up in the sample resources and in the Collada test data folder.
    ColladaDrawTest() { folders = {DrawRig::sampleResources(), MW_TEST_DATA_DIR "/collada"}; }

    void TearDown() override
    {
        // The scene is released only after the base teardown, so the camera the attached stage
        // refers to still exists while that teardown runs.
        DrawTest::TearDown();
        scene.reset();
    }

    std::unique_ptr<Scene> scene;
};

TEST_F(ColladaDrawTest, AnImportedRoomIsSeenThroughItsCamera)
{
    // The document name gives the folder that relative addresses in the text resolve against.
    scene.reset(Collada::Import::importScene("environment", "/locations/hall/room.dae", room, std::strlen(room)));
    ASSERT_TRUE(scene);
    // The import must make the Cam node a perspective camera; if it became any other node type the
    // cast gives null and the test stops.
    auto* camera = dynamic_cast<SceneCameraPerspective*>(scene->getRoot()->findChild(Name<SceneNode>("Cam")));
    ASSERT_TRUE(camera);
    // The clear stage is attached before the camera stage so it runs first in each frame.
    RenderStage::attach(std::make_shared<RenderStageClear>(3u, 0xFF000000u, 1.0f), *window);
    auto stage = std::make_shared<CameraStage>(*camera);
    RenderStage::attach(stage, *window);

    stage->aspect = 4.0f / 3.0f;
    scene->update(0.0);
    system->renderFrame();
    const Math::Matrix44& projection = camera->getView().projectionMatrix;
    // An xfov of 45 degrees gives a half angle of 22.5 degrees, converted to radians here. Its
    // cotangent, about 2.414, is the horizontal scale. The vertical scale is aspect times that,
    // about 3.219 at 4:3, so the horizontal field stays 45 degrees as the aspect changes.
    const float cot = 1.0f / std::tan(22.5f * 0.017453292f);
    EXPECT_NEAR(cot, projection.m[0][0], 1e-4f);
    EXPECT_NEAR(4.0f / 3.0f * cot, projection.m[1][1], 1e-4f);

    stage->aspect = 1.0f;
    scene->update(0.0);
    system->renderFrame();
    const ReadbackFrame drawn = DrawRig::readBack(*window);
    drawn.savePng(MW_TEST_BUILD_DIR "/collada-room.png");
    // Stopping here on a wrong size keeps the pixel coordinates below inside the picture.
    ASSERT_EQ(64u, drawn.width);
    // The square spans 2 of the 2 * 10 * tan(22.5 degrees) units across the picture: about 15 pixels
    // right of and above the middle.
    // Texel (x, y) of the picture, top row first, is red 40 + 60x, green 40 + 60y, blue 250 - 25(x + y).
    auto texel = [](unsigned x, unsigned y) { return ((40 + x * 60) << 16) | ((40 + y * 60) << 8) | (250 - (x + y) * 25); };
    // Half the width spans 10 * tan(22.5 degrees), about 4.14 units over 32 pixels. The square's 2
    // units therefore run from the middle to about pixel 47 across and up to about 16. The samples
    // sit a pixel or two inside each corner, where each texel is about 4 pixels wide.
    EXPECT_EQ(texel(0, 0), drawn.at(34, 18) & 0xFFFFFFu) << "top left";
    EXPECT_EQ(texel(3, 0), drawn.at(45, 18) & 0xFFFFFFu) << "top right";
    EXPECT_EQ(texel(0, 3), drawn.at(34, 30) & 0xFFFFFFu) << "bottom left";
    EXPECT_EQ(texel(3, 3), drawn.at(45, 30) & 0xFFFFFFu) << "bottom right";
    // These points lie left of, below, or beyond the far corner of the square, where only the
    // cleared background shows and its colour bits read 0.
    EXPECT_EQ(0u, drawn.at(24, 40) & 0xFFFFFFu);
    EXPECT_EQ(0u, drawn.at(40, 40) & 0xFFFFFFu);
    EXPECT_EQ(0u, drawn.at(24, 24) & 0xFFFFFFu);
    EXPECT_EQ(0u, drawn.at(52, 12) & 0xFFFFFFu);
}
}
