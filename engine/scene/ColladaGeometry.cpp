/*
 * Reads COLLADA value sources and triangle geometry into engine meshes. readSource resolves a
 * source's accessor and walks its float, name or IDREF array into flat values, with every read
 * bounded by the array's real length; readFloatSource and readTextSource hand it out for floats
 * and texts. readGeometry gathers the position, normal and texture coordinate inputs of the first
 * triangles element. It makes a key from each corner's indices, merges corners with equal keys
 * into one vertex and checks every index before the mesh is written. It then fills the index and
 * vertex streams in engine axes, copying bone indices and weights when a skin is given. Meshes
 * without a skin are cached per geometry element in the context.
 */
#include "engine/scene/ColladaImportContext.h"

#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StaticMesh.h"

#include <dae.h>
#include <dom/domCOLLADA.h>
#include <dom/domConstants.h>

#include <boost/lexical_cast.hpp>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstring>

using namespace ColladaDOM141;

namespace Collada
{
namespace Import
{
namespace
{
// The most texture-coordinate sets a vertex key has room for.
const std::size_t maxTexCoordSets = 8;

// Finite doubles beyond the float range fail instead of turning into infinity; infinities and NaN
// pass through.
void convert(double value, float& out)
{
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX)
        failPlain("Bad lexical_cast when reading from source");
    out = static_cast<float>(value);
}

// A null text is parsed as empty, so it fails like any text that is not a number.
void convert(const char* text, float& out)
{
    try
    {
        out = boost::lexical_cast<float>(text ? text : "");
    }
    catch (const boost::bad_lexical_cast&)
    {
        failPlain("Bad lexical_cast when reading from source");
    }
}

void convert(double value, std::string& out)
{
    out = boost::lexical_cast<std::string>(value);
}

void convert(const char* text, std::string& out)
{
    out = text ? text : "";
}

// The accessor walk over one value array: per group, the values its named params need, starting
// at offset + group * step. Every read is bounded by the array's real length, never by a count
// attribute.
template <class Output, class Get>
std::size_t walkAccessor(const domAccessor& accessor, std::uint64_t length, Get get, std::vector<Output>& values)
{
    // need is the number of values each group reads: one per named param and sixteen for a
    // float4x4, while params without a name add nothing.
    const domParam_Array& params = accessor.getParam_array();
    std::uint64_t need = 0;
    for (std::size_t i = 0; i < params.getCount(); ++i)
    {
        if (!params[i]->getName())
            continue;
        const char* type = params[i]->getType();
        need += (type && std::strcmp(type, "float4x4") == 0) ? 16 : 1;
    }
    std::uint64_t step = accessor.getStride();
    // An absent stride reads as the schema's 1; only a written 0 means "as many as the params".
    if (step == 0 && const_cast<domAccessor&>(accessor).isAttributeSet("stride"))
        step = params.getCount();
    const std::uint64_t count = accessor.getCount();
    const std::uint64_t offset = accessor.getOffset();
    // With no named params nothing is read, but the group count is still returned.
    if (need > 0)
    {
        for (std::uint64_t g = 0; g < count; ++g)
        {
            // Checked before multiplying, so that no product can wrap around.
            if (offset > length || (step > 0 && g > (length - offset) / step))
                fail("offset + group * stride < values");
            // With six values, offset 0 and step 3, group 1 starts at 3 and reads values 3 to 5;
            // group 2 would start at 6 and fails.
            const std::uint64_t first = offset + g * step;
            if (need > length - first)
                fail("offset + group * stride < values");
            for (std::uint64_t k = 0; k < need; ++k)
            {
                Output value;
                get(static_cast<std::size_t>(first + k), value);
                values.push_back(value);
            }
        }
    }
    // This is the accessor's group count, not the number of values read; callers divide the values
    // by it.
    return static_cast<std::size_t>(count);
}

template <class Output>
std::size_t readSource(const daeURI& address, std::vector<Output>& values)
{
    // Cleared first, so a reused vector holds this source's values alone.
    values.clear();
    domSource* source = daeSafeCast<domSource>(address.getElement());
    if (!source)
        fail("source");
    if (!source->getTechnique_common())
        fail("source->getTechnique_common()");
    const domAccessor* accessor = source->getTechnique_common()->getAccessor();
    if (!accessor)
        fail("accessor");
    daeElement* array = accessor->getSource().getElement();
    if (domFloat_array* floats = daeSafeCast<domFloat_array>(array))
    {
        const domListOfFloats& list = floats->getValue();
        return walkAccessor(*accessor, list.getCount(),
            [&list](std::size_t i, Output& out) { convert(static_cast<double>(list[i]), out); }, values);
    }
    if (domName_array* names = daeSafeCast<domName_array>(array))
    {
        const domListOfNames& list = names->getValue();
        return walkAccessor(*accessor, list.getCount(),
            [&list](std::size_t i, Output& out) { convert(static_cast<const char*>(list[i]), out); }, values);
    }
    if (domIDREF_array* refs = daeSafeCast<domIDREF_array>(array))
    {
        const xsIDREFS& list = refs->getValue();
        return walkAccessor(*accessor, list.getCount(),
            [&list](std::size_t i, Output& out) { convert(list[i].getID(), out); }, values);
    }
    failPlain("Unsupported source type");
}

// Values per group of a source read, failing for a source without groups.
std::size_t valuesPerGroup(const std::vector<float>& values, std::size_t groups, const char* check)
{
    // Fails on zero groups rather than dividing by zero.
    if (groups == 0)
        fail(check);
    return values.size() / groups;
}

// One texture coordinate input: its values, its offset in the index list and its values per group,
// from 1 to 4.
struct TexCoordSource
{
    std::vector<float> values;
    std::uint64_t offset = 0;
    unsigned int dimension = 0;
};

// Slot 0 holds a corner's position index, slot 1 its normal index, and the rest one index per
// texture coordinate set. Unused slots stay 0, so two corners merge when every index they use is
// equal.
typedef std::array<std::uint32_t, 2 + maxTexCoordSets> VertexKey;
}

std::size_t readFloatSource(const daeURI& address, std::vector<float>& values)
{
    return readSource(address, values);
}

std::size_t readTextSource(const daeURI& address, std::vector<std::string>& values)
{
    return readSource(address, values);
}

// Skinned meshes neither read nor fill the cache, since each carries vertex data of its own skin.
boost::intrusive_ptr<Mesh> readGeometry(Context& context, const daeURI& address, const SkinData* skin)
{
    domGeometry* geometry = daeSafeCast<domGeometry>(address.getElement());
    if (!geometry)
        fail("domGeom");
    if (!skin)
    {
        auto cached = context.meshCache.find(geometry);
        if (cached != context.meshCache.end())
            return cached->second;
    }
    const domMesh* meshElement = geometry->getMesh();
    if (!meshElement)
        fail("domGeom->getMesh()");
    boost::intrusive_ptr<Mesh> mesh(renderSystem->createStaticMesh(Mesh::TriangleList));
    if (!mesh)
        fail("mesh");
    // A geometry without triangles gives an empty mesh, which is not cached.
    if (meshElement->getTriangles_array().getCount() == 0)
        return mesh;
    // No triangles element past the first is read.
    const domTriangles& triangles = *meshElement->getTriangles_array()[0];

    std::vector<float> positions;
    std::uint64_t positionOffset = 0;
    std::vector<float> normals;
    std::uint64_t normalOffset = 0;
    std::vector<TexCoordSource> texCoords;
    std::uint64_t largestOffset = 0;
    const domInputLocalOffset_Array& inputs = triangles.getInput_array();
    for (std::size_t i = 0; i < inputs.getCount(); ++i)
    {
        const domInputLocalOffset& input = *inputs[i];
        const char* semantic = input.getSemantic() ? input.getSemantic() : "";
        // Every input counts towards the stride, known or not, because the index list holds one
        // index per offset for each corner.
        largestOffset = std::max<std::uint64_t>(largestOffset, input.getOffset());
        if (std::strcmp(semantic, "VERTEX") == 0)
        {
            domVertices* vertices = daeSafeCast<domVertices>(input.getSource().getElement());
            if (!vertices)
                fail("vertices");
            if (vertices->getInput_array().getCount() != 1)
                fail("vertices->getInput_array().getCount() == 1");
            const domInputLocal& inputPos = *vertices->getInput_array()[0];
            if (!inputPos.getSemantic() || std::strcmp(inputPos.getSemantic(), "POSITION") != 0)
                fail("!strcmp(inputPos.getSemantic(), \"POSITION\")");
            const std::size_t groups = readFloatSource(inputPos.getSource(), positions);
            // Each position group must hold whole triples.
            if (valuesPerGroup(positions, groups, "groupRead") % 3 != 0)
                fail("(((uint)positionsRaw.size() / groupRead) % 3) == 0");
            positionOffset = input.getOffset();
        }
        else if (std::strcmp(semantic, "NORMAL") == 0)
        {
            const std::size_t groups = readFloatSource(input.getSource(), normals);
            if (valuesPerGroup(normals, groups, "groupRead") % 3 != 0)
                fail("(((uint)normalsRaw.size() / groupRead) % 3) == 0");
            normalOffset = input.getOffset();
        }
        else if (std::strcmp(semantic, "TEXCOORD") == 0)
        {
            // A ninth texture coordinate input fails, as a vertex key has room for eight.
            if (texCoords.size() == maxTexCoordSets)
                fail("texCoordSets <= 8");
            TexCoordSource set;
            const std::size_t groups = readFloatSource(input.getSource(), set.values);
            const std::size_t dimensions = valuesPerGroup(set.values, groups, "groupRead");
            if (!(dimensions > 0 && dimensions < 5))
                fail("dimensions > 0 && dimensions < 5");
            set.dimension = static_cast<unsigned int>(dimensions);
            set.offset = input.getOffset();
            texCoords.push_back(std::move(set));
        }
    }
    static const domListOfUInts noIndices;
    // A missing index list reads as empty; with a triangle count above zero, the checks below then
    // fail.
    const domListOfUInts& p = triangles.getP() ? triangles.getP()->getValue() : noIndices;
    // An offset the "p" list cannot hold fails here; near the top of its type it would wrap the stride to 0.
    if (largestOffset >= std::max<std::uint64_t>(p.getCount(), 1))
        fail("offset < p.getCount()");
    const std::uint64_t stride = largestOffset + 1;
    const std::uint64_t count = triangles.getCount();
    // Checked by dividing so that no product can overflow: 18 indices at stride 2 allow 3
    // triangles, and a count of 4 fails.
    if (count > p.getCount() / stride / 3)
        fail("p.getCount() >= 3 * count * stride");
    const std::size_t corners = static_cast<std::size_t>(3 * count);

    std::map<VertexKey, std::uint32_t> keyMap;
    std::vector<const VertexKey*> keys;
    std::vector<std::uint32_t> indices(corners);
    for (std::size_t c = 0; c < corners; ++c)
    {
        const std::size_t base = static_cast<std::size_t>(c * stride);
        VertexKey key{};
        // Without positions key[0] stays 0 and the position check below fails, so positions are
        // required.
        if (!positions.empty())
            key[0] = static_cast<std::uint32_t>(p[base + positionOffset]);
        if (!normals.empty())
            key[1] = static_cast<std::uint32_t>(p[base + normalOffset]);
        for (std::size_t s = 0; s < texCoords.size(); ++s)
            key[2 + s] = static_cast<std::uint32_t>(p[base + texCoords[s].offset]);
        // Every index is checked against its values here, before the mesh is touched.
        if (3 * std::uint64_t(key[0]) + 2 >= positions.size())
            fail("position index < positions");
        if (skin && key[0] >= skin->boneIndices.size())
            fail("position index < skinned vertices");
        if (!normals.empty() && 3 * std::uint64_t(key[1]) + 2 >= normals.size())
            fail("normal index < normals");
        for (std::size_t s = 0; s < texCoords.size(); ++s)
            if (std::uint64_t(texCoords[s].dimension) * key[2 + s] + texCoords[s].dimension > texCoords[s].values.size())
                fail("texcoord index < texcoords");
        // A key seen before reuses its vertex: corners keyed (p0, n0), (p1, n0), (p0, n0) get
        // indices 0, 1, 0 and make two vertices. keys points into the map's nodes, which a
        // std::map leaves in place as it grows.
        auto inserted = keyMap.emplace(key, static_cast<std::uint32_t>(keys.size()));
        if (inserted.second)
            keys.push_back(&inserted.first->first);
        indices[c] = inserted.first->second;
    }
    // Swapping two axes mirrors the space, so the winding turns too.
    if (context.upAxis != YUp)
        for (std::size_t t = 0; t + 2 < corners; t += 3)
            std::swap(indices[t], indices[t + 1]);

    // The index list is copied into the mesh and committed before the vertex streams are set up.
    std::vector<std::uint32_t>* indexEdit = mesh->editIndices();
    *indexEdit = indices;
    mesh->commitIndices();

    unsigned int flags = 0;
    if (!normals.empty())
        flags |= Mesh::VertexNormals;
    if (skin)
        flags |= Mesh::VertexSkin;
    // Weights per vertex are capped at what the mesh holds, while the skin's own count stays the
    // stride into its weight list.
    const unsigned int storedWeights = skin ? std::min<unsigned int>(skin->weightsPerVertex, +Mesh::maxWeightsPerVertex) : 0;
    Mesh::VertexData& data = *mesh->editVertices();
    mesh->setVertexFormat(flags, texCoords.size());
    mesh->setWeightsPerVertex(storedWeights);
    for (std::size_t s = 0; s < texCoords.size(); ++s)
        mesh->setTexCoordComponents(s, texCoords[s].dimension);
    // Sized to the merged vertex count, after the format and the texture coordinate widths are
    // set.
    mesh->resizeStreams(keys.size());
    for (std::size_t v = 0; v < keys.size(); ++v)
    {
        const VertexKey& key = *keys[v];
        const std::size_t position = key[0];
        data.positions[v] = convertVector(context.upAxis,
            {positions[3 * position], positions[3 * position + 1], positions[3 * position + 2]});
        if (skin)
        {
            data.boneIndices[v] = skin->boneIndices[position];
            for (unsigned int w = 0; w < storedWeights; ++w)
                data.blendWeights[v * storedWeights + w] = skin->weights[position * skin->weightsPerVertex + w];
        }
        if (!normals.empty())
        {
            const std::size_t normal = key[1];
            data.normals[v] = convertVector(context.upAxis,
                {normals[3 * normal], normals[3 * normal + 1], normals[3 * normal + 2]});
        }
        for (std::size_t s = 0; s < texCoords.size(); ++s)
        {
            const TexCoordSource& set = texCoords[s];
            const std::size_t d = set.dimension;
            // first is the set's dimension times the corner's index for this set.
            const std::size_t first = d * key[2 + s];
            float* out = &data.texCoordSets[s].data[v * d];
            for (std::size_t k = 0; k < d; ++k)
                out[k] = set.values[first + k];
            // The second coordinate is flipped, so 0.25 is stored as 0.75.
            if (d >= 2)
                out[1] = 1.0f - out[1];
        }
    }
    mesh->commit();
    // Cached after the mesh is committed, so a read that fails caches nothing.
    if (!skin)
        context.meshCache[geometry] = mesh;
    return mesh;
}
}
}
