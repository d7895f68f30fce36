/*
 * Turns the document's animation channels into animation sets on the imported nodes.
 * readAnimations first hands every channel of every animation library to readChannel. readChannel
 * reads the channel's key times and values, follows its target to a node record and one of that
 * node's transforms, and stores the keys there. A full translate or a matrix is stored as whole
 * position or rotation keys, while a rotate angle or one translate component is stored as per-axis
 * scalar keys. positionTrack and rotationTrack then turn each record's keys into engine tracks in
 * engine axes, and every node with tracks gets a set of its own, instanced into its slots. The
 * context's node records and id map must be filled before this runs.
 */
#include "engine/scene/ColladaImportContext.h"

#include "engine/anim/AnimationEulerSeparated.h"
#include "engine/anim/AnimationSet.h"
#include "engine/anim/AnimationVec3Separated.h"
#include "engine/anim/SceneNodeAnimationAppliers.h"
#include "engine/scene/SceneNode.h"
#include "platform/math/DegreesToRadians.h"

#include <dae.h>
#include <dom/domCOLLADA.h>
#include <dom/domConstants.h>

#include <cstring>

using namespace ColladaDOM141;

namespace Collada
{
namespace Import
{
namespace
{
// Track keys of the gathered scalar channels.
const int angleTrackX = 1;
// Translate components go under keys 5, 6 and 7 for X, Y and Z; rotate angles go under angleTrackX
// plus the transform kind.
const int translateTrackX = 5;

// Splits a target at '/', '.', '(' and ')', dropping empty pieces: "box/translate.X" gives box,
// translate and X, and a null target gives no pieces.
std::vector<std::string> splitTarget(const char* target)
{
    std::vector<std::string> tokens;
    std::string token;
    for (const char* c = target ? target : ""; *c; ++c)
    {
        if (std::strchr("/.()", *c))
        {
            if (!token.empty())
                tokens.push_back(token);
            token.clear();
        }
        else
            token += *c;
    }
    if (!token.empty())
        tokens.push_back(token);
    return tokens;
}

// Pairs the i-th time with the i-th value; unequal lengths fail the import.
std::vector<FloatKey> pairKeys(const std::vector<float>& times, const std::vector<float>& values)
{
    if (times.size() != values.size())
        fail("times.size() == values.size()");
    std::vector<FloatKey> keys;
    for (std::size_t i = 0; i < times.size(); ++i)
        keys.push_back(FloatKey{times[i], values[i]});
    return keys;
}

void readChannel(Context& context, const domChannel& channel)
{
    domSampler* sampler = daeSafeCast<domSampler>(channel.getSource().getElement());
    if (!sampler)
        fail("sampler");
    std::vector<float> times;
    std::vector<float> values;
    const domInputLocal_Array& inputs = sampler->getInput_array();
    // INPUT holds the key times and OUTPUT the values; no other input of the sampler is read, and
    // the tracks built from these keys interpolate linearly.
    for (std::size_t i = 0; i < inputs.getCount(); ++i)
    {
        const char* semantic = inputs[i]->getSemantic() ? inputs[i]->getSemantic() : "";
        if (std::strcmp(semantic, "INPUT") == 0)
            readFloatSource(inputs[i]->getSource(), times);
        else if (std::strcmp(semantic, "OUTPUT") == 0)
            readFloatSource(inputs[i]->getSource(), values);
    }
    // A track without keys would have nothing to play.
    if (times.empty())
        return;

    const std::vector<std::string> tokens = splitTarget(channel.getTarget());
    if (tokens.empty())
        fail("it != tokens.end()");
    // A channel whose node or transform is not known is skipped rather than failing the import.
    auto found = context.id2Nodes_.find(tokens[0]);
    if (found == context.id2Nodes_.end())
        return;
    NodeRecord& record = context.nodes[found->second];
    if (tokens.size() < 2)
        fail("it != tokens.end()");
    auto kind = record.transformKinds.find(tokens[1]);
    if (kind == record.transformKinds.end())
        return;

    switch (kind->second)
    {
    case RotateX:
    case RotateY:
    case RotateZ:
        if (tokens.size() < 3)
            fail("it != tokens.end()");
        if (tokens[2] != "ANGLE")
            fail("*it == \"ANGLE\"");
        // The angles stay in degrees here; rotationTrack converts them.
        record.tracks.scalars[angleTrackX + kind->second] = pairKeys(times, values);
        break;
    case Translate:
        // A target without a member addresses the whole vector, three values per time: with times
        // t0 and t1 and six values, the keys are (v0, v1, v2) at t0 and (v3, v4, v5) at t1.
        if (tokens.size() < 3)
        {
            if (values.size() / 3 != times.size())
                fail("values.size() / 3 == times.size()");
            boost::intrusive_ptr<AnimationKeys<Math::Vector3>> track(new AnimationKeys<Math::Vector3>);
            track->setLinearInterpolation();
            for (std::size_t i = 0; i < times.size(); ++i)
                track->insertKey(convertVector(context.upAxis, {values[3 * i], values[3 * i + 1], values[3 * i + 2]}),
                    times[i]);
            record.tracks.position = track;
        }
        else if (tokens[2] == "X" || tokens[2] == "Y" || tokens[2] == "Z")
            record.tracks.scalars[translateTrackX + (tokens[2][0] - 'X')] = pairKeys(times, values);
        else
            failPlain("Unknown track id (programmer specific)");
        break;
    case MatrixTransform:
    {
        // Each key is sixteen values, split into a rotation and a position, so scale in the matrix
        // is not animated.
        if (values.size() / 16 != times.size())
            fail("values.size() / 16 == times.size()");
        boost::intrusive_ptr<AnimationKeys<Math::Vector3>> positions(new AnimationKeys<Math::Vector3>);
        boost::intrusive_ptr<AnimationKeys<Math::Quaternion>> rotations(new AnimationKeys<Math::Quaternion>);
        positions->setLinearInterpolation();
        rotations->setLinearInterpolation();
        for (std::size_t i = 0; i < times.size(); ++i)
        {
            Math::Vector3 position;
            Math::Quaternion rotation;
            decomposeMatrix(context.upAxis, readDocumentMatrix(&values[16 * i]), &rotation, &position);
            positions->insertKey(position, times[i]);
            rotations->insertKey(rotation, times[i]);
        }
        // These replace any position track read before them, and a later whole-vector translate
        // channel replaces them in turn.
        record.tracks.rotation = rotations;
        record.tracks.position = positions;
        break;
    }
    }
}

// Null when no channel gave keys under this key.
const std::vector<FloatKey>* scalarTrack(const NodeRecord& record, int key)
{
    auto found = record.tracks.scalars.find(key);
    return found == record.tracks.scalars.end() ? nullptr : &found->second;
}

// The document's axes as the engine's: two of them trade places when the document is not Y up.
template <class T>
void swapToEngineAxes(int upAxis, T& x, T& y, T& z)
{
    if (upAxis == ZUp)
        std::swap(y, z);
    else if (upAxis == XUp)
        std::swap(x, y);
}

// A whole-vector track is used as it stands, and the scalar tracks are then ignored. Otherwise
// each axis becomes a float track, and an axis with no channel holds the node's static translation
// in a single key at time 0. The sources are swapped before the tracks are built, so in a Z-up
// document the document's Z channel drives the engine's Y.
boost::intrusive_ptr<Animation> positionTrack(Context& context, const NodeRecord& record)
{
    if (record.tracks.position)
        return record.tracks.position;
    const std::vector<FloatKey>* sources[3] = {scalarTrack(record, translateTrackX),
        scalarTrack(record, translateTrackX + 1), scalarTrack(record, translateTrackX + 2)};
    if (!sources[0] && !sources[1] && !sources[2])
        return nullptr;
    swapToEngineAxes(context.upAxis, sources[0], sources[1], sources[2]);
    const float statics[3] = {record.translation.x, record.translation.y, record.translation.z};
    boost::intrusive_ptr<AnimationTyped<float>> tracks[3];
    for (int i = 0; i < 3; ++i)
    {
        boost::intrusive_ptr<AnimationKeys<float>> track(new AnimationKeys<float>);
        track->setLinearInterpolation();
        if (sources[i])
            for (const FloatKey& key : *sources[i])
                track->insertKey(key.value, key.time);
        else
            track->insertKey(statics[i], 0.0);
        tracks[i] = track;
    }
    return new AnimationVec3Separated(tracks[0], tracks[1], tracks[2]);
}

// Built like positionTrack, but keys go from degrees to radians and are negated when the document
// is not Y up. The built tracks are swapped afterwards, by the same rule as convertEulerAngles. In
// a Z-up document, a key of 90 on the document's Z angle becomes -π/2 on the engine's Y track.
boost::intrusive_ptr<Animation> rotationTrack(Context& context, const NodeRecord& record)
{
    if (record.tracks.rotation)
        return record.tracks.rotation;
    const std::vector<FloatKey>* sources[3] = {scalarTrack(record, angleTrackX), scalarTrack(record, angleTrackX + 1),
        scalarTrack(record, angleTrackX + 2)};
    if (!sources[0] && !sources[1] && !sources[2])
        return nullptr;
    const float sense = context.upAxis == YUp ? 1.0f : -1.0f;
    const float statics[3] = {record.angleX, record.angleY, record.angleZ};
    boost::intrusive_ptr<AnimationTyped<float>> tracks[3];
    for (int i = 0; i < 3; ++i)
    {
        boost::intrusive_ptr<AnimationKeys<float>> track(new AnimationKeys<float>);
        track->setLinearInterpolation();
        if (sources[i])
        {
            // A camera's own quarter turn about x is part of its animated X angle.
            const float offset = (i == 0 && record.camera) ? 90.0f : 0.0f;
            // For a camera, an X key of 90 degrees therefore plays as 0.
            for (const FloatKey& key : *sources[i])
                track->insertKey(sense * Math::degreesToRadians(key.value - offset), key.time);
        }
        else
            track->insertKey(sense * statics[i], 0.0);
        tracks[i] = track;
    }
    swapToEngineAxes(context.upAxis, tracks[0], tracks[1], tracks[2]);
    return new AnimationEulerSeparated(tracks[0], tracks[1], tracks[2]);
}
}

void readAnimations(Context& context)
{
    const domLibrary_animations_Array& libraries = context.root->getLibrary_animations_array();
    for (std::size_t i = 0; i < libraries.getCount(); ++i)
    {
        const domAnimation_Array& animations = libraries[i]->getAnimation_array();
        for (std::size_t j = 0; j < animations.getCount(); ++j)
        {
            const domChannel_Array& channels = animations[j]->getChannel_array();
            for (std::size_t k = 0; k < channels.getCount(); ++k)
                readChannel(context, *channels[k]);
        }
    }

    // A node that no channel reached gets no set.
    for (NodeRecord& record : context.nodes)
    {
        if (record.tracks.empty())
            continue;
        // Every node's set carries the same name from the context and holds that node's tracks
        // alone.
        boost::intrusive_ptr<AnimationSet<SceneNode>> set(new AnimationSet<SceneNode>(context.animationSetName));
        if (boost::intrusive_ptr<Animation> position = positionTrack(context, record))
            set->addAnimation(0.0, 0, 1.0f, false, &SceneNodePositionAnimationApplier::instance(), position);
        if (boost::intrusive_ptr<Animation> rotation = rotationTrack(context, record))
            set->addAnimation(0.0, 0, 1.0f, false, &SceneNodeRotationAnimationApplier::instance(), rotation);
        addAnimationSetInst(record.node->getAnimationSetSlots(), set->createInstance(nullptr, false), 1.0f);
    }
}
}
}
